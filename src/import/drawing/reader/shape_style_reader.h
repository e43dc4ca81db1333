// Reads a shape's style (wps:style): references to the theme's fill and line styles with the
// colour that replaces their placeholder colour. At the style's end the resolved fill and line
// complete what the shape's own properties leave unset.
#pragma once

#include <optional>

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/color/color_reader.h"
#include "import/drawing/model/shape.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CShapeStyleReader {
public:
    CShapeStyleReader(xml::CSaxEngine& xml, CColorReader& colors, const CTheme& theme)
        : m_xml(xml), m_colors(colors), m_theme(theme) {}

    // The current element is wps:style; `properties` (the shape's spPr) must outlive it.
    void BeginShapeStyle(ooxml::CShapeProperties& properties);

private:
    void OnShapeStyleChild();
    void BeginLineReference();
    void BeginFillReference();
    void ResolveLineReference();
    void ResolveFillReference();
    void EndShapeStyle();
    void ApplyStyleLineProperties();
    // The theme style that a fill reference index names, or null.
    const ooxml::CFillProperties* FindFillStyle(uint32_t idx) const;

    xml::CSaxEngine& m_xml;
    CColorReader& m_colors;
    const CTheme& m_theme;
    std::optional<ooxml::CShapeStyle> m_style;  // the style being read
    ooxml::CShapeProperties* m_target = nullptr;
};

}  // namespace flt::imp
