#include "import/body/story_reader.h"

#include <algorithm>

#include "core/error.h"
#include "core/values/integers.h"
#include "import/formatting/group_values.h"
#include "import/formatting/host_values.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

constexpr size_t SYMBOL_HEX_DIGITS = 4;

// Characters that stand for elements of a run.
constexpr char16_t NO_BREAK_HYPHEN = u'-';
// A phonetic guide and its base text; names the vocabulary does not list.
constexpr std::u16string_view PHONETIC_GUIDE = u"ruby";
constexpr std::u16string_view PHONETIC_GUIDE_BASE = u"rubyBase";

}  // namespace

CStoryReader::CStoryReader(xml::CSaxEngine& xml, CStoryBuilder& builder, CFontList& fonts, const CTheme& theme,
                           CSectionList& sections, const FI_DOCUMENT_SETTINGS& settings, CDocData& document,
                           const CTableScans& tables, const STORY_FIELD_CONTEXT& fields,
                           const STORY_STYLE_CONTEXT& styles)
    : m_xml(xml),
      m_builder(builder),
      m_fonts(fonts),
      m_theme(theme),
      m_slots(fonts, theme),
      m_sections(sections),
      m_settings(settings),
      m_document(document),
      m_lists(styles.lists),
      m_runReader(xml, fonts),
      m_paragraphReader(xml, MakeHandler<&CStoryReader::EndNumPr>(this)),
      m_directions(xml),
      m_runLooks(builder, fonts, theme, CTheme::SystemWindowTextColor()),
      m_tables(xml, builder, tables, MakeHandler<&CStoryReader::OnBlockElement>(this),
               MakeHandler<&CStoryReader::WriteEmptyCellParagraph>(this),
               COLOR_CONTEXT{CTheme::SystemWindowTextColor(), &theme}, styles.styles),
      m_fields(CFieldImport::CCollaborators{xml, builder, m_keys, fields.package, fields.options, fields.locations}),
      m_bookmarks(
          CBookmarkImport::CCollaborators{xml, builder, m_keys, fields.options, document, fields.bookmarkNames}),
      m_controls(CContentControlImport::CCollaborators{xml, builder, m_keys, fields.options}),
      m_storyStyles(xml, fonts, m_tables, styles.lists, styles.styles,
                    CStoryStyles::CRecords{m_paragraphFormat, m_paragraphApplier, m_run, m_markRun}) {
    m_tables.SetContentControls(m_controls);
    builder.AddTextObserver(m_bookmarks);
}

void CStoryReader::BeginTextBox(uint32_t lastParagraph, StoryType outer, int32_t innerWidth, CDocData* frameData) {
    Begin(StoryType::textBox, lastParagraph, std::nullopt, frameData);
    m_place.BeginTextBox(outer, innerWidth);
}

void CStoryReader::Begin(StoryType type, uint32_t lastParagraph, std::optional<StoryKind> headerFooterKind,
                         CDocData* frameData) {
    m_place.Begin(type, headerFooterKind);
    m_lastParagraph = lastParagraph;
    m_sawRoot = m_sawBody = false;
    // The settings are read after this reader is made, before any story.
    m_defaultTabs.SetDefaultTabStops(static_cast<int32_t>(m_settings.defaultTabInterval));
    m_storyStyles.LoadParagraphStart();
    m_runDefault = m_run;
    m_paragraph = CParagraphState{};
    m_hostParagraph = DefaultHostParagraphFormat();
    m_directions.Clear();
    m_runLooks.Clear();
    m_slots.ResetStoryState();
    // Every header and footer numbers its lists from their start values.
    if (type == StoryType::headerFooter && m_lists != nullptr) m_lists->ResetStoryState();
    m_fields.BeginStory(*this);
    m_bookmarks.BeginStory(*this, type == StoryType::main, frameData);
    m_controls.BeginStory(*this);
}

// --- Root and body.

void CStoryReader::OnRoot() {
    const Element root = m_xml.WordElement();
    if (m_sawRoot) return;
    if (m_place.Type() == StoryType::textBox) {
        if (!IsTextBoxRoot(m_xml.CurrentElement(), m_xml.CurrentNamespace())) err::ThrowError(err::ERR_BAD_HOST_DATA);
    } else if (!IsStoryRoot(root, m_place.HeaderFooterKind())) {
        if (m_place.Type() == StoryType::main) err::ThrowError(err::ERR_BAD_PARAMETER);
        return;
    }
    m_sawRoot = true;
    if (m_place.Type() == StoryType::main) {
        m_xml.PushHandler(MakeHandler<&CStoryReader::OnDocumentChild>(this));
    } else {
        m_xml.PushHandler(MakeHandler<&CStoryReader::OnBodyChild>(this), MakeHandler<&CStoryReader::OnStoryEnd>(this));
    }
}

void CStoryReader::OnDocumentChild() {
    switch (m_xml.WordElement()) {
    case Element::body:
        if (m_sawBody) return;
        m_sawBody = true;
        m_xml.PushHandler(MakeHandler<&CStoryReader::OnBodyChild>(this), MakeHandler<&CStoryReader::OnStoryEnd>(this));
        break;
    case Element::background: ReadBackground(); break;
    default: break;
    }
}

