#include "export/story/story_writer.h"

#include <algorithm>

#include "core/error.h"
#include "core/text/utf.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/paragraph_properties.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

constexpr char16_t FIRST_PRINTABLE = 32;
constexpr char16_t FIRST_BIDI_EMBEDDING = 0x202A;  // embedding and override marks: the host's own
constexpr char16_t LAST_BIDI_EMBEDDING = 0x202E;

// The last position of a run; one before its start for an empty run.
uint32_t RunEnd(const FH_RUN_FIXED& run) { return uint32_t{run.start} + run.length - 1; }

// The section number with which the block at `offset` begins, if it has section ranges.
std::optional<uint16_t> FirstSectionOf(std::span<const uint8_t> bytes, size_t offset) {
    CHostReader peek(bytes, err::ERR_BAD_HOST_DATA);
    peek.Seek(offset);
    const TextBlockLayout layout = LayOutTextBlock(peek);
    const HostArea& ranges = layout.Section(SECTION_SECTION_RANGES);
    if (!layout.Has(SECTION_SECTION_RANGES) || ranges.count == 0) return std::nullopt;
    return peek.At<FH_SECTION_RANGE>(ranges.records).sectionFormat;
}

}  // namespace

void CStoryWriter::WriteStory(CXmlNode& container, std::span<const uint8_t> bytes, size_t first, uint32_t blocks,
                              CSectionMarks* sections, int32_t textWidth) {
    if (blocks == 0) err::ThrowError(err::ERR_GENERIC);
    m_container = &container;
    m_sections = sections;
    m_textWidth = textWidth;
    m_text.reserve(UINT16_MAX);
    if (!m_nested) m_lists.ResetCounters();
    m_controls.StartStory();
    m_pageFrameDue = sections != nullptr;
    m_count = 0;
    LoadMarkers(sections != nullptr);
    CTextBlockCursor cursor;
    m_cursor = &cursor;
    // The string list names list label texts and bullet fonts.
    cursor.Start(bytes, first, blocks, StringListLoad::load);
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& block = cursor.Current();
        const bool moreBlocks = cursor.MoreBlocksFollow();
        if (m_sections != nullptr) {
            m_sections->StartBlock(block, moreBlocks ? FirstSectionOf(bytes, block.NextBlock()) : std::nullopt);
        }
        WriteBlock(block, moreBlocks);
    }
    WriteMarkersBefore(container, UINT64_MAX);
    m_markers.Clear();
    m_marker.reset();
    if (m_sections != nullptr) m_sections->WriteLast(container);
    m_container = nullptr;
    m_cursor = nullptr;
}

// A frame keeps its range bookmarks in its own document data, named from that record's strings.
void CStoryWriter::WriteNestedStory(CXmlNode& container, std::span<const uint8_t> document, size_t firstBlock,
                                    uint32_t blocks, std::span<const uint8_t> docData, int32_t textWidth,
                                    CObjectWriter& objects) {
    const std::optional<DocDataLayout> layout = LayOutDocData(docData);
    CHostStringList names;
    if (layout && layout->bookmarkCount != 0) names.Read(layout->strings, layout->header.stringCount, err::ERR_GENERIC);
    CStoryWriter nested(m_styles, m_runs, m_lists, StoryBookmarks{&layout, &names, m_bookmarks.naming}, m_location,
                        &objects);
    nested.m_nested = true;
    nested.WriteStory(container, document, firstBlock, blocks, nullptr, textWidth);
}

void CStoryWriter::LoadMarkers(bool mainStory) {
    if ((mainStory || m_nested) && m_bookmarks.docData != nullptr && m_bookmarks.names != nullptr) {
        m_marker = m_markers.LoadFromTextBlock(*m_bookmarks.docData, *m_bookmarks.names, m_bookmarks.naming);
    } else {
        m_markers.Clear();
        m_marker.reset();
    }
}

void CStoryWriter::WriteMarkersBefore(CXmlNode& container, uint64_t limit) {
    if (!m_marker || m_marker->position >= limit) return;
    if (CXmlNode* run = WriteText(container)) run->Close();
    while (m_marker && m_marker->position < limit) {
        m_fields.WriteMarker(container, *m_marker);
        m_marker = m_markers.Next();
    }
}

