#include "import/body/story_styles.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;

CStoryStyles::CStoryStyles(xml::CSaxEngine& xml, const CFontList& fonts, const CTableReader& tables, CListLabels* lists,
                           const CStyleList* styles, const CRecords& records)
    : m_xml(xml),
      m_fonts(fonts),
      m_tables(tables),
      m_lists(lists),
      m_styles(styles),
      m_paragraphFormat(records.paragraphFormat),
      m_paragraphApplier(records.paragraphApplier),
      m_run(records.run),
      m_markRun(records.markRun) {}

// Outside tables a paragraph starts from the default paragraph style's records, else from the
// document defaults; a document without styles from the plain records in the default face. In a
// table with a style it starts from the style's records for its cell, with the default paragraph
// style over them, as a paragraph that names that style has.
void CStoryStyles::LoadParagraphStart() {
    if (!LoadStyledCellStart(HasStyles() ? m_styles->DefaultParagraphStyle() : 0)) LoadPlainParagraphStart();
    ApplyStyleNumbering();
}

// A paragraph style in a cell of a table with a style goes over the table style's records.
bool CStoryStyles::LoadStyledCellStart(uint32_t paragraphStyle) {
    if (!m_tables.LoadTableStyleFormats(m_paragraphFormat, m_run)) return false;
    if (HasStyles()) m_styles->ApplyParagraphChain(paragraphStyle, m_paragraphFormat, m_run);
    return true;
}

void CStoryStyles::LoadPlainParagraphStart() {
    if (m_styles != nullptr) {
        m_styles->LoadParagraphStart(m_paragraphFormat, m_run);
    } else {
        m_paragraphFormat = FI_PARA_FORMAT{};
        m_run = FI_CHAR_FORMAT{};
        m_run.fonts.fill(m_fonts.DefaultFont());
    }
}

// The style's records replace what the paragraph started from; w:pStyle comes first in w:pPr,
// so the paragraph's own properties go on top. An unknown id keeps the default style.
void CStoryStyles::OnPStyle() {
    if (!HasStyles() || !m_xml.FindAttribute(Attribute::val)) return;
    const uint32_t index = m_styles->FindStyleById(m_xml.AttributeValue());
    if (m_tables.IsInStyledCell()) {
        const FI_STYLE* style = m_styles->At(index);
        if (style == nullptr || style->type != vocab::StyleType::paragraph) return;
        LoadStyledCellStart(index);  // in place of the default style
        ApplyStyleNumbering();
        return;
    }
    if (m_styles->LoadParagraphStyle(index, m_paragraphFormat, m_run)) ApplyStyleNumbering();
}

// A list that the style names puts its level's indents beneath the paragraph's own.
void CStoryStyles::ApplyStyleNumbering() {
    if (m_lists != nullptr && m_paragraphFormat.numbering.numId != 0) {
        m_lists->ApplyLevelParagraphProperties(m_paragraphFormat.numbering, m_paragraphApplier);
    }
}

void CStoryStyles::ReadRunStyle(FI_CHAR_FORMAT& run) {
    if (!HasStyles() || !m_xml.FindAttribute(Attribute::val)) return;
    m_styles->ApplyCharacterStyle(m_styles->FindStyleById(m_xml.AttributeValue()), run);
}

void CStoryStyles::OnRunPropertyOther() {
    if (m_xml.WordElement() == Element::rStyle) ReadRunStyle(m_run);
}

void CStoryStyles::OnMarkPropertyOther() {
    if (m_xml.WordElement() == Element::rStyle) ReadRunStyle(m_markRun);
}

uint16_t CStoryStyles::HostNumberOf(uint32_t style) const {
    const FI_STYLE* found = m_styles->At(style);
    return found != nullptr && found->hostNumber > 0 ? static_cast<uint16_t>(found->hostNumber) : 0;
}

// A paragraph without a style of its own carries the default paragraph style's number.
FH_PARA_ENTRY_TAIL CStoryStyles::ParagraphEntry() const {
    FH_PARA_ENTRY_TAIL entry{};
    if (!HasStyles()) return entry;
    const uint32_t style = m_paragraphFormat.paragraphStyle;
    entry.style = HostNumberOf(style != 0 ? style : m_styles->DefaultParagraphStyle());
    return entry;
}

// A run carries its character style's number; the default character style stands for none, so
// the run takes its paragraph's style number.
uint16_t CStoryStyles::RunStyleNumber() const {
    if (!HasStyles()) return 0;
    const uint32_t character = m_run.characterStyle;
    const bool ownStyle = character != 0 && character != m_styles->DefaultCharacterStyle() &&
                          character != m_styles->DefaultParagraphFontStyle();
    if (ownStyle) {
        if (const uint16_t number = HostNumberOf(character)) return number;
    }
    return ParagraphEntry().style;
}

}  // namespace flt::imp
