// Reads the shape properties of pictures and shapes (spPr) and the group shape properties of
// groups (grpSpPr): black-and-white mode, transform, preset or custom geometry, fill and line.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/shape.h"
#include "import/drawing/reader/custom_geometry_reader.h"
#include "import/drawing/reader/fill_reader.h"
#include "import/drawing/reader/line_reader.h"

namespace flt::imp {

class CShapePropertiesReader {
public:
    CShapePropertiesReader(xml::CSaxEngine& xml, CFillReader& fills, CLineReader& lines)
        : m_xml(xml), m_fills(fills), m_lines(lines), m_customGeometry(xml) {}

    // The current element is spPr or grpSpPr; the record must outlive it.
    void BeginShapeProperties(ooxml::CShapeProperties& properties);
    void BeginGroupShapeProperties(ooxml::CGroupShapeProperties& properties);

private:
    void OnShapePropertiesChild();
    void BeginTransform(ooxml::CTransform2D& transform);
    void OnTransformChild();
    void OnGroupShapePropertiesChild();
    void BeginGroupTransform(ooxml::CGroupTransform2D& transform);
    void OnGroupTransformChild();
    void BeginPresetGeometry(ooxml::CPresetGeometry2D& geometry);
    void OnPresetGeometryChild();
    // An x, y or cx, cy pair: both given and parsed, else both 0.
    void ReadOffset(int64_t& x, int64_t& y);
    void ReadExtent(int64_t& cx, int64_t& cy);
    void ReadBlackWhiteMode(vocab::BlackWhiteMode& mode);

    template <auto Handler>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this));
    }

    xml::CSaxEngine& m_xml;
    CFillReader& m_fills;
    CLineReader& m_lines;
    CCustomGeometryReader m_customGeometry;
    ooxml::CShapeProperties* m_shape = nullptr;
    ooxml::CGroupShapeProperties* m_group = nullptr;
    ooxml::CTransform2D* m_transform = nullptr;
    ooxml::CGroupTransform2D* m_groupTransform = nullptr;
    ooxml::CPresetGeometry2D* m_preset = nullptr;
};

}  // namespace flt::imp
