// Reads DrawingML colour choices (a:srgbClr, a:scrgbClr, a:hslClr, a:sysClr, a:schemeClr,
// a:prstClr) with their transforms into colour records.
//
// An element whose children are a colour choice (a:solidFill, a:gs, a:dk1, a:lnRef, ...) hands
// them to the reader with the record they fill. A scheme colour copies the record of its theme
// colour slot, so the slots must be read before the colours that name them.
#pragma once

#include <optional>
#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/color/color_record.h"

namespace flt::imp {

class CColorReader {
public:
    CColorReader(xml::CSaxEngine& xml, const ooxml::CSchemeColors& schemeColors)
        : m_xml(xml), m_schemeColors(schemeColors) {}

    // Called by the handler of the element now dispatched: its children are read into `record`,
    // which must outlive the element; `endCallback` runs at the element's end.
    void BeginColorChoice(ooxml::CSolidColorFillProperties& record, xml::CHandler endCallback);
    void ReadColorChoice(ooxml::CSolidColorFillProperties& record) { BeginColorChoice(record, {}); }

private:
    void OnColorChoice();
    void OnColorTransform();

    void ReadSrgbColor();
    void ReadScRgbColor();
    void ReadHslColor();
    void ReadSystemColor();
    void ReadSchemeColor();
    void ReadPresetColor();
    // The value of an attribute in the element's own namespace; searches on from the cursor.
    std::optional<std::u16string_view> OwnAttribute(vocab::Attribute name);

    xml::CSaxEngine& m_xml;
    const ooxml::CSchemeColors& m_schemeColors;
    ooxml::CSolidColorFillProperties* m_target = nullptr;
};

}  // namespace flt::imp
