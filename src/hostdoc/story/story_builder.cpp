#include "hostdoc/story/story_builder.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"

namespace flt {

namespace {

// What a typical story needs, reserved once so that it never reallocates.
constexpr size_t RESERVED_PARAGRAPHS = 1000;
constexpr size_t RESERVED_RUNS = 500;
constexpr size_t RESERVED_FORMATS = 20;
constexpr size_t RESERVED_TABLES = 20;
constexpr size_t RESERVED_CELL_FORMATS = 10;
constexpr size_t RESERVED_ANCHORS = 10;

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

}  // namespace

void CStoryBuilder::ReserveCapacities() {
    if (m_tableNest) m_tableNest->Reset();
    m_paragraphs.reserve(RESERVED_PARAGRAPHS);
    m_runs.reserve(RESERVED_RUNS);
    m_paraFormats.Reserve(RESERVED_FORMATS);
    m_charFormats.Reserve(RESERVED_FORMATS);
    m_tableRecords.Reserve(RESERVED_TABLES, RESERVED_CELL_FORMATS);
    m_anchors.Reserve(RESERVED_ANCHORS);
}

void CStoryBuilder::Clear() {
    m_text.clear();
    m_paragraphs.clear();
    m_paraFormats.Clear();
    m_runs.clear();
    m_charFormats.Clear();
    m_paraAttributes.Clear();
    m_charAttributes.Clear();
    if (m_tableNest) m_tableNest->Reset();
    m_tableRecords.Clear();
    m_anchors.Clear();
    m_lastParagraphEnd = 0;
    m_flushedLength = 0;
    m_packagedCharacters = 0;
    m_terminated = false;
}

// ---- Text

void CStoryBuilder::AppendText(std::u16string_view text) {
    if (m_terminated) Fail();
    m_text.append(text);
}

// ---- Paragraphs

void CStoryBuilder::AddParagraph(const FH_PARA_ENTRY_TAIL& entry, const FH_PARA_FORMAT& format) {
    if (m_terminated || m_text.size() <= m_lastParagraphEnd) Fail();
    StoryParagraph paragraph;
    paragraph.start = m_lastParagraphEnd + 1;
    paragraph.end = m_text.size();
    paragraph.format = m_paraFormats.FindOrAdd(format, PoolLookup::findOrAdd);
    paragraph.tail = entry;
    m_paragraphs.push_back(paragraph);
    m_lastParagraphEnd = paragraph.end;
}

void CStoryBuilder::TerminateStory() {
    if (m_terminated) Fail();
    m_text.push_back(HOST_STORY_TERMINATOR);
    m_terminated = true;
    if (!m_paragraphs.empty()) AppendClosingParagraph(m_paraFormats.At(m_paragraphs.back().format));
}

void CStoryBuilder::TerminateStory(const FH_PARA_ENTRY_TAIL& entry, const FH_PARA_FORMAT& format) {
    if (m_terminated) Fail();
    m_text.push_back(HOST_STORY_TERMINATOR);
    AddParagraph(entry, format);
    m_terminated = true;
}

// The closing entry holds only the terminator (and any text that no paragraph took): the host
// shows it as an empty paragraph, so it keeps the last paragraph's format without the borders
// and the list data that would otherwise repeat once more.
void CStoryBuilder::AppendClosingParagraph(FH_PARA_FORMAT format) {
    format.borderFlags = BORDER_SINGLE_LINE;
    format.borderWidth = 0;
    format.borderSpacing = 0;
    auto* bytes = reinterpret_cast<uint8_t*>(&format);
    std::memset(bytes + PARA_FORMAT_FIXED_SIZE, 0, PARA_FORMAT_TAIL_SIZE);
    format.listKind = LIST_NONE;

    StoryParagraph closing;
    closing.start = m_lastParagraphEnd + 1;
    closing.end = m_text.size();
    closing.format = m_paraFormats.FindOrAdd(format, PoolLookup::findOrAdd);
    m_paragraphs.push_back(closing);
    m_lastParagraphEnd = closing.end;
}

// ---- Runs

void CStoryBuilder::AddRun(const RunLook& look) {
    if (m_terminated) Fail();
    if (!m_runs.empty() && m_runs.back().look == look) {
        m_runs.back().length = m_text.size() + 1 - m_runs.back().start;
    } else {
        StoryRun run;
        run.start = m_runs.empty() ? 1 : m_runs.back().End();
        run.length = m_text.size() + 1 - run.start;
        run.look = look;
        m_runs.push_back(run);
    }
    m_flushedLength = m_text.size();
}

void CStoryBuilder::PopEmptyRuns() {
    while (!m_runs.empty() && m_runs.back().length == 0 && !m_runs.back().look.HasKey()) m_runs.pop_back();
}

// An empty run means something only while it carries a key that still marks a place: before
// text, at the story's end, or before another key's run, so that two fields side by side both
// stay. A bookmark's marker is the exception there: it gives way to the key behind it, so that
// one place keeps one marker. Empty runs without a key go and are looked past. The only run of
// a story stays, so that a story always has one. The entries of a removed run's key go when no
// run carries it any more.
void CStoryBuilder::RemoveEmptyRuns() {
    std::vector<StoryRun> kept;
    std::vector<uint16_t> goneKeys;
    kept.reserve(m_runs.size());
    const size_t count = m_runs.size();
    for (size_t i = 0; i < count; ++i) {
        const StoryRun& run = m_runs[i];
        if (run.length != 0 || count == 1) {
            kept.push_back(run);
        } else if (run.look.HasKey()) {
            if (MarksAPlace(i)) {
                kept.push_back(run);
            } else {
                goneKeys.push_back(run.look.key);
            }
        }
    }
    m_runs = std::move(kept);
    DropKeysNoRunCarries(goneKeys);
}

bool CStoryBuilder::MarksAPlace(size_t emptyRun) const {
    const RunLook& look = m_runs[emptyRun].look;
    size_t next = emptyRun + 1;
    while (next < m_runs.size() && m_runs[next].length == 0 && !m_runs[next].look.HasKey()) ++next;
    if (next == m_runs.size()) return true;
    const StoryRun& behind = m_runs[next];
    const bool keyGoesOn = behind.look.key == look.key;
    if (behind.length != 0) return next == emptyRun + 1 || !keyGoesOn;
    return !keyGoesOn && look.keyKind != KEY_KIND_DROPPABLE;
}

void CStoryBuilder::MergeLastRun() {
    const size_t count = m_runs.size();
    if (count < 2) return;
    StoryRun& last = m_runs[count - 1];
    StoryRun& earlier = m_runs[count - 2];
    if (!last.look.HasKey() || earlier.look.key != last.look.key) return;
    earlier.length += last.length;
    earlier.look = last.look;
    m_runs.pop_back();
}

void CStoryBuilder::RestyleLastEmptyRun(const RunLook& look) {
    if (!GetLastEmptyRunKey()) return;
    RunLook& last = m_runs.back().look;
    RunLook restyled = look;
    restyled.key = last.key;
    restyled.keyState = last.keyState;
    restyled.keyKind = last.keyKind;
    last = restyled;
}

std::optional<uint8_t> CStoryBuilder::GetLastEmptyRunKey() const {
    if (m_runs.empty() || m_runs.back().length != 0 || !m_runs.back().look.HasKey()) return std::nullopt;
    return m_runs.back().look.keyKind;
}

size_t CStoryBuilder::FirstRunEndingAtOrAfter(size_t position) const {
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), position,
                               [](const StoryRun& run, size_t value) { return run.End() < value; });
    return static_cast<size_t>(it - m_runs.begin());
}

