/*
 * Builds the styles part in one pass: the root, the document defaults, then one w:style for each
 * entry of the collection in index order. A paragraph style goes out as the difference against its
 * base, a character style as the property groups its mask names. Writing also changes shared
 * state: list styles can add list definitions, and the run writer registers faces in its font
 * table.
 */
#include "export/formatting/styles_writer.h"

#include <array>

#include "core/error.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/paragraph_properties.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

constexpr std::u16string_view DEFAULT_FONT = u"Arial";
// In half-points: 24 is 12 pt.
constexpr int32_t DEFAULT_HALF_POINTS = 24;
constexpr std::array<Namespace, 1> STYLES_NAMESPACES = {Namespace::w};

std::u16string_view TypeName(StyleKind kind) {
    switch (kind) {
    case STYLE_PARAGRAPH: return vocab::NameOf(vocab::StyleType::paragraph);
    case STYLE_CHARACTER: return vocab::NameOf(vocab::StyleType::character);
    default: err::ThrowError(err::ERR_GENERIC);
    }
}

}  // namespace

void CStylesWriter::Write(CXmlDocument& part) {
    part.CreateDocumentElement(Element::styles, Namespace::w, STYLES_NAMESPACES);
    WriteDefaults(part);
    for (size_t i = 0; i < m_styles.Count(); ++i) WriteStyle(part, i);
    part.Close();
}

void CStylesWriter::WriteDefaults(CXmlDocument& part) {
    CXmlNode* defaults = part.AddChild(Element::docDefaults);
    CXmlNode* rPr = defaults->AddChild(Element::rPrDefault)->AddChild(Element::rPr);
    CXmlNode* fonts = rPr->AddChild(Element::rFonts);
    SetW(*fonts, Attribute::ascii, DEFAULT_FONT);
    fonts->Close();
    AddValElement(*rPr, Element::sz, DEFAULT_HALF_POINTS).Close();
    defaults->Close();
    part.AddChild(Element::latentStyles)->Close();
}

void CStylesWriter::WriteStyle(CXmlNode& root, size_t index) {
    const ExportStyle& style = m_styles.At(index);
    // Resolved before the element is opened, so an unsupported kind throws without leaving a
    // half-written w:style.
    const std::u16string_view type = TypeName(style.kind);
    const ExportStyle* base = m_styles.BaseOf(index);
    CXmlNode* node = root.AddChild(Element::style);
    SetW(*node, Attribute::type, type);
    SetW(*node, Attribute::styleId, style.id);
    // Only index 0 becomes the default style, so the order of the collection matters.
    if (index == 0) SetW(*node, Attribute::default_, vocab::NameOf(vocab::OnOff::one));
    // The children follow the schema's sequence: name, basedOn, next, qFormat, pPr, rPr.
    AddValElement(*node, Element::name, style.name).Close();
    if (base != nullptr) AddValElement(*node, Element::basedOn, base->id).Close();
    const bool paragraph = style.kind == STYLE_PARAGRAPH;
    if (paragraph) AddValElement(*node, Element::next, m_styles.At(style.nextIndex).id).Close();
    node->AddChild(Element::qFormat)->Close();
    if (paragraph) WriteParagraph(*node, style, base);
    CXmlNode* rPr = node->AddChild(Element::rPr);
    const RunTarget target = paragraph ? RunTarget::paragraphStyle : RunTarget::characterStyle;
    const uint32_t mask = paragraph ? STYLE_SETS_ALL : style.propertyMask;
    // A character style gets no base look, though basedOn may name one: its mask decides which
    // groups apply, and equality with the base leaves nothing out.
    m_runs.WriteRunProperties(*rPr, style.look, paragraph && base != nullptr ? &base->look : nullptr, target, mask);
    rPr->DropIfEmpty();
    node->Close();
}

void CStylesWriter::WriteParagraph(CXmlNode& style, const ExportStyle& written, const ExportStyle* base) {
    ParagraphSetting setting;
    // Finds or creates a list instance but advances no counter, so the first paragraph numbered
    // later still begins at its start value.
    setting.list = m_lists.NumberStyle({written.paraFormat, written.look, m_strings, written.id});
    CXmlNode* pPr = style.AddChild(Element::pPr);
    CParagraphPropertiesWriter::Write(*pPr, written.paraFormat, base != nullptr ? &base->paraFormat : nullptr, setting);
    if (CXmlNode* kept = pPr->DropIfEmpty()) kept->Close();
}

}  // namespace flt::exp
