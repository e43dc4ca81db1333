/*
 * Turns host values into WordprocessingML attributes and small elements, keeping no state.
 * AddValElement hands back its child still open for the caller to close, whereas AddToggle and
 * WriteShading close what they add.
 */
#include "export/formatting/xml_values.h"

#include <array>

#include "core/text/ascii.h"
#include "core/values/units.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

constexpr std::u16string_view AUTO_COLOR = u"auto";
constexpr std::u16string_view OFF = vocab::NameOf(vocab::OnOff::off);
constexpr std::u16string_view SHADING_CLEAR = vocab::NameOf(vocab::Shd::clear);
// Compared as whole 32-bit values, before FormatColor drops the top byte.
constexpr std::array<uint32_t, 4> AUTOMATIC_COLORS = {HOST_COLOR_AUTOMATIC, HOST_COLOR_NO_BACKGROUND,
                                                      HOST_COLOR_NO_PAGE_COLOR, vocab::COLOR_AUTO};
constexpr uint32_t MAX_BORDER_POINTS = 31;
constexpr unsigned BYTE_DIGITS = 2;
constexpr unsigned BITS_PER_BYTE = 8;
constexpr unsigned COLOR_BYTES = 3;

}  // namespace

CXmlNode& AddValElement(CXmlNode& parent, Element element, std::u16string_view value) {
    CXmlNode* child = parent.AddChild(element);
    SetW(*child, Attribute::val, value);
    return *child;
}

CXmlNode& AddValElement(CXmlNode& parent, Element element, int32_t value) {
    CXmlNode* child = parent.AddChild(element);
    SetW(*child, Attribute::val, value);
    return *child;
}

void AddToggle(CXmlNode& parent, Element element, bool on) {
    if (on) {
        parent.AddChild(element)->Close();
    } else {
        // Written out because a missing element would inherit the style's value: plain text in a
        // bold style needs an explicit "off".
        AddValElement(parent, element, OFF).Close();
    }
}

bool IsAutomaticColor(uint32_t color) {
    for (uint32_t automatic : AUTOMATIC_COLORS) {
        if (color == automatic) return true;
    }
    return false;
}

std::u16string FormatColor(uint32_t color) {
    if (IsAutomaticColor(color)) return std::u16string(AUTO_COLOR);
    std::u16string text;
    for (unsigned byte = 0; byte < COLOR_BYTES; ++byte) {  // red is the low byte
        // 0x00336699 gives 99, 66, 33, hence "996633".
        AppendHex(text, color >> (byte * BITS_PER_BYTE), BYTE_DIGITS);
    }
    return text;
}

uint32_t BorderPoints(uint32_t twips) {
    // Half a point is added before dividing: 30 twips give 40 / 20 = 2, 29 give 1, and 700 give
    // 35, capped to 31. The 64-bit sum cannot wrap.
    const uint64_t points = (uint64_t{twips} + TWIPS_PER_POINT / 2) / TWIPS_PER_POINT;
    return points > MAX_BORDER_POINTS ? MAX_BORDER_POINTS : static_cast<uint32_t>(points);
}

// An automatic colour gives the fill "auto", which overrides shading inherited from a style.
void WriteShading(CXmlNode& parent, uint32_t color) {
    CXmlNode* shading = parent.AddChild(Element::shd);
    SetW(*shading, Attribute::val, SHADING_CLEAR);
    SetW(*shading, Attribute::fill, FormatColor(color));
    shading->Close();
}

}  // namespace flt::exp
