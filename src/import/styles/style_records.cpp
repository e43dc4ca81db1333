/*
 * Works out which run properties a recorded list names, as one set of bits for the main properties
 * and one for their complex-script counterparts, and finds the host's number of a built-in style.
 * RunBitsOf walks the list's entries and looks their keys up in PROPERTY_BITS, or by attribute for
 * fonts. The style list joins the bits along a base chain, and the host sheet uses them to blank
 * what a character style leaves open.
 */
#include "import/styles/style_records.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

struct CPropertyBit {
    Element property = Element::unknown;
    STYLE_RUN_BITS bits{};
};

constexpr CPropertyBit PROPERTY_BITS[] = {
    {Element::sz, {STYLE_SETS_SIZE, 0}},
    {Element::b, {STYLE_SETS_BOLD, 0}},
    {Element::i, {STYLE_SETS_ITALIC, 0}},
    {Element::u, {STYLE_SETS_UNDERLINE, 0}},
    {Element::strike, {STYLE_SETS_STRIKE, 0}},
    {Element::dstrike, {STYLE_SETS_STRIKE, 0}},
    {Element::position, {STYLE_SETS_POSITION, 0}},
    {Element::vertAlign, {STYLE_SETS_POSITION, 0}},
    {Element::color, {STYLE_SETS_COLOR, 0}},
    {Element::shd, {STYLE_SETS_BACKGROUND, 0}},
    {Element::highlight, {STYLE_SETS_BACKGROUND, 0}},
    {Element::szCs, {0, STYLE_SETS_SIZE_CS}},
    {Element::bCs, {0, STYLE_SETS_BOLD_CS}},
};

// Attributes other than these four give no bits, so a w:rFonts with nothing else does not name the
// font.
STYLE_RUN_BITS FontBitsOf(Attribute name) {
    switch (name) {
    case Attribute::ascii:
    case Attribute::asciiTheme: return {STYLE_SETS_FONT, 0};
    case Attribute::cs:
    case Attribute::cstheme: return {0, STYLE_SETS_FONT_CS};
    default: return {};
    }
}

STYLE_RUN_BITS BitsOf(uint16_t key) {
    for (const CPropertyBit& row : PROPERTY_BITS) {
        if (static_cast<uint16_t>(row.property) == key) return row.bits;
    }
    return {};
}

}  // namespace

// A group counts when it holds a value: a w:u or w:color without one names nothing.
STYLE_RUN_BITS RunBitsOf(const FI_PROPERTY_LIST& runList) {
    STYLE_RUN_BITS bits;
    uint16_t group = 0;
    bool inGroup = false;
    for (const FI_PROPERTY_ENTRY& entry : runList.Entries()) {
        switch (entry.word) {
        // A property counts by its key alone, so a bold recorded as off still names bold.
        case PropertyWord::property: bits |= BitsOf(entry.key); break;
        case PropertyWord::groupBegin:
            group = entry.key;
            inGroup = true;
            break;
        case PropertyWord::groupValue:
            if (!inGroup) break;
            if (group == static_cast<uint16_t>(Element::rFonts)) {
                // Each value adds its own bit: ascii and cs in one w:rFonts set both
                // STYLE_SETS_FONT and STYLE_SETS_FONT_CS.
                bits |= FontBitsOf(static_cast<Attribute>(entry.key));
            } else {
                bits |= BitsOf(group);
            }
            break;
        case PropertyWord::groupEnd: inGroup = false; break;
        }
    }
    return bits;
}

std::optional<uint16_t> FindBuiltInStyle(std::u16string_view id) {
    const vocab::BuiltinStyle row = vocab::FindValue<vocab::BuiltinStyle>(id);
    // The number 0 belongs to Normal, so a missing match is an empty optional and not 0.
    if (row == vocab::BuiltinStyle::unknown) return std::nullopt;
    return vocab::RowOf(row).hostStyle;
}

}  // namespace flt::imp
