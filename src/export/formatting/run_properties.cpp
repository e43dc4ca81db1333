#include "export/formatting/run_properties.h"

#include <cstdlib>
#include <string_view>

#include "core/text/charset.h"
#include "core/values/units.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

constexpr uint8_t UNDERLINE_KIND_MASK = static_cast<uint8_t>(~UNDERLINE_WORDS_ONLY);

bool IsBold(const FH_CHAR_FORMAT& format) { return format.weight >= FONT_WEIGHT_BOLD; }

// Hebrew and Arabic runs are written as complex script.
bool IsComplex(const FH_CHAR_FORMAT& format) {
    return format.charset == CHARSET_HEBREW || format.charset == CHARSET_ARABIC;
}

std::u16string_view UnderlineName(uint8_t underline) {
    if ((underline & UNDERLINE_WORDS_ONLY) != 0) return vocab::NameOf(vocab::Underline::words);
    switch (underline & UNDERLINE_KIND_MASK) {
    case UNDERLINE_SINGLE: return vocab::NameOf(vocab::Underline::single);
    case UNDERLINE_DOUBLE: return vocab::NameOf(vocab::Underline::double_);
    case UNDERLINE_WAVE: return vocab::NameOf(vocab::Underline::wave);
    default: return vocab::NameOf(vocab::Underline::none);
    }
}

// A host run has one size, weight and slant for all its characters: each goes out with its
// complex-script twin, so that a reader that takes some of them (digits beside Arabic text, say)
// as complex script shows them alike.
void WriteToggleWithTwin(CXmlNode& rPr, Element element, Element twin, bool on) {
    AddToggle(rPr, element, on);
    AddToggle(rPr, twin, on);
}

class CRunDiff {
public:
    CRunDiff(const RunLook& look, const RunLook* base, uint32_t mask) : m_look(look), m_base(base), m_mask(mask) {}

    bool Applies(StyleProperty group) const { return (m_mask & group) != 0; }
    // True when the group applies and the value differs from the base (always without one).
    template <class Get>
    bool Differs(StyleProperty group, Get get) const {
        return Applies(group) && (m_base == nullptr || get(m_look) != get(*m_base));
    }
    bool HasBase() const { return m_base != nullptr; }
    bool ComplexDiffers() const { return m_base == nullptr || IsComplex(m_look.format) != IsComplex(m_base->format); }

private:
    const RunLook& m_look;
    const RunLook* m_base;
    uint32_t m_mask;
};

}  // namespace

// Faces are named as the font table has them; a complex run always names its face.
void CRunPropertiesWriter::WriteFonts(CXmlNode& rPr, const RunLook& look, const RunLook* base, bool applies) {
    const bool complex = IsComplex(look.format);
    if (!applies && !complex) return;
    const uint32_t font = m_fonts.AddHostFont(look.format);
    if (font == 0) return;
    if (base != nullptr && font == m_fonts.AddHostFont(base->format) && complex == IsComplex(base->format)) return;
    const std::u16string_view face = m_fonts.GetFontName(font);
    CXmlNode* fonts = rPr.AddChild(Element::rFonts);
    for (Attribute slot : {Attribute::ascii, Attribute::hAnsi, Attribute::eastAsia, Attribute::cs}) {
        SetW(*fonts, slot, face);
    }
    fonts->Close();
}

void CRunPropertiesWriter::WriteRunProperties(CXmlNode& rPr, const RunLook& look, const RunLook* base, RunTarget target,
                                              uint32_t mask) {
    const CRunDiff diff(look, base, mask);
    const bool isStyle = target != RunTarget::run;
    const bool complex = IsComplex(look.format);
    WriteFonts(rPr, look, base, diff.Applies(STYLE_SETS_FONT));
    if (diff.Differs(STYLE_SETS_BOLD, [](const RunLook& l) { return IsBold(l.format); })) {
        WriteToggleWithTwin(rPr, Element::b, Element::bCs, IsBold(look.format));
    }
    if (diff.Differs(STYLE_SETS_ITALIC, [](const RunLook& l) { return l.format.italic != 0; })) {
        WriteToggleWithTwin(rPr, Element::i, Element::iCs, look.format.italic != 0);
    }
    if (diff.Differs(STYLE_SETS_STRIKE, [](const RunLook& l) { return l.format.strikeOut != 0; })) {
        AddToggle(rPr, Element::strike, look.format.strikeOut != 0);
    }
    if (target == RunTarget::run && look.noProof) rPr.AddChild(Element::noProof)->Close();
    if (diff.Differs(STYLE_SETS_COLOR, [](const RunLook& l) { return l.textColor; })) {
        AddValElement(rPr, Element::color, FormatColor(look.textColor)).Close();
    }
    // Against a base 0 is written too: normal text in a raised style comes down.
    if (diff.Applies(STYLE_SETS_POSITION) && (base != nullptr ? look.baseline != base->baseline : look.baseline != 0)) {
        AddValElement(rPr, Element::position, look.baseline / TWIPS_PER_HALF_POINT).Close();
    }
    // A height of 0 names no size; writing 0 half-points would shrink the text to nothing.
    if (look.format.height != 0 && diff.Differs(STYLE_SETS_SIZE, [](const RunLook& l) { return l.format.height; })) {
        const int32_t halfPoints = std::abs(int32_t{look.format.height}) / TWIPS_PER_HALF_POINT;
        AddValElement(rPr, Element::sz, halfPoints).Close();
        AddValElement(rPr, Element::szCs, halfPoints).Close();
    }
    if (diff.Differs(STYLE_SETS_UNDERLINE, [](const RunLook& l) { return l.format.underline; }) &&
        (look.format.underline != UNDERLINE_NONE || diff.HasBase())) {
        AddValElement(rPr, Element::u, UnderlineName(look.format.underline)).Close();
    }
    if (diff.Differs(STYLE_SETS_BACKGROUND, [](const RunLook& l) { return l.background; })) {
        WriteShading(rPr, look.background);
    }
    if (diff.ComplexDiffers()) AddToggle(rPr, Element::rtl, complex);
    const bool runLanguage = target == RunTarget::run && look.language != 0;
    const bool styleWithoutBase = isStyle && base == nullptr;
    std::u16string culture;
    if ((runLanguage || styleWithoutBase) && m_cultures.GetCultureName(runLanguage ? look.language : 0, culture)) {
        CXmlNode* lang = rPr.AddChild(Element::lang);
        for (Attribute slot : {Attribute::val, Attribute::eastAsia, Attribute::bidi}) SetW(*lang, slot, culture);
        lang->Close();
    }
}

}  // namespace flt::exp
