// The text of a story as it enters the builder: characters, runs and paragraph marks.
#include <array>
#include <string>

#include "core/text/charset.h"
#include "core/text/utf.h"
#include "core/values/narrow.h"
#include "import/body/story_reader.h"
#include "import/fields/field_instruction.h"
#include "import/fonts/symbol_chars.h"
#include "platform/text.h"

namespace flt::imp {
namespace {

constexpr char16_t OBJECT_CHARACTER = HOST_OBJECT_CHARACTER;
constexpr size_t TEXT_CHUNK = 256;
constexpr char16_t FIRST_NON_ASCII = 0x80;

// Characters that mean something else in host text than in the document.
constexpr bool IsDropped(char16_t unit) {
    return unit == HOST_STORY_TERMINATOR || unit == OBJECT_CHARACTER || unit == HOST_PARAGRAPH_MARK;
}

}  // namespace

// --- Characters.

// Units are appended in chunks; surrogate pairs stay together (the reader keeps a pair whole
// across its pieces of character data, and only the high half is classified) and a lone half is
// dropped. The host keeps one face and charset per run, so the text is cut where they change.
void CStoryReader::InsertText(std::u16string_view text) {
    if (!IsTextVisible() || m_builder.IsTerminated()) return;
    InsertPendingBidiMarks();
    const FI_RUN_FONTS fonts = RunFontsOf(m_run);
    std::array<char16_t, TEXT_CHUNK> chunk{};
    size_t used = 0;
    const auto append = [&](char16_t unit) {
        if (used == chunk.size()) {
            m_builder.AppendText(std::u16string_view(chunk.data(), used));
            used = 0;
        }
        chunk[used++] = unit;
    };
    // Within one text the fonts and context stay put until a run ends, so after an ASCII unit
    // that ended none, the classifier would answer nothing for the next ASCII unit either.
    bool asciiSettled = false;
    const auto classify = [&](char16_t unit) {
        const bool ascii = unit < FIRST_NON_ASCII;
        if (ascii && asciiSettled) return;
        const std::optional<FI_FONT_SLOT_STATE> ended = m_slots.ClassifyUnit(unit, fonts);
        asciiSettled = ascii && !ended;
        if (!ended) return;
        m_builder.AppendText(std::u16string_view(chunk.data(), used));
        used = 0;
        FlushRunIn(*ended, false);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsDropped(unit) || IsLowSurrogate(unit)) continue;
        if (IsHighSurrogate(unit)) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) continue;
            classify(unit);
            append(unit);
            append(text[++i]);
            continue;
        }
        classify(unit);
        append(m_run.caps ? platform::ToUpperUnit(unit) : unit);
    }
    m_builder.AppendText(std::u16string_view(chunk.data(), used));
    FlushCharacterFormat(false);
}

void CStoryReader::InsertChar(char16_t unit) { InsertText(std::u16string_view(&unit, 1)); }

// The opening marks of the directions that the shown text stands in, outermost first.
void CStoryReader::InsertPendingBidiMarks() {
    if (m_directions.IsEmpty() || m_builder.IsTerminated() || !IsTextVisible()) return;
    const std::u16string marks = m_directions.TakePending();
    if (!marks.empty()) InsertText(marks);
}

// The face follows the run's properties before any character of it does: where they change,
// where a paragraph starts and at its mark, which is set in the face of its own properties.
void CStoryReader::ResetFontSlot() {
    if (const std::optional<FI_FONT_SLOT_STATE> ended = m_slots.ClassifyUnit(OBJECT_CHARACTER, RunFontsOf(m_run))) {
        FlushRunIn(*ended, false);
    }
}

// A symbol is set in its own face, whatever the run's fonts are.
void CStoryReader::InsertSymbolChar(char16_t code, int32_t font, std::optional<int32_t> halfPoints) {
    const FI_CHAR_FORMAT saved = m_run;
    m_run.fonts.fill(font);
    if (halfPoints) m_run.size = m_run.sizeCs = *halfPoints;
    m_run.themeFonts.fill(vocab::Theme::unknown);
    const bool symbolFace = m_fonts.Entry(font).host.charset == CHARSET_SYMBOL;
    InsertChar(MapSymbolChar(code, symbolFace ? FaceCharset::symbol : FaceCharset::other));
    m_run = saved;
}

// The text since the last flush becomes a run, or lengthens the last one when its look is the
// same. A story's final flush makes a run even of no text, so that a story always has one.
void CStoryReader::FlushCharacterFormat(bool final) { FlushRunIn(m_slots.Current(), final); }