bool CStoryWriter::FieldGoesOn() const {
    return m_cursor != nullptr && m_cursor->MoreBlocksFollow() && m_cursor->NextBlockContinuesKey(m_fields.OpenKey());
}

void CStoryWriter::WriteBlock(const CTextBlockView& block, bool moreBlocks) {
    m_position = 1;
    m_run = RunCursor{};
    m_look = LookOf(block, std::nullopt);
    if (m_markers.IsEmpty()) m_marker = m_markers.Build(block.Bookmarks(), block.Strings(), m_bookmarks.naming);
    m_fields.StartBlock(block);
    if (m_objects != nullptr) m_objects->StartBlock(block.EnclosingBytes().data() + block.Start());
    WriteMarkersBefore(*m_container, uint64_t{m_count} + 1);
    size_t paragraphs = block.Counts().paraEntryCount;
    // A block that others follow closes with an entry on its terminator alone; the paragraph goes
    // on in the next block. An entry that holds text is written all the same.
    const uint32_t terminator = block.TextLength() + 1;
    if (moreBlocks && block.ParaEntry(paragraphs - 1).start == terminator) --paragraphs;
    if (m_sections != nullptr) {
        m_sections->SectionEnds(m_sectionEnds);
    } else {
        m_sectionEnds.clear();
    }
    m_tables.StartBlock(block, paragraphs == 0 ? 0 : block.ParaEntry(paragraphs - 1).end, m_sectionEnds);
    m_controls.StartBlock(block, m_tables.Tables(), [this](uint16_t key) {
        return m_cursor != nullptr && m_cursor->MoreBlocksFollow() && m_cursor->NextBlockContinuesKey(key);
    });
    m_container = &m_controls.CloseCarriedOver(*m_container);
    for (size_t i = 0; i < paragraphs; ++i) WriteParagraph(block, i, i + 1 == paragraphs);
    // Every table ends by the last paragraph, so none is left open into the next block.
    if (m_tables.InTable()) err::ThrowError(err::ERR_GENERIC);
    m_container = &m_controls.CloseBlockBy(*m_container, UINT32_MAX, 0);  // unless it goes on
    WriteMarkersBefore(*m_container, uint64_t{m_count} + 1);
}

// Inside a table the section stays the one the table began in: a section that ends in a cell is
// written once the table (or the piece of it that the section ends in) has ended.
void CStoryWriter::WriteParagraph(const CTextBlockView& block, size_t index, bool lastOfBlock) {
    if (m_sections != nullptr && !m_tables.InTable()) m_sections->ReachPosition(m_position);
    const FH_PARA_ENTRY_FIXED entry = block.ParaEntry(index);
    m_paragraphStyle = m_styles.ByHostNumber(block.ParaEntryTail(index).style);
    if (m_paragraphStyle != nullptr && m_paragraphStyle->kind != STYLE_PARAGRAPH) m_paragraphStyle = nullptr;
    const FH_PARA_FORMAT format = CParagraphPropertiesWriter::Normalize(block.ParaFormat(entry.paraFormat - 1U));
    const uint32_t end = entry.end;

    // The label looks like the run at the paragraph's start; pieces after a table have none.
    m_list = m_lists.NumberParagraph({format, LookOf(block, RunAt(block, m_position)), block.Strings(), {}});
    FH_PARA_FORMAT pieceFormat = format;
    do {
        // A control around a table opens before it, one in its first cell after it.
        m_container = &m_controls.OpenBlockAt(*m_container, m_position, m_tables.OpenDepth());
        if (m_tables.NextTableStart() == m_position) {
            m_container = &m_tables.OpenTablesAt(*m_container, m_position);
            m_container = &m_controls.OpenBlockAt(*m_container, m_position, m_tables.OpenDepth());
        }
        const PieceEnd piece = NextPieceEnd(block, end);
        WritePiece(block, pieceFormat, end, piece, lastOfBlock);
        // A list paragraph's text after a table that cuts it has no label to hang from.
        const bool cutBeforeTable = !piece.cellEnds && piece.resume <= end;
        if (cutBeforeTable && format.listKind > LIST_NONE && pieceFormat.firstIndent < 0) pieceFormat.firstIndent = 0;
        // The page breaks before the paragraph's text, not again before each of its pieces.
        pieceFormat.flags = static_cast<uint16_t>(pieceFormat.flags & ~PARA_PAGE_BREAK_BEFORE);
        const uint32_t last = piece.resume - 1;
        m_container = &m_controls.CloseBlockBy(*m_container, last, m_tables.OpenDepth());
        if (piece.cellEnds) {
            m_container = &m_controls.CloseBeforeCellEnd(*m_container, m_tables.OpenDepth());
            m_container = &m_tables.AdvanceTableCell(last);
            m_container = &m_controls.CloseBlockBy(*m_container, last, m_tables.OpenDepth());
            // A piece of a table cut at a section's end may close before its paragraph does.
            if (m_sections != nullptr && !m_tables.InTable()) WriteSectionEnds(block, format, last);
        }
        m_list.reset();
    } while (m_position <= end);

    // A w:sectPr cannot stand in a cell.
    if (m_sections != nullptr && !m_tables.InTable()) WriteSectionEnds(block, format, end);
    WriteMarkersBefore(*m_container, uint64_t{m_count} + 1);
}

