/*
 * Carries shading and border sides from XML attributes to formatting records as 32-bit words. The
 * Read functions walk the current element's attributes and send each value to a property sink
 * between the start and end of a group; the Apply functions take the same attribute name and word
 * and set one field of a record. Both halves must agree on the encoding: colours as their bits,
 * list values as rows, border spacing in twips. A field whose attribute is not sent keeps what the
 * record held.
 */
#include "import/formatting/group_values.h"

#include "core/values/colors.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "core/values/on_off.h"
#include "core/values/units.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

constexpr size_t THEME_MODIFIER_DIGITS = 2;
constexpr int32_t THEME_MODIFIER_MAX = 0xFF;

// "BF" becomes 191. Text that does not parse is still sent, as PROPERTY_UNKNOWN, so that applying
// it clears a tint or shade set by an earlier layer.
int32_t ThemeModifierWord(std::u16string_view text) {
    const std::optional<uint32_t> value = ParseHexDigits(text, THEME_MODIFIER_DIGITS);
    return value ? static_cast<int32_t>(*value) : PROPERTY_UNKNOWN;
}

// Emits the group's key before its first value, so that an element without attributes leaves
// no trace.
class CLazyGroup {
public:
    CLazyGroup(IPropertySink& sink, Element group) : m_sink(sink), m_group(group) {}
    // Closing in the destructor pairs EndGroup with BeginGroup on every way out, and only when a
    // value was sent.
    ~CLazyGroup() {
        if (m_begun) m_sink.EndGroup();
    }
    // A copy would end the same group a second time.
    CLazyGroup(const CLazyGroup&) = delete;
    CLazyGroup& operator=(const CLazyGroup&) = delete;

    void Value(Attribute name, int32_t value) {
        if (!m_begun) m_sink.BeginGroup(m_group);
        m_begun = true;
        m_sink.SetGroupValue(name, value);
    }

private:
    IPropertySink& m_sink;
    Element m_group;
    bool m_begun = false;
};

// Colour attributes shared by w:color, w:shd and border sides; false for another attribute.
template <class Emit>
bool ReadColorValue(xml::CSaxEngine& xml, Emit&& emit) {
    const std::u16string_view text = xml.AttributeValue();
    switch (const Attribute name = xml.WordAttribute()) {
    case Attribute::color:
    case Attribute::val:
    case Attribute::fill:
        // A colour that does not parse is dropped, so an earlier layer's colour stands, yet the
        // attribute still counts as handled.
        if (const std::optional<Colorref> color = ParseHexColorOrAuto(text)) emit(name, ColorWord(*color));
        return true;
    case Attribute::themeColor:
    case Attribute::themeFill: emit(name, EnumWord<vocab::ThemeColor>(text)); return true;
    case Attribute::themeShade:
    case Attribute::themeTint:
    case Attribute::themeFillShade:
    case Attribute::themeFillTint: emit(name, ThemeModifierWord(text)); return true;
    default: return false;
    }
}

}  // namespace

// Sends values without opening a group, so the caller must have begun one.
bool ReadColorAttribute(xml::CSaxEngine& xml, IPropertySink& sink) {
    return ReadColorValue(xml, [&](Attribute name, int32_t value) { sink.SetGroupValue(name, value); });
}

void ReadShading(xml::CSaxEngine& xml, IPropertySink& sink) {
    CLazyGroup group(sink, Element::shd);
    const auto emit = [&](Attribute name, int32_t value) { group.Value(name, value); };
    while (xml.NextAttribute()) {
        // In a w:shd, val names a pattern; it is taken here because ReadColorValue would parse it
        // as a colour.
        if (xml.WordAttribute() == Attribute::val) {
            emit(Attribute::val, EnumWord<vocab::Shd>(xml.AttributeValue()));
        } else {
            ReadColorValue(xml, emit);
        }
    }
}

