/*
 * Reads the children of w:rPr into sink words, and turns such words into changes to a character
 * record. The reader sends on/off properties, sizes and the like as single words, and colours,
 * languages, fonts, underline and shading as groups. The applier remembers which group is open,
 * because a value such as w:val means something different in each. Both halves look elements and
 * attributes up in the same tables, so they agree on what is a toggle and what is a font slot.
 * Unusable input is either dropped, which keeps the inherited value, or sent as a fallback word
 * that replaces it.
 */
#include "import/formatting/run_properties.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/values/colors.h"
#include "core/values/mappers.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "import/formatting/group_values.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

using RunToggle = CToggle<FI_CHAR_FORMAT>;

// Both Read and the applier's SetProperty consult this table before their switches, so an element
// listed here is read as on/off and written to its flag with no case of its own.
constexpr std::array RUN_TOGGLES = {
    RunToggle{Element::b, &FI_CHAR_FORMAT::bold},
    RunToggle{Element::i, &FI_CHAR_FORMAT::italic},
    RunToggle{Element::bCs, &FI_CHAR_FORMAT::boldCs},
    RunToggle{Element::iCs, &FI_CHAR_FORMAT::italicCs},
    RunToggle{Element::caps, &FI_CHAR_FORMAT::caps},
    RunToggle{Element::cs, &FI_CHAR_FORMAT::complexScript},
    RunToggle{Element::dstrike, &FI_CHAR_FORMAT::doubleStrike},
    RunToggle{Element::strike, &FI_CHAR_FORMAT::strike},
    RunToggle{Element::noProof, &FI_CHAR_FORMAT::noProof},
    RunToggle{Element::rtl, &FI_CHAR_FORMAT::rtl},
    RunToggle{Element::specVanish, &FI_CHAR_FORMAT::specVanish},
    RunToggle{Element::vanish, &FI_CHAR_FORMAT::vanish},
};

const RunToggle* FindToggle(Element property) { return FindToggle(RUN_TOGGLES, property); }

// The toggles that a character style turns over; the others it sets.
constexpr std::array STYLE_TOGGLES = {Element::b,    Element::i,      Element::bCs,   Element::iCs,
                                      Element::caps, Element::strike, Element::vanish};

bool IsStyleToggle(Element property) { return std::ranges::find(STYLE_TOGGLES, property) != STYLE_TOGGLES.end(); }

struct CFontAttribute {
    Attribute name;
    FontSlot slot;
    bool theme;  // a theme font slot rather than a face
};

// Each slot has two rows, a face and a theme font, told apart by `theme`. w:hint names no slot, so
// both users of the table handle it before looking here.
constexpr std::array FONT_ATTRIBUTES = {
    CFontAttribute{Attribute::ascii, FontSlot::ascii, false},
    CFontAttribute{Attribute::eastAsia, FontSlot::eastAsia, false},
    CFontAttribute{Attribute::hAnsi, FontSlot::hAnsi, false},
    CFontAttribute{Attribute::cs, FontSlot::cs, false},
    CFontAttribute{Attribute::asciiTheme, FontSlot::ascii, true},
    CFontAttribute{Attribute::eastAsiaTheme, FontSlot::eastAsia, true},
    CFontAttribute{Attribute::hAnsiTheme, FontSlot::hAnsi, true},
    CFontAttribute{Attribute::cstheme, FontSlot::cs, true},
};

const CFontAttribute* FindFontAttribute(Attribute name) {
    const auto found = std::ranges::find(FONT_ATTRIBUTES, name, &CFontAttribute::name);
    return found != FONT_ATTRIBUTES.end() ? &*found : nullptr;
}

// Zero, negative words and LANGUAGE_NONE all give an empty language, while 1033 gives that LCID.
// Applying the empty result clears an inherited language.
std::optional<platform::Lcid> LanguageOf(int32_t word) {
    if (word <= 0 || word == LANGUAGE_NONE) return std::nullopt;
    return static_cast<platform::Lcid>(word);
}

}  // namespace

// --- Reading.

bool CRunPropertyReader::Read(IPropertySink& sink) {
    const Element property = m_xml.WordElement();
    if (FindToggle(property) != nullptr) {
        ReadToggle(sink);
        return true;
    }
    switch (property) {
    case Element::sz:
    case Element::szCs: ReadSize(sink); break;
    case Element::color: ReadColor(sink); break;
    case Element::highlight: ReadHighlight(sink); break;
    case Element::u: ReadUnderline(sink); break;
    case Element::vertAlign: ReadVerticalAlign(sink); break;
    case Element::position: ReadPosition(sink); break;
    case Element::lang: ReadLanguages(sink); break;
    case Element::rFonts: ReadFonts(sink); break;
    case Element::shd: ReadShading(m_xml, sink); break;
    default: return false;
    }
    // True means the element was recognised, not that a word was sent: a w:sz of 0 sends nothing,
    // yet must not be passed on to the caller's `others` handler.
    return true;
}