// ---- Formats

uint32_t CStoryBuilder::FindOrAddCharFormat(const FH_CHAR_FORMAT& format, PoolLookup lookup) {
    return flt::FindOrAddCharFormat(m_charFormats, format, lookup);
}

uint32_t CStoryBuilder::FindOrAddCellFormat(const FH_CELL_FORMAT& format, PoolLookup lookup) {
    return m_tableRecords.FindOrAddCellFormat(format, lookup);
}

void CStoryBuilder::CompactParaFormats() {
    CompactPool(m_paraFormats, m_paragraphs, [](StoryParagraph& p) -> uint32_t& { return p.format; });
}

void CStoryBuilder::CompactCharFormats() {
    CompactPool(m_charFormats, m_runs, [](StoryRun& r) -> uint32_t& { return r.look.charFormat; });
}

void CStoryBuilder::CompactCellFormats() { m_tableRecords.CompactCellFormats(); }

void CStoryBuilder::CompactPools() {
    CompactParaFormats();
    CompactCharFormats();
    CompactCellFormats();
}

// ---- Tables

size_t CStoryBuilder::AddTableRecord(uint32_t rows, uint32_t cellsPerRow, bool multiRow) {
    return m_tableRecords.AddTable(rows, cellsPerRow, multiRow);
}

void CStoryBuilder::AppendCell(const StoryCell& cell) { m_tableRecords.AppendCell(cell); }

void CStoryBuilder::CloseTableRecord(size_t number) { m_tableRecords.CloseTable(number); }

// ---- Anchored items

void CStoryBuilder::AddAnchoredObject(std::shared_ptr<IInlineObject> object) { m_anchors.AddObject(std::move(object)); }

void CStoryBuilder::AddAnchoredShape(std::shared_ptr<IAnchoredShape> shape) { m_anchors.AddShape(std::move(shape)); }

void CStoryBuilder::AddBookmark(const StoryBookmark& bookmark) { m_anchors.AddBookmark(bookmark); }

}  // namespace flt