void CStoryReader::FlushRunIn(const FI_FONT_SLOT_STATE& state, bool final) {
    if (m_builder.IsTerminated()) return;
    if (!m_builder.HasTextSinceFlush() && !(final && m_builder.Runs().empty())) return;
    m_builder.AddRun(KeyedLook(state));
    m_slots.EndRunIn(state);
}

// While a field, hyperlink or marker is written, its runs carry its key.
RunLook CStoryReader::KeyedLook(const FI_FONT_SLOT_STATE& state) {
    RunLook look = LookIn(state);
    if (const std::optional<PENDING_KEY>& pending = m_keys.Pending()) {
        look.key = pending->key;
        look.keyState = pending->state;
        look.keyKind = static_cast<uint8_t>(pending->kind);
    }
    return look;
}

void CStoryReader::FlushKeyedRun() {
    if (m_builder.IsTerminated()) return;
    m_builder.AddRun(KeyedLook(m_slots.Current()));
}

// A symbol without a face of its own is set in the run's.
void CStoryReader::InsertSymbol(char16_t code, std::u16string_view face, std::optional<int32_t> halfPoints) {
    if (!IsTextVisible()) return;
    const int32_t font = face.empty() ? m_run.fonts[0] : m_fonts.AddFontEntry(face) - 1;  // 1-based
    InsertSymbolChar(code, font, halfPoints);
}

// The section's page-number format as a number-format id of the \* switch.
std::optional<IFieldStory::PAGE_NUMBERING> CStoryReader::PageNumbering() const {
    if (m_sections.IsEmpty()) return std::nullopt;
    const FI_SECTION& section = m_sections.Current();
    PAGE_NUMBERING numbering;
    numbering.start = section.pageNumberStart;
    switch (section.pageNumberFormat) {
    case vocab::NumberFormat::upperRoman: numbering.format = NUMBER_FORMAT_UPPER_ROMAN; break;
    case vocab::NumberFormat::lowerRoman: numbering.format = NUMBER_FORMAT_LOWER_ROMAN; break;
    case vocab::NumberFormat::upperLetter: numbering.format = NUMBER_FORMAT_UPPER_LETTER; break;
    case vocab::NumberFormat::lowerLetter: numbering.format = NUMBER_FORMAT_LOWER_LETTER; break;
    default: numbering.format = NUMBER_FORMAT_ARABIC; break;
    }
    return numbering;
}

const RunLook& CStoryReader::LookIn(const FI_FONT_SLOT_STATE& state) {
    return m_runLooks.LookIn(m_run, state, m_storyStyles.RunStyleNumber());
}

// The paragraph's host format was made at its first content; the alignment changes in place.
void CStoryReader::AlignPageNumberFrame() {
    if (AddedText()) return;
    const std::optional<uint16_t> alignment = PageNumberFrameAlignment(m_paragraphFormat.frame);
    if (!alignment) return;
    const auto others = static_cast<uint16_t>(m_hostParagraph.flags & ~(PARA_ALIGN_MASK | PARA_JUSTIFY_KASHIDA));
    m_hostParagraph.flags = static_cast<uint16_t>(others | *alignment);
}

// --- Paragraphs.

CParagraphConversion CStoryReader::Conversion() const {
    CParagraphConversion where;
    if (!m_sections.IsEmpty()) {
        const FI_SECTION& section = m_sections.Current();
        const int64_t width = m_place.Type() == StoryType::main ? section.ColumnWidth() : section.TextWidth();
        where.availableWidth = NarrowClamped<int32_t>(width);
        where.multipleColumns = m_place.Type() == StoryType::main && section.columnCount > 1;
    }
    where.headerFooter = m_place.Type() == StoryType::headerFooter;
    where.inTextBox = m_place.Type() == StoryType::textBox;
    where.textBoxWidth = m_place.TextBoxWidth();
    where.inTable = m_tables.IsInTable();
    where.tocFieldOpen = m_fields.IsTocOpen();
    where.leftIndentTab = m_settings.leftIndentAddsTabStop;
    where.ignoreHtmlAutospacing = m_settings.ignoreHtmlAutoSpacing;
    return where;
}

// Once a paragraph, at the end of its w:pPr or at its first content: the runs start from what
// it says, and its host format is made.
void CStoryReader::ApplyParagraphProperties() {
    if (m_paragraph.propertiesApplied) return;
    m_paragraph.propertiesApplied = true;
    ResetFontSlot();
    if (!m_run.shading.HasColor()) m_run.shading = m_paragraphFormat.shading;  // the host shades runs
    m_runDefault = m_run;
    CParagraphConversion where = Conversion();
    const std::optional<CListLabel> label = MakeListLabel();
    where.listLabel = label && label->HasList();
    ConvertParagraphFormat(m_paragraphFormat, where, m_defaultTabs, m_hostParagraph);
    if (label) ApplyListTail(*label);
}