// A page background shows its theme colour, else its own; one without either shows no colour,
// rather than the black of an automatic foreground. Word processors show it only when the settings
// ask for it, and the host would show it always: one that is not shown is not kept.
void CStoryReader::ReadBackground() {
    if (!m_settings.displayBackground) return;
    FI_SHADING background;
    CShadingSink sink(background);
    ReadShading(m_xml, sink);
    const Colorref color = WithThemeColors(background, &m_theme).color;
    m_document.SetPageColor(color != COLOR_AUTO ? color : HOST_COLOR_NO_PAGE_COLOR);
}

// The section properties of the body were read by the pre-scan; alternative chunks of other
// formats are not imported.
void CStoryReader::OnBodyChild() {
    switch (m_xml.WordElement()) {
    case Element::sectPr:
    case Element::altChunk: break;
    default: OnBlockElement(); break;
    }
}

void CStoryReader::OnBlockElement() {
    switch (m_xml.WordElement()) {
    case Element::p:
        BeginParagraph();
        m_xml.PushHandler(MakeHandler<&CStoryReader::OnParagraphChild>(this),
                          MakeHandler<&CStoryReader::OnParagraphEnd>(this));
        break;
    // A table in a text box stands in the box's text width, not the page's.
    case Element::tbl:
        m_tables.OnTblStart(m_place.Type() == StoryType::textBox ? m_place.TextBoxWidth()
                                                                 : Conversion().availableWidth);
        break;
    case Element::sdt: m_controls.BeginContentControl(ControlLevel::block); break;
    case Element::sdtPr: m_controls.OnSdtPr(); break;
    case Element::sdtContent:
    case Element::customXml: m_xml.PushTransparentHandler({}); break;
    default: OnMarkupElement(); break;
    }
}

// A tracked insertion and the target of a move are the document's text as it stands; the
// deletion and the source of a move are not.
void CStoryReader::OnMarkupElement() {
    switch (m_xml.WordElement()) {
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); break;
    case Element::bookmarkStart:
        m_bookmarks.OnRangeMarker();
        if (!m_paragraph.runStarted && m_paragraph.ownMarkProperties) m_paragraph.startMarkerTakesMark = true;
        break;
    default: m_bookmarks.OnRangeMarker(); break;
    }
}

// --- Paragraph content.

void CStoryReader::BeginParagraph() {
    m_paragraph = CParagraphState{};
    m_paragraph.ordinal = m_xml.ElementCount();
    m_storyStyles.LoadParagraphStart();
    ResetFontSlot();
}

void CStoryReader::OnParagraphChild() {
    if (m_xml.WordElement() == Element::pPr) {
        m_paragraphReader.Open(m_paragraphApplier, MakeHandler<&CStoryReader::ApplyParagraphProperties>(this),
                               MakeHandler<&CStoryReader::OnParagraphPropertyOther>(this));
        return;
    }
    ApplyParagraphProperties();
    OnInlineElement();
}

// The children of w:pPr that are no property of the paragraph record.
void CStoryReader::OnParagraphPropertyOther() {
    switch (m_xml.WordElement()) {
    case Element::pStyle: m_storyStyles.OnPStyle(); break;
    case Element::rPr:
        m_markRun = m_run;
        m_paragraph.ownMarkProperties = true;
        m_runReader.Open(m_markApplier, {}, m_storyStyles.MarkPropertyOtherHandler());
        break;
    case Element::sectPr:
        // The last section is the body's own; a break inside it would end the story early. The
        // pre-scan passed over a cell's, as this pass does.
        if (m_place.Type() == StoryType::main && !m_tables.IsInTable() && !m_sections.CurrentIsLast())
            m_paragraph.sectionBreak = true;
        break;
    default: break;
    }
}

void CStoryReader::OnInlineElement() {
    switch (m_xml.WordElement()) {
    case Element::hyperlink: m_fields.OnHyperlink(); break;
    case Element::fldSimple: m_fields.OnFldSimple(); break;
    case Element::subDoc: break;
    default: OnRunLevelElement(); break;
    }
}

void CStoryReader::OnRunLevelElement() {
    switch (m_xml.WordElement()) {
    case Element::r: BeginRun(); break;
    case Element::sdt: m_controls.BeginContentControl(ControlLevel::run); break;
    case Element::sdtPr: m_controls.OnSdtPr(); break;
    case Element::sdtContent:
    case Element::smartTag:
    case Element::customXml: m_xml.PushTransparentHandler({}); break;
    case Element::dir: BeginBidi(false); break;
    case Element::bdo: BeginBidi(true); break;
    default: OnMarkupElement(); break;
    }
}

// Text in another direction: marks around it that the host understands.
void CStoryReader::BeginBidi(bool override) {
    m_directions.Open(override);
    m_xml.PushTransparentHandler(MakeHandler<&CStoryReader::OnBidiEnd>(this));
}

void CStoryReader::OnBidiEnd() {
    const std::optional<char16_t> closing = m_directions.Close();
    if (!closing || m_builder.IsTerminated()) return;
    m_builder.AppendChar(*closing);
    FlushCharacterFormat(false);
}