void ReadBorder(xml::CSaxEngine& xml, IPropertySink& sink) {
    // Opened at once, unlike a shading, so a border element without attributes still reaches the
    // sink as an empty group.
    sink.BeginGroup(xml.WordElement());
    while (xml.NextAttribute()) {
        const std::u16string_view text = xml.AttributeValue();
        switch (const Attribute name = xml.WordAttribute()) {
        case Attribute::val: sink.SetGroupValue(name, EnumWord<vocab::Border>(text)); break;
        case Attribute::sz:
            if (const std::optional<int32_t> size = ParseInt32(text)) sink.SetGroupValue(name, *size);
            break;
        case Attribute::space:
            if (const std::optional<int32_t> points = ParseInt32(text)) {
                // 4 points become 80 twips. The product is formed in 64 bits, so a huge value
                // clamps instead of wrapping.
                sink.SetGroupValue(name, NarrowClamped<int32_t>(int64_t{*points} * TWIPS_PER_POINT));
            }
            break;
        case Attribute::shadow:
        case Attribute::frame:
            // An attribute that is present but does not parse counts as on.
            sink.SetGroupValue(name, ParseOnOff(text).value_or(true) ? PROPERTY_ON : PROPERTY_OFF);
            break;
        default: ReadColorAttribute(xml, sink); break;
        }
    }
    sink.EndGroup();
}

vocab::ThemeColor ThemeColorOf(int32_t word) {
    return IsRowOf<vocab::ThemeColor>(word) ? static_cast<vocab::ThemeColor>(word) : vocab::ThemeColor::none;
}

std::optional<uint8_t> ThemeModifierOf(int32_t word) {
    if (word < 0 || word > THEME_MODIFIER_MAX) return std::nullopt;
    return static_cast<uint8_t>(word);
}

void ApplyShadingValue(FI_SHADING& shading, Attribute name, int32_t value) {
    switch (name) {
    // The row is stored unchecked, so an unknown pattern stays visible as such; a border style
    // outside the list becomes none instead.
    case Attribute::val: shading.pattern = static_cast<vocab::Shd>(value); break;
    case Attribute::color: shading.color = WordColor(value); break;
    case Attribute::fill: shading.fill = WordColor(value); break;
    case Attribute::themeColor: shading.themeColor.color = ThemeColorOf(value); break;
    case Attribute::themeShade: shading.themeColor.shade = ThemeModifierOf(value); break;
    case Attribute::themeTint: shading.themeColor.tint = ThemeModifierOf(value); break;
    case Attribute::themeFill: shading.themeFill.color = ThemeColorOf(value); break;
    case Attribute::themeFillShade: shading.themeFill.shade = ThemeModifierOf(value); break;
    case Attribute::themeFillTint: shading.themeFill.tint = ThemeModifierOf(value); break;
    default: break;
    }
}

void ApplyBorderValue(FI_BORDER& border, Attribute name, int32_t value) {
    switch (name) {
    case Attribute::val: {
        border.style = IsRowOf<vocab::Border>(value) ? static_cast<vocab::Border>(value) : vocab::Border::none;
        break;
    }
    case Attribute::sz: border.size = value; break;
    case Attribute::space: border.space = value; break;
    case Attribute::color: border.color = WordColor(value); break;
    case Attribute::themeColor: border.themeColor.color = ThemeColorOf(value); break;
    case Attribute::themeShade: border.themeColor.shade = ThemeModifierOf(value); break;
    case Attribute::themeTint: border.themeColor.tint = ThemeModifierOf(value); break;
    case Attribute::shadow: border.shadow = value != PROPERTY_OFF; break;
    case Attribute::frame: border.frame = value != PROPERTY_OFF; break;
    default: break;
    }
}

// A table's inner borders share the slots of the paragraph-only sides: insideH lands in between
// and insideV in bar. Start and end are always left and right here, whatever the text direction.
std::optional<BorderSide> BorderSideOf(Element element) {
    switch (element) {
    case Element::top: return BorderSide::top;
    case Element::left:
    case Element::start: return BorderSide::left;
    case Element::bottom: return BorderSide::bottom;
    case Element::right:
    case Element::end: return BorderSide::right;
    case Element::between:
    case Element::insideH: return BorderSide::between;
    case Element::bar:
    case Element::insideV: return BorderSide::bar;
    default: return std::nullopt;
    }
}

}  // namespace flt::imp