void CStoryReader::OnParagraphEnd() {
    ApplyParagraphProperties();
    const bool addedText = AddedText();
    if (!IsDroppedAsHidden(addedText)) {
        m_run = m_paragraph.ownMarkProperties ? m_markRun : m_runDefault;
        ResetFontSlot();
        if (m_paragraph.startMarkerTakesMark) ReplaceParagraphStartMarker();
        if (m_paragraph.sectionBreak) {
            EndSectionParagraph(addedText);
        } else {
            // A cell's mark never ends the story: the table still has to close.
            InsertParagraphMark(IsLastParagraph() && !m_tables.IsInTable() &&
                                (m_place.Type() != StoryType::main || !addedText));
        }
    }
    m_paragraph = CParagraphState{};
}

// The paragraph of a cell that has none: the cell's own start, without text.
void CStoryReader::WriteEmptyCellParagraph() {
    BeginParagraph();
    ApplyParagraphProperties();
    m_run = m_runDefault;
    ResetFontSlot();
    InsertParagraphMark(false);
    m_paragraph = CParagraphState{};
}

// An empty paragraph whose mark is hidden (by the mark's own properties or else the paragraph's
// run default, in a field's instruction or in a hidden result) shows nothing and goes, mark and
// all; but the last of a cell keeps its mark, which ends the cell, and a section break keeps its
// paragraph.
bool CStoryReader::IsDroppedAsHidden(bool addedText) const {
    if (addedText || m_paragraph.sectionBreak) return false;
    const FI_CHAR_FORMAT& mark = m_paragraph.ownMarkProperties ? m_markRun : m_runDefault;
    if (!mark.vanish && !m_fields.HidesText()) return false;
    return !m_tables.IsInTable() || !m_tables.EndsCell(m_paragraph.ordinal);
}

// A paragraph that ends a section has a mark when it holds text, when it is the story's first,
// or when the section before ended right here (two breaks in a row); otherwise the section ends
// with the paragraph before it.
void CStoryReader::EndSectionParagraph(bool addedText) {
    const size_t length = m_builder.TextLength();
    if (length == 0) {
        InsertParagraphMark(IsLastParagraph());
    } else if (addedText || m_sections.PreviousEndsAt(length)) {
        InsertParagraphMark(false);
    }
    ResetParagraphFormatTail();
    m_sections.SectionBreakAtParagraphEnd(m_builder.TextLength());
}

// The marker of a bookmark that opens a paragraph without runs stands in the mark's format, so
// that the empty paragraph shows in one format.
void CStoryReader::ReplaceParagraphStartMarker() {
    if (m_fields.HasOpenField() || m_builder.HasTextSinceFlush() || m_builder.IsTerminated()) return;
    if (m_builder.GetLastEmptyRunKey() != static_cast<uint8_t>(HostFieldKind::bookmark)) return;
    m_builder.RestyleLastEmptyRun(LookIn(m_slots.Current()));
}

// A terminating mark is the story's terminator in place of a line feed.
void CStoryReader::InsertParagraphMark(bool terminating) {
    if (m_builder.IsTerminated()) return;
    const FH_PARA_ENTRY_TAIL entry = m_storyStyles.ParagraphEntry();
    if (terminating) {
        FlushCharacterFormat(true);
        m_builder.TerminateStory(entry, m_hostParagraph);
    } else {
        m_builder.AppendChar(HOST_PARAGRAPH_MARK);
        FlushCharacterFormat(false);
        m_builder.AddParagraph(entry, m_hostParagraph);
    }
    ResetParagraphFormatTail();
}

void CStoryReader::ResetParagraphFormatTail() {
    auto* bytes = reinterpret_cast<uint8_t*>(&m_hostParagraph);
    std::fill(bytes + PARA_FORMAT_FIXED_SIZE, bytes + sizeof(FH_PARA_FORMAT), uint8_t{0});
    m_hostParagraph.listKind = LIST_NONE;
}

// A story whose last paragraph was not its end gets an empty closing paragraph without borders.
void CStoryReader::TerminateAtStoryEnd() {
    ResetParagraphFormatTail();
    m_hostParagraph.borderFlags = BORDER_SINGLE_LINE;
    m_hostParagraph.borderWidth = 0;
    m_hostParagraph.borderSpacing = 0;
    InsertParagraphMark(true);
}

}  // namespace flt::imp
