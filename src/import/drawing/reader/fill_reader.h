// Reads DrawingML fills: a:noFill, a:solidFill, a:gradFill, a:blipFill, a:pattFill and
// a:grpFill, wherever they stand (shape, group and canvas properties, lines, theme styles).
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/color/color_reader.h"
#include "import/drawing/model/fill.h"

namespace flt::imp {

class CFillReader {
public:
    CFillReader(xml::CSaxEngine& xml, CColorReader& colors) : m_xml(xml), m_colors(colors) {}

    // When the current element is one of the six fills: the fill takes it, replacing what it
    // held, and true. Any other element is left to the caller. The record must outlive it.
    bool BeginFillChoice(ooxml::CFillProperties& fill);
    // The same for a line, which takes neither a picture nor the group's fill.
    bool BeginLineFillChoice(ooxml::CLineFillProperties& fill);
    // The current element is a picture fill (a:blipFill, pic:blipFill).
    void BeginBlipFill(ooxml::CBlipFillProperties& blipFill);

private:
    // The kind and part of a fill element in either kind of record; false for another element.
    bool BeginChoice(ooxml::CFillChoice& fill, vocab::Element element);
    void BeginGradientFill(ooxml::CGradientFillProperties& gradient);
    void OnGradientFillChild();
    void OnGradientStopListChild();
    void ReadLinearShade(ooxml::CShadeProperties& shade);
    void BeginPathShade(ooxml::CShadeProperties& shade);
    void OnPathShadeChild();
    void BeginPatternFill(ooxml::CPatternFillProperties& pattern);
    void OnPatternFillChild();
    void OnBlipFillChild();
    void OnStretchChild();
    void ReadBlipAttributes(ooxml::CBlip& blip);
    void ReadTile(ooxml::CBlipTile& tile);
    // l, t, r, b of the current element as percentages; sides not given keep their values.
    void ReadRelativeRect(ooxml::CRelativeRect& rect);

    template <auto Handler>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this));
    }

    xml::CSaxEngine& m_xml;
    CColorReader& m_colors;
    ooxml::CGradientFillProperties* m_gradient = nullptr;
    ooxml::CPatternFillProperties* m_pattern = nullptr;
    ooxml::CBlipFillProperties* m_blipFill = nullptr;
};

}  // namespace flt::imp