// --- Runs.

void CStoryReader::BeginRun() {
    m_paragraph.runStarted = true;
    m_paragraph.startMarkerTakesMark = false;
    m_run = m_runDefault;
    m_xml.PushHandler(MakeHandler<&CStoryReader::OnRunChild>(this), MakeHandler<&CStoryReader::OnRunEnd>(this));
}

// A run's own properties end with it: what follows in the paragraph, outside any run, is read
// with the paragraph's run default again.
void CStoryReader::OnRunEnd() { m_run = m_runDefault; }

void CStoryReader::OnRunChild() {
    switch (m_xml.WordElement()) {
    case Element::rPr:
        m_runReader.Open(m_runApplier, MakeHandler<&CStoryReader::ResetFontSlot>(this),
                         m_storyStyles.RunPropertyOtherHandler());
        break;
    case Element::instrText:
        if (m_fields.OnInstrText()) break;
        [[fallthrough]];  // outside an instruction it is run text
    case Element::t:
        if (!IsTextVisible()) break;
        m_xml.SetTextSink(xml::MakeTextSink<&CStoryReader::InsertText>(this));
        m_xml.PushEndHandler(MakeHandler<&CStoryReader::CloseTextElement>(this));
        break;
    case Element::fldChar: m_fields.OnFldChar(); break;
    case Element::pgNum: m_fields.OnPgNum(); break;
    case Element::tab: InsertChar(HOST_TAB); break;
    case Element::cr: InsertChar(HOST_LINE_BREAK); break;
    case Element::br: ReadBreak(); break;
    case Element::noBreakHyphen: InsertChar(NO_BREAK_HYPHEN); break;
    case Element::softHyphen: InsertChar(HOST_SOFT_HYPHEN); break;
    case Element::sym: ReadSymbol(); break;
    // Hidden text shows no drawing: one in a hidden run, an instruction or a hidden result is
    // passed over.
    case Element::drawing:
        if (m_shapes != nullptr && IsTextVisible()) m_shapes->OnDrawing();
        break;
    case Element::pict:  // VML is of the Transitional vocabulary alone
        if (m_shapes != nullptr && m_xml.CurrentNamespace() == vocab::Namespace::w && IsTextVisible())
            m_shapes->BeginPict();
        break;
    case Element::object:
        if (m_shapes != nullptr && IsTextVisible()) m_shapes->BeginObject();
        break;
    default:
        if (IsWordElementNamed(PHONETIC_GUIDE))
            m_xml.PushHandler(MakeHandler<&CStoryReader::OnPhoneticGuideChild>(this));
        break;
    }
}

// The base text is shown as the document's text; the guide set above it has no place in the
// host and goes with the guide's properties.
void CStoryReader::OnPhoneticGuideChild() {
    if (IsWordElementNamed(PHONETIC_GUIDE_BASE)) m_xml.PushHandler(MakeHandler<&CStoryReader::OnRunLevelElement>(this));
}

bool CStoryReader::IsWordElementNamed(std::u16string_view local) const {
    return xml::IsWordNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentLocalName() == local;
}

// A Choice requiring VML stands in a run for a w:pict, and is shown as one.
void CStoryReader::OnVmlChoiceChild() {
    if (m_shapes != nullptr && IsTextVisible()) m_shapes->VmlChoiceHandler()();
}

void CStoryReader::CloseTextElement() { m_xml.SetTextSink({}); }

// A break of an unknown type inserts nothing.
void CStoryReader::ReadBreak() {
    vocab::BrType type = vocab::BrType::textWrapping;
    if (m_xml.FindAttribute(Attribute::type)) type = vocab::FindValue<vocab::BrType>(m_xml.AttributeValue());
    switch (type) {
    case vocab::BrType::textWrapping: InsertChar(HOST_LINE_BREAK); break;
    case vocab::BrType::page: InsertChar(HOST_PAGE_BREAK); break;
    case vocab::BrType::column: InsertChar(HOST_COLUMN_BREAK); break;
    default: break;
    }
}

// A symbol needs both its code and its face.
void CStoryReader::ReadSymbol() {
    std::optional<uint32_t> code;
    std::u16string_view face;
    while (m_xml.NextAttribute()) {
        if (m_xml.WordAttribute() == Attribute::char_) {
            const std::u16string_view digits = m_xml.AttributeValue();
            code = ParseHexDigits(digits, std::min(digits.size(), SYMBOL_HEX_DIGITS));
        } else if (m_xml.WordAttribute() == Attribute::font) {
            face = m_xml.AttributeValue();
        }
    }
    if (!code || *code == 0 || face.empty()) return;
    InsertSymbolChar(static_cast<char16_t>(*code), m_fonts.AddFontEntry(face) - 1);  // 1-based
}

void CStoryReader::OnStoryEnd() {
    m_bookmarks.EmitBookmarks();
    m_fields.EndStory();
    if (!m_builder.IsTerminated()) TerminateAtStoryEnd();
    if (m_place.Type() == StoryType::main) m_sections.EndMainStory(m_builder.TextLength());
}

}  // namespace flt::imp