// The piece ends at the paragraph mark, at the current cell's end, or before the next table's
// start; a line break just before that start goes with the cut.
CStoryWriter::PieceEnd CStoryWriter::NextPieceEnd(const CTextBlockView& block, uint32_t end) const {
    PieceEnd piece{end, end + 1, false};
    if (m_tables.InTable() && m_tables.CellEnd() <= end) {
        const uint32_t cellEnd = m_tables.CellEnd();
        piece = cellEnd == end ? PieceEnd{end, end + 1, true} : PieceEnd{cellEnd + 1, cellEnd + 1, true};
    }
    const std::optional<uint32_t> table = m_tables.NextTableStart();
    if (table && *table > m_position && *table < piece.resume) {
        piece = PieceEnd{*table, *table, false};
        if (block.Text()[*table - 2] == HOST_LINE_BREAK) piece.stop = *table - 1;
    }
    return piece;
}

// Past the page and column breaks that open the piece: they go before the drawings anchored in
// the paragraph, which stand on the page or in the column the breaks begin.
uint32_t CStoryWriter::OpeningBreaksEnd(const CTextBlockView& block, uint32_t stop) const {
    uint32_t end = m_position;
    while (end < stop && end <= block.TextLength() &&
           (block.Text()[end - 1] == HOST_PAGE_BREAK || block.Text()[end - 1] == HOST_COLUMN_BREAK)) {
        ++end;
    }
    return end;
}

void CStoryWriter::WritePiece(const CTextBlockView& block, const FH_PARA_FORMAT& format, uint32_t end,
                              const PieceEnd& piece, bool lastOfBlock) {
    CXmlNode* paragraph = m_container->AddChild(Element::p);
    WriteParagraphProperties(*paragraph, block, format, m_paragraphStyle, end);
    const bool lastPiece = piece.stop == end;
    if (m_pageFrameDue && m_objects != nullptr) m_objects->WriteFrameTextBox(*paragraph);
    m_pageFrameDue = false;
    WriteCharacters(*paragraph, block, OpeningBreaksEnd(block, piece.stop));
    if (m_objects != nullptr) m_objects->WriteAnchored(*paragraph, end, lastOfBlock && lastPiece);
    WriteCharacters(*paragraph, block, piece.stop);
    m_controls.CloseRunControl();
    if (lastPiece) AdvanceRun(*paragraph, block, end);  // the mark's run
    // Positions passed over (the mark, a line break cut before a table) are characters too.
    const uint32_t counted = std::min<uint32_t>(piece.resume, block.TextLength() + 1);
    if (counted > piece.stop) m_count += counted - piece.stop;
    WriteMarkersBefore(*paragraph, m_count);
    if (CXmlNode* run = WriteText(*paragraph)) run->Close();
    if (lastOfBlock && lastPiece && m_fields.IsOpen() && !FieldGoesOn()) m_fields.CloseFieldsAt(*paragraph);
    paragraph->Close();
    m_position = piece.resume;
}

void CStoryWriter::WriteParagraphProperties(CXmlNode& paragraph, const CTextBlockView& block,
                                            const FH_PARA_FORMAT& format, const ExportStyle* style, uint32_t end) {
    CXmlNode* pPr = paragraph.AddChild(Element::pPr);
    FillParagraphProperties(*pPr, block, format, style, end, m_list);
    pPr->Close();
}