// A size of 0 is no size: it would make the text vanish.
void CRunPropertyReader::ReadSize(IPropertySink& sink) {
    // A missing or unreadable size sends no word either, so the inherited size stays. One helper
    // serves w:sz and w:szCs because the word carries the current element.
    if (!m_xml.FindAttribute(Attribute::val)) return;
    const std::optional<uint32_t> size = ParseHpsMeasure(m_xml.AttributeValue());
    if (size && *size > 0) sink.SetProperty(m_xml.WordElement(), NarrowClamped<int32_t>(*size));
}

void CRunPropertyReader::ReadColor(IPropertySink& sink) {
    sink.BeginGroup(Element::color);
    while (m_xml.NextAttribute()) ReadColorAttribute(m_xml, sink);
    sink.EndGroup();
}

// Unlike a size, a highlight that is missing its value or cannot be parsed is still sent, as
// automatic colour, and so replaces an inherited highlight.
void CRunPropertyReader::ReadHighlight(IPropertySink& sink) {
    std::optional<Colorref> color;
    if (m_xml.FindAttribute(Attribute::val)) color = ParseHighlightColor(m_xml.AttributeValue());
    sink.SetProperty(Element::highlight, ColorWord(color.value_or(COLOR_AUTO)));
}

void CRunPropertyReader::ReadUnderline(IPropertySink& sink) {
    sink.BeginGroup(Element::u);
    // Without w:val the group goes out empty, and applying it leaves the underline as it was.
    if (m_xml.FindAttribute(Attribute::val)) {
        sink.SetGroupValue(Attribute::val, EnumWord<vocab::Underline>(m_xml.AttributeValue()));
    }
    sink.EndGroup();
}

void CRunPropertyReader::ReadVerticalAlign(IPropertySink& sink) {
    if (!m_xml.FindAttribute(Attribute::val)) return;
    sink.SetProperty(Element::vertAlign, EnumWord<vocab::VerticalAlignRun>(m_xml.AttributeValue()));
}

// A missing or unreadable position is sent as 0, which takes back an inherited raise or drop.
void CRunPropertyReader::ReadPosition(IPropertySink& sink) {
    std::optional<int32_t> position;
    if (m_xml.FindAttribute(Attribute::val)) position = ParseSignedHpsMeasure(m_xml.AttributeValue());
    sink.SetProperty(Element::position, position.value_or(0));
}

void CRunPropertyReader::ReadLanguages(IPropertySink& sink) {
    sink.BeginGroup(Element::lang);
    while (m_xml.NextAttribute()) {
        const Attribute name = m_xml.WordAttribute();
        if (name != Attribute::val && name != Attribute::eastAsia && name != Attribute::bidi) continue;
        const std::optional<uint32_t> lcid = ParseLangId(m_xml.AttributeValue());
        // A tag that gives no LCID is sent as LANGUAGE_NONE rather than skipped, so it clears that
        // one language. Languages the element does not mention keep their inherited values.
        sink.SetGroupValue(name, lcid ? NarrowClamped<int32_t>(*lcid) : LANGUAGE_NONE);
    }
    sink.EndGroup();
}

void CRunPropertyReader::ReadFonts(IPropertySink& sink) {
    sink.BeginGroup(Element::rFonts);
    while (m_xml.NextAttribute()) {
        const Attribute name = m_xml.WordAttribute();
        const std::u16string_view text = m_xml.AttributeValue();
        if (name == Attribute::hint) {
            const auto hint = vocab::FindValue<vocab::Hint>(text);
            // An unlisted hint is dropped here, whereas an unlisted theme name below is sent on
            // and clears the slot's theme font.
            if (hint != vocab::Hint::unknown) sink.SetGroupValue(name, static_cast<int32_t>(hint));
        } else if (const CFontAttribute* font = FindFontAttribute(name)) {
            if (font->theme) {
                sink.SetGroupValue(name, EnumWord<vocab::Theme>(text));
            } else if (!text.empty()) {
                // The word is an entry of m_fonts, so a recorded list has meaning only together
                // with that font list. An empty name adds no entry and leaves the inherited face.
                sink.SetGroupValue(name, m_fonts.FindOrAddFontByName(text));
            }
        }
    }
    sink.EndGroup();
}

// --- Applying.

void CRunPropertyApplier::SetProperty(Element property, int32_t value) {
    if (const auto* toggle = FindToggle(property)) {
        const bool on = value != PROPERTY_OFF;
        const bool turnsOver = on && m_toggleBase != nullptr && IsStyleToggle(property);
        // The flip reads the base record, not the target's current flag. With bold set below, a
        // style chain that switches w:b on twice gives false both times; flipping the target would
        // give false, then true. The base must therefore be a separate record that outlives the
        // applier.
        m_target.*toggle->flag = turnsOver ? !(m_toggleBase->*toggle->flag) : on;
        return;
    }
    switch (property) {
    case Element::sz:
        SetSize(m_target.size, m_defaults != nullptr ? m_defaults->size : DEFAULT_FONT_SIZE, value);
        break;
    case Element::szCs:
        SetSize(m_target.sizeCs, m_defaults != nullptr ? m_defaults->sizeCs : DEFAULT_FONT_SIZE, value);
        break;
    case Element::highlight: m_target.highlight = WordColor(value); break;
    case Element::position: m_target.position = value; break;
    case Element::vertAlign:
        // The word is checked before the cast, as it may be PROPERTY_UNKNOWN for a name outside
        // the list.
        m_target.verticalAlign = IsRowOf<vocab::VerticalAlignRun>(value) ? static_cast<vocab::VerticalAlignRun>(value)
                                                                         : vocab::VerticalAlignRun::baseline;
        break;
    default: break;
    }
}

