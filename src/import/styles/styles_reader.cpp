/*
 * Reads the styles part into the style list through handlers that the XML engine calls for each
 * child element and at the end of some. Document defaults are applied to records straight away,
 * while the properties of a style are only recorded, since its base may come later in the part.
 * Each w:style adds a style to the list, and the handlers below it fill that one until it ends.
 * The list must be resolved afterwards before its records can be used.
 */
#include "import/styles/styles_reader.h"

#include "core/values/narrow.h"
#include "core/values/on_off.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

}  // namespace

CStylesReader::CStylesReader(xml::CSaxEngine& xml, CFontList& fonts, const CTheme& theme, CStyleList& styles)
    : m_xml(xml),
      m_theme(theme),
      m_styles(styles),
      m_runReader(xml, fonts),
      m_paragraphReader(xml),
      m_tableReader(xml) {}

void CStylesReader::OnStylesRoot() {
    // Under any other root no handler is pushed and no style is added; the import then treats the
    // part as one without styles.
    if (m_xml.WordElement() == Element::styles) m_xml.PushHandler(MakeHandler<&CStylesReader::OnStylesChild>(this));
}

// Latent styles and anything else are passed over.
void CStylesReader::OnStylesChild() {
    switch (m_xml.WordElement()) {
    case Element::docDefaults: m_xml.PushHandler(MakeHandler<&CStylesReader::OnDocDefaultsChild>(this)); break;
    case Element::style: BeginStyle(); break;
    default: break;
    }
}

// --- Document defaults, read as a paragraph's direct properties are.

void CStylesReader::OnDocDefaultsChild() {
    switch (m_xml.WordElement()) {
    case Element::pPrDefault:
        m_paragraph = FI_PARA_FORMAT{};
        m_xml.PushHandler(MakeHandler<&CStylesReader::OnParagraphDefaultChild>(this),
                          MakeHandler<&CStylesReader::EndParagraphDefault>(this));
        break;
    case Element::rPrDefault:
        // Starts from the run defaults already in the list, so the font table's face stays in the
        // slots that the part does not set.
        m_run = m_styles.DocumentRun();
        m_xml.PushHandler(MakeHandler<&CStylesReader::OnRunDefaultChild>(this),
                          MakeHandler<&CStylesReader::EndRunDefault>(this));
        break;
    default: break;
    }
}

void CStylesReader::OnParagraphDefaultChild() {
    if (m_xml.WordElement() == Element::pPr) m_paragraphReader.Open(m_paragraphApplier, {});
}

void CStylesReader::OnRunDefaultChild() {
    if (m_xml.WordElement() == Element::rPr) m_runReader.Open(m_runApplier, {});
}

// Both halves of the defaults are set together, so the run half is handed back as it stands.
// EndRunDefault does the same with the paragraph half.
void CStylesReader::EndParagraphDefault() { m_styles.SetDocumentDefaults(m_paragraph, m_styles.DocumentRun()); }

// The defaults name the theme's faces by slot; they become the faces themselves, so that a
// style naming a face of its own replaces them.
void CStylesReader::EndRunDefault() {
    for (size_t slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
        vocab::Theme& theme = m_run.themeFonts[slot];
        if (theme == vocab::Theme::unknown) continue;
        m_run.fonts[slot] = m_theme.FontIndex(theme);
        // A theme font wins over a named face, so a slot left set here would hide the face that a
        // style names.
        theme = vocab::Theme::unknown;
    }
    m_styles.SetDocumentDefaults(m_styles.DocumentParagraph(), m_run);
}

// --- Styles.

void CStylesReader::BeginStyle() {
    FI_STYLE& style = m_styles.Add();
    // The new style is the last one, so the count is its 1-based index: the third w:style gets 3.
    m_current = NarrowChecked<uint32_t>(m_styles.Count());
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        // An attribute that is present but cannot be read as on or off counts as on, here and for
        // the default mark.
        case Attribute::customStyle: style.custom = ParseOnOff(text).value_or(true); break;
        case Attribute::default_: style.markedDefault = ParseOnOff(text).value_or(true); break;
        case Attribute::styleId: style.id = text; break;
        // A value outside the list gives the unknown type, while a style without this attribute
        // stays a paragraph style. The type is settled before the children are read, which
        // IsTableStyle relies on.
        case Attribute::type: style.type = vocab::FindValue<vocab::StyleType>(text); break;
        default: break;
        }
    }
    m_xml.PushHandler(MakeHandler<&CStylesReader::OnStyleChild>(this), MakeHandler<&CStylesReader::OnStyleEnd>(this));
}

