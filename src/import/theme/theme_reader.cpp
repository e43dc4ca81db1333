#include "import/theme/theme_reader.h"

#include <memory>
#include <optional>
#include <string_view>

#include "core/values/integers.h"
#include "import/drawing/model/drawing_namespace.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::SchemeColor;
using vocab::Theme;

struct CSchemeElement {
    Element element;
    SchemeColor slot;
};

// The twelve colours that a:clrScheme names; the other five slots are derived or never filled.
constexpr CSchemeElement SCHEME_ELEMENTS[] = {
    {Element::dk1, SchemeColor::dk1},         {Element::lt1, SchemeColor::lt1},
    {Element::dk2, SchemeColor::dk2},         {Element::lt2, SchemeColor::lt2},
    {Element::accent1, SchemeColor::accent1}, {Element::accent2, SchemeColor::accent2},
    {Element::accent3, SchemeColor::accent3}, {Element::accent4, SchemeColor::accent4},
    {Element::accent5, SchemeColor::accent5}, {Element::accent6, SchemeColor::accent6},
    {Element::hlink, SchemeColor::hlink},     {Element::folHlink, SchemeColor::folHlink},
};

struct CDerivedColor {
    SchemeColor slot;
    SchemeColor source;
};

// The slots filled after the part, each a copy of another.
constexpr CDerivedColor DERIVED_COLORS[] = {
    {SchemeColor::bg1, SchemeColor::lt1},
    {SchemeColor::bg2, SchemeColor::lt2},
    {SchemeColor::tx1, SchemeColor::dk1},
    {SchemeColor::tx2, SchemeColor::dk2},
};

struct CThemeFontSlot {
    Element script;
    Theme major;
    Theme minor;
};

constexpr CThemeFontSlot THEME_FONT_SLOTS[] = {
    {Element::latin, Theme::majorAscii, Theme::minorAscii},
    {Element::cs, Theme::majorBidi, Theme::minorBidi},
    {Element::ea, Theme::majorEastAsia, Theme::minorEastAsia},
};

// An xsd:byte, so a charset above 127 is written negative; a value that does not parse leaves
// the byte as it is.
void ReadByte(std::u16string_view text, uint8_t& target) {
    if (const std::optional<int8_t> value = ParseInt8(text)) target = static_cast<uint8_t>(*value);
}

}  // namespace

CThemeReader::CThemeReader(xml::CSaxEngine& xml, CTheme& theme, IThemeFontTable& fonts)
    : m_xml(xml), m_theme(theme), m_fonts(fonts), m_colors(xml, theme.colors) {
    m_theme.fonts.fill(m_fonts.DefaultFontIndex());
}

void CThemeReader::Read(std::span<const uint8_t> part) {
    m_xml.PushChildHandler(RootHandler());
    m_xml.ParseXml(part);
}

Element CThemeReader::DrawingElement() const {
    return ooxml::IsDrawingMainNamespace(m_xml.CurrentNamespace()) ? m_xml.CurrentElement() : Element::unknown;
}

void CThemeReader::OnThemeRoot() {
    if (DrawingElement() != Element::theme) return;
    m_xml.PushHandler(xml::MakeHandler<&CThemeReader::OnThemeChild>(this),
                      xml::MakeHandler<&CThemeReader::EndTheme>(this));
}

void CThemeReader::EndTheme() {
    m_theme.SetFontIndex(Theme::majorHAnsi, m_theme.FontIndex(Theme::majorAscii));
    m_theme.SetFontIndex(Theme::minorHAnsi, m_theme.FontIndex(Theme::minorAscii));
    for (const CDerivedColor& row : DERIVED_COLORS) m_theme.CopyColorSlot(row.slot, row.source);
    const Colorref background = m_theme.ResolveThemeColor({vocab::ThemeColor::background1, {}, {}});
    if (background != vocab::COLOR_AUTO) m_theme.defaultShapeColor = background;
}

void CThemeReader::OnThemeChild() {
    if (DrawingElement() == Element::themeElements) PushChildren<&CThemeReader::OnThemeElementsChild>();
}

void CThemeReader::OnThemeElementsChild() {
    switch (DrawingElement()) {
    case Element::clrScheme: PushChildren<&CThemeReader::OnClrSchemeChild>(); break;
    case Element::fontScheme: PushChildren<&CThemeReader::OnFontSchemeChild>(); break;
    case Element::fmtScheme: PushChildren<&CThemeReader::OnFmtSchemeChild>(); break;
    default: break;
    }
}

void CThemeReader::OnClrSchemeChild() {
    const Element element = DrawingElement();
    for (const CSchemeElement& row : SCHEME_ELEMENTS) {
        if (row.element == element) {
            m_colors.ReadColorChoice(m_theme.Color(row.slot));
            return;
        }
    }
}

void CThemeReader::OnFontSchemeChild() {
    const Element element = DrawingElement();
    if (element == Element::majorFont || element == Element::minorFont) PushChildren<&CThemeReader::OnThemeFontChild>();
}

void CThemeReader::OnThemeFontChild() {
    const Element element = DrawingElement();
    const bool major = m_xml.GetAncestorElement(true) == Element::majorFont;
    for (const CThemeFontSlot& row : THEME_FONT_SLOTS) {
        if (row.script == element) {
            ReadThemeFont(major ? row.major : row.minor);
            return;
        }
    }
}

void CThemeReader::ReadThemeFont(Theme slot) {
    CThemeFontFace font;
    font.script = m_xml.CurrentElement();
    while (m_xml.NextAttribute()) {
        const xml::CAttributeCursor& attribute = m_xml.Attributes();
        if (attribute.AttributeNamespace() != m_xml.CurrentNamespace()) continue;
        const std::u16string_view value = attribute.AttributeValue();
        switch (attribute.AttributeName()) {
        case Attribute::charset: ReadByte(value, font.charset); break;
        case Attribute::pitchFamily: ReadByte(value, font.pitchFamily); break;
        case Attribute::typeface: font.face = value; break;
        default: break;
        }
    }
    if (font.face.empty()) font.face = THEME_FALLBACK_FACE;
    m_theme.SetFontIndex(slot, m_fonts.FindOrAddThemeFont(font));
}

void CThemeReader::OnFmtSchemeChild() {
    switch (DrawingElement()) {
    case Element::fillStyleLst: PushChildren<&CThemeReader::OnFillStyleListChild>(); break;
    case Element::bgFillStyleLst: PushChildren<&CThemeReader::OnBackgroundFillStyleListChild>(); break;
    case Element::lnStyleLst: PushChildren<&CThemeReader::OnLineStyleListChild>(); break;
    default: break;
    }
}

// Every child takes a place in its list, so that style indexes count as the document does.
void CThemeReader::OnFillStyleListChild() {
    m_theme.fillStyles.push_back(std::make_shared<ooxml::CFillProperties>());
    m_fills.BeginFillChoice(*m_theme.fillStyles.back());
}

void CThemeReader::OnBackgroundFillStyleListChild() {
    m_theme.backgroundFillStyles.push_back(std::make_shared<ooxml::CFillProperties>());
    m_fills.BeginFillChoice(*m_theme.backgroundFillStyles.back());
}

void CThemeReader::OnLineStyleListChild() {
    if (DrawingElement() != Element::ln) return;
    m_theme.lineStyles.push_back(std::make_shared<ooxml::CLineProperties>());
    m_lines.BeginLineProperties(*m_theme.lineStyles.back());
}

}  // namespace flt::imp
