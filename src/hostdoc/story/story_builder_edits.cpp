// Edits of a story already built: removing text, cutting a story short, whitening runs.
#include <algorithm>
#include <utility>

#include "core/error.h"
#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/text_removal.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

}  // namespace

// ---- Removing text

void CStoryBuilder::RemoveTextRange(size_t start, size_t end) { RemoveText(CTextRemoval(start, end)); }

// Each range must begin where a paragraph begins and reach at least that paragraph's end (the
// merged cells and the mark after a nested table); the terminator stays. Every list is walked
// once from the first range on, however many ranges there are.
void CStoryBuilder::RemoveText(const CTextRemoval& removal) {
    if (removal.IsEmpty()) return;
    for (const TextSpan& range : removal.Ranges()) CheckRemovable(range);

    if (m_tableNest) m_tableNest->OnTextRemoved(removal);
    for (IStoryTextObserver* observer : m_observers) observer->OnTextRemoved(removal);

    RemoveParagraphsIn(removal);
    RemoveRunsIn(removal);
    m_tableRecords.RemoveCellsIn(removal);
    m_anchors.MoveFor(removal);
    RemoveCharacters(removal);
    m_lastParagraphEnd = removal.PositionAfter(m_lastParagraphEnd);
    m_flushedLength = removal.PositionAfter(m_flushedLength);
    m_tableRecords.MovePendingEndFor(removal);
}

void CStoryBuilder::CheckRemovable(const TextSpan& range) const {
    const size_t storyEnd = m_text.size() - (m_terminated ? 1 : 0);
    if (range.first == 0 || range.last > storyEnd) Fail();
    auto first = std::lower_bound(m_paragraphs.begin(), m_paragraphs.end(), range.first,
                                  [](const StoryParagraph& p, size_t value) { return p.end < value; });
    if (first == m_paragraphs.end() || first->start != range.first || range.last < first->end) Fail();
}

void CStoryBuilder::RemoveParagraphsIn(const CTextRemoval& removal) {
    auto first = std::lower_bound(m_paragraphs.begin(), m_paragraphs.end(), removal.FirstRemoved(),
                                  [](const StoryParagraph& p, size_t value) { return p.end < value; });
    auto kept = first;
    for (auto it = first; it != m_paragraphs.end(); ++it) {
        if (removal.Covers(it->start, it->end)) continue;
        StoryParagraph paragraph = *it;
        paragraph.start = removal.FirstPositionAfter(paragraph.start);
        paragraph.end = removal.PositionAfter(paragraph.end);
        *kept++ = paragraph;
    }
    m_paragraphs.erase(kept, m_paragraphs.end());
}

// A run keeps what lies outside the ranges; an empty run inside one goes. The entries of a key
// go when no run carries the key any more.
void CStoryBuilder::RemoveRunsIn(const CTextRemoval& removal) {
    std::vector<uint16_t> goneKeys;
    size_t kept = FirstRunEndingAtOrAfter(removal.FirstRemoved());
    for (size_t i = kept; i < m_runs.size(); ++i) {
        StoryRun run = m_runs[i];
        const size_t left = run.length == 0 ? 0 : run.length - removal.RemovedWithin(run.start, run.End() - 1);
        const bool inside = run.length == 0 ? removal.Contains(run.start) : left == 0;
        if (inside) {
            if (run.look.HasKey()) goneKeys.push_back(run.look.key);
            continue;
        }
        run.start = removal.FirstPositionAfter(run.start);
        run.length = left;
        m_runs[kept++] = run;
    }
    m_runs.resize(kept);
    DropKeysNoRunCarries(goneKeys);
}

// Position p is character p - 1; what lies between the ranges moves down in one pass.
void CStoryBuilder::RemoveCharacters(const CTextRemoval& removal) {
    const std::span<const TextSpan> ranges = removal.Ranges();
    size_t write = ranges.front().first - 1;
    for (size_t r = 0; r < ranges.size(); ++r) {
        const size_t keptFrom = ranges[r].last;  // index of the first character behind the range
        const size_t keptTo = r + 1 < ranges.size() ? ranges[r + 1].first - 1 : m_text.size();
        std::copy(m_text.begin() + static_cast<ptrdiff_t>(keptFrom), m_text.begin() + static_cast<ptrdiff_t>(keptTo),
                  m_text.begin() + static_cast<ptrdiff_t>(write));
        write += keptTo - keptFrom;
    }
    m_text.resize(write);
}

// ---- Cutting a story short

void CStoryBuilder::TruncateAt(size_t limit) {
    const size_t characters = m_text.size() - (m_terminated ? 1 : 0);
    if (characters <= limit) {
        RenumberKeys(1);
        return;
    }
    std::optional<FH_PARA_FORMAT> firstFormat;
    if (!m_paragraphs.empty()) firstFormat = m_paraFormats.At(m_paragraphs.front().format);
    size_t cut = limit;
    m_tableRecords.MoveCutBeforeDividedTable(cut);
    CutRecordsAt(cut);
    CompactPools();
    OrderAttributesByRuns();
    RenumberKeys(1);
    TerminateStory();
    // A story cut before its first paragraph ended still gets the entry that every block needs.
    if (m_paragraphs.empty() && firstFormat) AppendClosingParagraph(*firstFormat);
}