void CRunPropertyApplier::SetSize(int32_t& field, int32_t defaultSize, int32_t value) const {
    constexpr int32_t TWELVE_POINTS = 24;  // half-points
    // With a default of 20 under this rule, 24 over a field of 28 leaves 28, and 24 over a field
    // of 20 gives 24. A value other than 24 is stored whatever the field holds.
    if (m_sizes == RunSizeRule::twelvePointsOverDefaultOnly && value == TWELVE_POINTS && field != defaultSize) return;
    field = value;
}

void CRunPropertyApplier::BeginGroup(Element group) {
    m_group = group;
    // The theme marks belong to one element, so a theme font named by an earlier w:rFonts does not
    // shield its slot from a face in this one.
    m_themeInGroup.fill(false);
    // Shading starts afresh with each w:shd, so attributes it leaves out do not show through from
    // below. The other groups change only the values they name.
    if (group == Element::shd) m_target.shading = FI_SHADING{};
}

void CRunPropertyApplier::SetGroupValue(Attribute name, int32_t value) {
    switch (m_group) {
    case Element::color:
        if (name == Attribute::val) m_target.color = WordColor(value);
        if (name == Attribute::themeColor) m_target.themeColor.color = ThemeColorOf(value);
        if (name == Attribute::themeShade) m_target.themeColor.shade = ThemeModifierOf(value);
        if (name == Attribute::themeTint) m_target.themeColor.tint = ThemeModifierOf(value);
        break;
    case Element::lang:
        if (name == Attribute::val) m_target.language = LanguageOf(value);
        if (name == Attribute::eastAsia) m_target.languageEastAsia = LanguageOf(value);
        if (name == Attribute::bidi) m_target.languageBidi = LanguageOf(value);
        break;
    case Element::rFonts:
        if (name == Attribute::hint) {
            m_target.hint = IsRowOf<vocab::Hint>(value) ? static_cast<vocab::Hint>(value) : vocab::Hint::default_;
        } else if (const CFontAttribute* font = FindFontAttribute(name)) {
            font->theme ? SetThemeFont(font->slot, value) : SetFont(font->slot, value);
        }
        break;
    case Element::u:
        // An underline the list does not name is still an underline.
        if (name == Attribute::val) {
            m_target.underline =
                IsRowOf<vocab::Underline>(value) ? static_cast<vocab::Underline>(value) : vocab::Underline::single;
        }
        break;
    case Element::shd: ApplyShadingValue(m_target.shading, name, value); break;
    default: break;
    }
}

// A face named directly replaces the theme font of its slot, inherited or not, unless the same
// element names a theme font for that slot too: then the theme font wins.
void CRunPropertyApplier::SetFont(FontSlot slot, int32_t value) {
    const auto at = static_cast<size_t>(slot);
    m_target.fonts[at] = value;
    // The attributes may come in either order. If the face comes first, the theme font is cleared
    // here and then set by SetThemeFont; if the theme comes first, its mark stops the clearing.
    // Both end with the face and the theme font stored.
    if (!m_themeInGroup[at]) m_target.themeFonts[at] = vocab::Theme::unknown;
}

void CRunPropertyApplier::SetThemeFont(FontSlot slot, int32_t value) {
    const auto at = static_cast<size_t>(slot);
    m_target.themeFonts[at] = IsRowOf<vocab::Theme>(value) ? static_cast<vocab::Theme>(value) : vocab::Theme::unknown;
    // The mark is set even when the theme name was unknown; the slot then already holds no theme
    // font.
    m_themeInGroup[at] = true;
}

// Languages are passed by position: main, East Asian, then bidirectional, with 0 for one that is
// not set. Of the hint, only whether it is East Asian is kept.
FI_RUN_FONTS RunFontsOf(const FI_CHAR_FORMAT& run) {
    const auto language = [](const std::optional<platform::Lcid>& lcid) {
        return lcid ? NarrowClamped<uint16_t>(*lcid) : uint16_t{0};
    };
    FI_RUN_FONTS fonts;
    fonts.fonts = run.fonts;
    fonts.themeFonts = run.themeFonts;
    fonts.languages = {language(run.language), language(run.languageEastAsia), language(run.languageBidi)};
    fonts.eastAsiaHint = run.hint == vocab::Hint::eastAsia;
    fonts.complexScript = run.complexScript;
    fonts.rightToLeft = run.rtl;
    return fonts;
}

}  // namespace flt::imp
