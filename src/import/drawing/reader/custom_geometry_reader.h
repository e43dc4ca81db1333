// Reads a:custGeom: adjust values and guides, adjust handles, connection sites, the text
// rectangle and the paths. Formulas are kept as text; nothing evaluates them.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/geometry.h"

namespace flt::imp {

class CCustomGeometryReader {
public:
    explicit CCustomGeometryReader(xml::CSaxEngine& xml) : m_xml(xml) {}

    // The current element is a:custGeom; its children are read into `geometry`, which must
    // outlive the element.
    void BeginCustomGeometry(ooxml::CCustomGeometry2D& geometry);
    // The current element is a:avLst or a:gdLst: its a:gd entries go into `guides`. Preset
    // geometry reads its adjust values here too.
    void BeginGuideList(ooxml::CGeomGuideList& guides);

private:
    void OnCustomGeometryChild();
    void OnGuideListChild();
    void OnAdjustHandleListChild();
    void ReadXYAdjustHandle(ooxml::CXYAdjustHandle& handle);
    void ReadPolarAdjustHandle(ooxml::CPolarAdjustHandle& handle);
    void OnAdjustPositionChild();
    void OnConnectionSiteListChild();
    void ReadGeomRect(ooxml::CGeomRect& rect);
    void OnPathListChild();
    void OnPathChild();
    void OnPathPointChild();
    void ReadArcTo(ooxml::CArcTo& arc);
    // Reads the x and y of the current a:pt or a:pos.
    void ReadAdjPoint(ooxml::CAdjPoint2D& point);

    template <auto Handler>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this));
    }

    xml::CSaxEngine& m_xml;
    ooxml::CCustomGeometry2D* m_geometry = nullptr;
    ooxml::CGeomGuideList* m_guides = nullptr;
    ooxml::CAdjPoint2D* m_position = nullptr;  // of the handle or site being read
    ooxml::CPath2D* m_path = nullptr;
    ooxml::CPath2DCommand* m_command = nullptr;
};

}  // namespace flt::imp