// Without a style every property is written: a document whose style sheet was lost keeps its
// look and its text.
void CStoryWriter::FillParagraphProperties(CXmlNode& pPr, const CTextBlockView& block, const FH_PARA_FORMAT& format,
                                           const ExportStyle* style, uint32_t end, std::optional<ListNumber> list) {
    if (style != nullptr) AddValElement(pPr, Element::pStyle, style->id).Close();
    ParagraphSetting setting;
    setting.inCell = m_tables.InTable();
    setting.rightEdge = setting.inCell ? m_tables.CellTextWidth() : TextWidth();
    setting.list = list;
    CParagraphPropertiesWriter::Write(pPr, format, style != nullptr ? &style->paraFormat : nullptr, setting);
    // The paragraph mark looks like the run it falls into.
    CXmlNode* mark = pPr.AddChild(Element::rPr);
    m_runs.WriteRunProperties(*mark, LookOf(block, RunAt(block, end)), style != nullptr ? &style->look : nullptr,
                              RunTarget::run);
    if (CXmlNode* kept = mark->DropIfEmpty()) kept->Close();
}

// Sections that begin and end within one table row have no paragraph of their own outside the
// table: each gets an empty one after the cut, so that none of their properties is lost.
void CStoryWriter::WriteSectionEnds(const CTextBlockView& block, const FH_PARA_FORMAT& format, uint32_t end) {
    while (m_sections->EndsBefore(end)) {
        WriteSectionBreak(block, format, m_paragraphStyle, end);
        if (!m_sections->ReachNextWithin(end)) return;
    }
}

// A further paragraph carries the w:sectPr of the section that ends here; it shows no label, and
// it breaks no page, which would start the next section on one of its own.
void CStoryWriter::WriteSectionBreak(const CTextBlockView& block, const FH_PARA_FORMAT& format,
                                     const ExportStyle* style, uint32_t end) {
    CXmlNode* paragraph = m_container->AddChild(Element::p);
    CXmlNode* pPr = paragraph->AddChild(Element::pPr);
    FH_PARA_FORMAT closing = format;
    closing.flags = static_cast<uint16_t>(closing.flags & ~PARA_PAGE_BREAK_BEFORE);
    FillParagraphProperties(*pPr, block, closing, style, end, std::nullopt);
    m_sections->WriteCurrent(*pPr);
    paragraph->Close();
}

void CStoryWriter::WriteCharacters(CXmlNode& paragraph, const CTextBlockView& block, uint32_t stop) {
    while (m_position < stop) {
        CXmlNode& into = m_controls.RunContainer(paragraph, m_position);  // the paragraph or a control in it
        AdvanceRun(into, block, m_position);
        const char16_t unit = block.Text()[m_position - 1];
        if (m_position <= block.TextLength()) ++m_count;  // the terminator is no character
        ++m_position;
        WriteMarkersBefore(into, m_count);
        if (m_fields.SuppressesResult()) {
            // The object of a character not written is passed over, so that later ones keep theirs.
            if (unit == HOST_OBJECT_CHARACTER && m_objects != nullptr) m_objects->SkipObject();
            continue;
        }
        WriteCharacter(into, block, unit, stop);
    }
}

void CStoryWriter::WriteCharacter(CXmlNode& paragraph, const CTextBlockView& block, char16_t unit, uint32_t stop) {
    switch (unit) {
    case HOST_OBJECT_CHARACTER:
        if (CXmlNode* run = WriteText(paragraph)) run->Close();
        if (m_objects != nullptr) m_objects->WriteInline(paragraph, *this);
        return;
    case HOST_TAB: m_text += unit; return;
    case HOST_LINE_BREAK: WriteBreak(paragraph, Element::br, vocab::NameOf(vocab::BrType::textWrapping)); return;
    case HOST_PAGE_BREAK: WriteBreak(paragraph, Element::br, vocab::NameOf(vocab::BrType::page)); return;
    case HOST_COLUMN_BREAK: WriteBreak(paragraph, Element::br, vocab::NameOf(vocab::BrType::column)); return;
    case HOST_SOFT_HYPHEN_ALTERNATE:
    case HOST_SOFT_HYPHEN: WriteBreak(paragraph, Element::softHyphen, {}); return;
    default: break;
    }
    if (unit < FIRST_PRINTABLE || (unit >= FIRST_BIDI_EMBEDDING && unit <= LAST_BIDI_EMBEDDING)) return;
    if (IsLowSurrogate(unit)) return;  // alone
    if (IsHighSurrogate(unit)) {
        // A pair is written whole with the run of its first half; the paragraph mark is no half.
        if (m_position >= stop || !IsLowSurrogate(block.Text()[m_position - 1])) return;
        m_text += unit;
        m_text += block.Text()[m_position - 1];
        ++m_position;
        ++m_count;
        return;
    }
    m_text += unit;
}