void CStoryBuilder::DissolveTablesLongerThan(size_t limit) { m_tableRecords.DissolveTablesLongerThan(limit); }

void CStoryBuilder::CutRecordsAt(size_t cut) {
    m_text.resize(cut);
    m_terminated = false;

    while (!m_paragraphs.empty() && m_paragraphs.back().start > cut) m_paragraphs.pop_back();
    if (!m_paragraphs.empty()) m_paragraphs.back().end = std::min(m_paragraphs.back().end, cut);
    m_lastParagraphEnd = m_paragraphs.empty() ? 0 : m_paragraphs.back().end;

    const std::optional<StoryRun> firstRun = m_runs.empty() ? std::nullopt : std::optional(m_runs.front());
    while (!m_runs.empty() && m_runs.back().start > cut) m_runs.pop_back();
    if (!m_runs.empty() && m_runs.back().End() > cut + 1) m_runs.back().length = cut + 1 - m_runs.back().start;
    if (m_runs.empty() && firstRun) m_runs.push_back({1, 0, firstRun->look});  // every block needs a run
    m_flushedLength = std::min(m_flushedLength, cut);

    m_tableRecords.CutAt(cut);

    m_anchors.CutAt(cut);
}

// ---- Whitening automatic text

namespace {

bool IsAutoWithoutBackground(const StoryRun& run) {
    return run.length != 0 && run.look.color == HOST_COLOR_AUTOMATIC && run.look.background == HOST_COLOR_NO_BACKGROUND;
}

// Collects runs, joining a whitened part with an equal run on either side.
class CRunJoiner {
public:
    void Emit(const StoryRun& run, bool whitened) {
        if (!m_runs.empty() && (whitened || m_lastWhitened) && m_runs.back().look == run.look) {
            m_runs.back().length += run.length;
        } else {
            m_runs.push_back(run);
        }
        m_lastWhitened = whitened;
    }
    std::vector<StoryRun>& Runs() noexcept { return m_runs; }

private:
    std::vector<StoryRun> m_runs;
    bool m_lastWhitened = false;
};

// Ranges in story order, overlapping and touching ones joined: a nested table's cells lie inside
// the cell that holds them.
std::vector<std::pair<size_t, size_t>> JoinRanges(std::span<const std::pair<size_t, size_t>> ranges) {
    std::vector<std::pair<size_t, size_t>> joined(ranges.begin(), ranges.end());
    std::sort(joined.begin(), joined.end());
    size_t kept = 0;
    for (const auto& range : joined) {
        if (range.second < range.first) Fail();
        if (kept > 0 && range.first <= joined[kept - 1].second + 1) {
            joined[kept - 1].second = std::max(joined[kept - 1].second, range.second);
        } else {
            joined[kept++] = range;
        }
    }
    joined.resize(kept);
    return joined;
}

}  // namespace

// Splits the automatic runs at the range ends and turns the parts inside white. Only the runs
// from the one before the first range to the one behind the last are rebuilt, so the cells of a
// whole table are best whitened in one call.
void CStoryBuilder::WhitenAutoColorRuns(std::span<const std::pair<size_t, size_t>> cellRanges) {
    const std::vector<std::pair<size_t, size_t>> ranges = JoinRanges(cellRanges);
    if (ranges.empty() || m_runs.empty()) return;
    const size_t firstRun = FirstRunEndingAtOrAfter(ranges.front().first + 1);
    const size_t windowStart = firstRun > 0 ? firstRun - 1 : 0;
    size_t windowEnd = firstRun;
    while (windowEnd < m_runs.size() && m_runs[windowEnd].start <= ranges.back().second) ++windowEnd;
    windowEnd = std::min(windowEnd + 1, m_runs.size());

    CRunJoiner joiner;
    size_t r = 0;
    for (size_t i = windowStart; i < windowEnd; ++i) {
        const StoryRun& run = m_runs[i];
        if (!IsAutoWithoutBackground(run)) {
            joiner.Emit(run, false);
            continue;
        }
        size_t position = run.start;
        const size_t runLast = run.End() - 1;
        while (r < ranges.size() && ranges[r].second < position) ++r;
        while (position <= runLast) {
            if (r == ranges.size() || ranges[r].first > runLast) {
                joiner.Emit({position, runLast + 1 - position, run.look}, false);
                break;
            }
            const size_t from = std::max(position, ranges[r].first);
            const size_t to = std::min(runLast, ranges[r].second);
            if (from > position) joiner.Emit({position, from - position, run.look}, false);
            RunLook white = run.look;
            white.color = HOST_COLOR_WHITE;
            joiner.Emit({from, to + 1 - from, white}, true);
            position = to + 1;
            if (ranges[r].second == to) ++r;
        }
    }
    const std::vector<StoryRun>& rebuilt = joiner.Runs();
    const auto first = m_runs.begin() + static_cast<ptrdiff_t>(windowStart);
    if (rebuilt.size() == windowEnd - windowStart) {
        std::copy(rebuilt.begin(), rebuilt.end(), first);  // no run split: the tail stays put
    } else {
        m_runs.insert(m_runs.erase(first, m_runs.begin() + static_cast<ptrdiff_t>(windowEnd)), rebuilt.begin(),
                      rebuilt.end());
    }
}

}  // namespace flt