// A missing value reads as empty text. For a name, OnStyleEnd then puts the id in its place; for a
// base, BindBases takes it as none.
std::u16string_view CStylesReader::ValText() {
    return m_xml.FindWordAttribute(Attribute::val) ? m_xml.AttributeValue() : std::u16string_view{};
}

void CStylesReader::RecordParagraph(FI_PROPERTY_LIST& list) {
    // One recorder serves all the lists, so it is pointed at the right one before the reader is
    // opened on it.
    m_recorder.SetTarget(list);
    m_paragraphReader.Open(m_recorder, {});
}

void CStylesReader::RecordRun(FI_PROPERTY_LIST& list) {
    m_recorder.SetTarget(list);
    m_runReader.Open(m_recorder, {});
}

void CStylesReader::OnStyleChild() {
    FI_STYLE& style = Current();
    switch (m_xml.WordElement()) {
    case Element::name: style.name = ValText(); break;
    case Element::basedOn: style.basedOn = ValText(); break;
    case Element::next: style.next = ValText(); break;
    case Element::link: style.link = ValText(); break;
    case Element::pPr: RecordParagraph(style.paragraphList); break;
    case Element::rPr: RecordRun(style.runList); break;
    case Element::tblStylePr: BeginCondition(); break;
    default:
        // Elements other than the three property groups are passed over, so the result is not
        // needed.
        if (IsTableStyle()) ReadTablePart(TableStyle().whole);
        break;
    }
}

// Only table styles keep table properties: any other style would carry a record of some
// kilobytes as soon as it had one unknown child.
bool CStylesReader::IsTableStyle() { return Current().type == vocab::StyleType::table; }

// Made on first use, so that the whole-table part and all conditions of one style share a single
// record.
FI_TABLE_STYLE& CStylesReader::TableStyle() {
    FI_STYLE& style = Current();
    if (style.table == nullptr) style.table = std::make_shared<FI_TABLE_STYLE>();
    return *style.table;
}

// Opens the reader on the part it is given, so the table as a whole and each condition are read in
// the same way.
bool CStylesReader::ReadTablePart(FI_TABLE_STYLE_PART& part) {
    switch (m_xml.WordElement()) {
    case Element::tblPr: m_tableReader.OpenTableProperties(part.table); return true;
    case Element::trPr: m_tableReader.OpenRowProperties(part.row); return true;
    case Element::tcPr: m_tableReader.OpenCellProperties(part.cell); return true;
    default: return false;
    }
}

// A style that is not the document's own may be one the host knows by number. One without a
// name is listed by its id, as word processors show it, rather than as a blank.
void CStylesReader::OnStyleEnd() {
    FI_STYLE& style = Current();
    // This waits for nothing but the attributes, yet it must be done before Resolve, as
    // PickDefaults finds Normal and the default paragraph font by these numbers.
    if (!style.custom) style.builtIn = FindBuiltInStyle(style.id);
    if (style.name.empty()) style.name = style.id;
}

void CStylesReader::BeginCondition() {
    // Forgets the condition of the previous w:tblStylePr. When the type is missing or unknown, no
    // handler is pushed and the children are passed over, so nothing lands in another condition's
    // lists.
    m_condition.reset();
    if (!m_xml.FindWordAttribute(Attribute::type)) return;
    const auto type = vocab::FindValue<vocab::TblStyleOverrideType>(m_xml.AttributeValue());
    if (type == vocab::TblStyleOverrideType::unknown) return;
    m_condition = type;
    m_xml.PushHandler(MakeHandler<&CStylesReader::OnTblStylePrChild>(this));
}

void CStylesReader::OnTblStylePrChild() {
    // The condition is set here, because this handler is pushed only after a known type was
    // stored. Its value is also the place in the array.
    FI_STYLE_CONDITION& condition = Current().conditions[static_cast<size_t>(*m_condition)];
    switch (m_xml.WordElement()) {
    case Element::pPr: RecordParagraph(condition.paragraphList); break;
    case Element::rPr: RecordRun(condition.runList); break;
    default:
        // Paragraph and run lists are recorded for a style of any type, but table properties only
        // for a table style.
        if (IsTableStyle()) ReadTablePart(TableStyle().Condition(*m_condition));
        break;
    }
}

}  // namespace flt::imp