// Empty runs (bookmarks, page fields, check boxes) are taken one after another before the
// character is read, each opening and closing its field, so that the character goes with its
// own run.
void CStoryWriter::AdvanceRun(CXmlNode& paragraph, const CTextBlockView& block, uint32_t position) {
    const size_t runs = block.Counts().runCount;
    while (position > m_run.end && m_run.next < runs) {
        if (CXmlNode* run = WriteText(paragraph)) run->Close();
        m_run.current = m_run.next++;
        const FH_RUN_FIXED record = block.Run(*m_run.current);
        m_run.end = RunEnd(record);
        m_look = LookOf(block, m_run.current);
        m_fields.ChangeKey(paragraph, record.key, record.keyKind);
    }
}

std::optional<size_t> CStoryWriter::RunAt(const CTextBlockView& block, uint32_t position) const {
    const size_t runs = block.Counts().runCount;
    RunCursor probe = m_run;
    while (position > probe.end && probe.next < runs) {
        probe.current = probe.next++;
        probe.end = RunEnd(block.Run(*probe.current));
    }
    return probe.current;
}

RunLook CStoryWriter::LookOf(const CTextBlockView& block, std::optional<size_t> run) const {
    const FH_RUN_FIXED record = block.Run(run.value_or(0));
    const FH_RUN_TAIL tail = block.RunTail(run.value_or(0));
    RunLook look;
    look.format = block.CharFormat(record.charFormat - 1U);
    look.textColor = record.color;
    look.background = record.background;
    look.baseline = record.baseline;
    look.noProof = tail.noProof != 0;
    look.language = tail.language;
    return look;
}

CXmlNode* CStoryWriter::StartRun(CXmlNode& paragraph) {
    CXmlNode* run = paragraph.AddChild(Element::r);
    CXmlNode* rPr = run->AddChild(Element::rPr);
    m_runs.WriteRunProperties(*rPr, m_look, m_paragraphStyle != nullptr ? &m_paragraphStyle->look : nullptr,
                              RunTarget::run);
    if (CXmlNode* kept = rPr->DropIfEmpty()) kept->Close();
    return run;
}

void CStoryWriter::FlushBufferedText(CXmlNode& container) {
    if (CXmlNode* run = WriteText(container)) run->Close();
}

void CStoryWriter::EndTextBeforeControl(CXmlNode& paragraph) {
    FlushBufferedText(paragraph);
    m_fields.ChangeKey(paragraph, 0, 0);
}

CXmlNode* CStoryWriter::WriteText(CXmlNode& paragraph) {
    if (m_text.empty()) return nullptr;
    CXmlNode* run = StartRun(paragraph);
    CXmlNode* text = run->AddChild(Element::t);
    text->SetAttributeNs(Attribute::space, Namespace::xml, u"preserve");
    text->SetText(m_text);
    text->Close();
    m_text.clear();
    return run;
}

void CStoryWriter::WriteBreak(CXmlNode& paragraph, Element element, std::u16string_view type) {
    CXmlNode* run = WriteText(paragraph);
    if (run == nullptr) run = StartRun(paragraph);
    CXmlNode* mark = run->AddChild(element);
    if (!type.empty()) SetW(*mark, Attribute::type, type);
    mark->Close();
    run->Close();
}

int32_t CStoryWriter::TextWidth() const {
    return m_sections != nullptr ? m_sections->Current().TextWidth() : m_textWidth;
}

}  // namespace flt::exp
