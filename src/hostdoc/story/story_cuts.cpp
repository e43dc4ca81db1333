#include "hostdoc/story/story_cuts.h"

#include <optional>

#include "core/error.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

}  // namespace

// Each table gives a cut before it (unless it follows the previous table directly) and one at
// its end. The tables nested in a table give none, so no cut ever lies inside a table. When the
// last table ends just before the story end, its end cut moves there.
std::vector<SplitCandidate> BuildSplitCandidates(const CStoryBuilder& story) {
    std::vector<SplitCandidate> candidates;
    const std::span<const StoryTable> tables = story.Tables();
    size_t recordedEnd = 0;
    size_t t = 0;
    while (t < tables.size()) {
        const std::optional<TextSpan> span = TableTextSpan(tables[t], story.Cells());
        if (span && (tables[t].rows > 1 || span->last > recordedEnd)) {
            if (span->first != recordedEnd && span->first != recordedEnd + 1) {
                candidates.push_back({span->first - 1, CutKind::beforeTable});
            }
            candidates.push_back({span->last, CutKind::tableEnd});
            recordedEnd = span->last;
        }
        const size_t nestEnd = tables[t].endCell;  // its nested tables follow it
        ++t;
        while (t < tables.size() && tables[t].firstCell < nestEnd) ++t;
    }
    const size_t storyEnd = story.TextLength();
    if (!candidates.empty() && recordedEnd + 1 == storyEnd) {
        candidates.back().position = storyEnd;
    } else {
        candidates.push_back({storyEnd, CutKind::beforeTable});
    }
    return candidates;
}

CCutPlanner::CCutPlanner(const CStoryBuilder& story) : m_story(story), m_candidates(BuildSplitCandidates(story)) {}

// Positions below are counted from the start of the rest of the story.
StoryPiece CCutPlanner::ChooseCut(size_t base) {
    while (m_candidate < m_candidates.size() && m_candidates[m_candidate].position <= base) ++m_candidate;
    if (m_candidate == m_candidates.size()) Fail();
    const SplitCandidate& candidate = m_candidates[m_candidate];
    const size_t at = candidate.position - base;
    if (at < PIECE_TARGET_MIN) {
        size_t length = at;
        for (size_t next = m_candidate + 1;
             next < m_candidates.size() && m_candidates[next].position - base <= PIECE_TARGET_MAX; ++next) {
            length = m_candidates[next].position - base;
        }
        return Piece(base, length);
    }
    if (candidate.kind == CutKind::tableEnd) {
        if (at > HOST_MAX_BLOCK_CHARACTERS) Fail();  // a table too long for one block
        return Piece(base, at);
    }
    if (at <= PIECE_TARGET_MAX) return Piece(base, at);
    return CutAtParagraphEnds(base, at);
}

// Walks the paragraph ends: a safe end (no field or hyperlink crosses it) is preferred once the
// piece is long enough, any end when it grows too long; the length limit is tested before the
// story end, so that a long last paragraph cannot make an oversized piece.
StoryPiece CCutPlanner::CutAtParagraphEnds(size_t base, size_t candidate) {
    const std::span<const StoryParagraph> paragraphs = m_story.Paragraphs();
    while (m_paragraph < paragraphs.size() && paragraphs[m_paragraph].end <= base) ++m_paragraph;
    if (m_paragraph == paragraphs.size()) Fail();
    const size_t firstEnd = paragraphs[m_paragraph].end - base;
    if (firstEnd > PIECE_TARGET_MAX) {
        return firstEnd > PIECE_PARAGRAPH_MAX ? CutInsideParagraph(base) : Piece(base, firstEnd);
    }

    const std::span<const StoryRun> runs = m_story.Runs();
    while (m_run < runs.size() && runs[m_run].End() <= base + 1) ++m_run;
    size_t run = m_run;
    const size_t rest = RestLength(base);
    std::optional<size_t> lastEnd;
    std::optional<size_t> lastSafe;
    for (size_t i = m_paragraph; i < paragraphs.size(); ++i) {
        const size_t end = paragraphs[i].end - base;
        const bool safe = IsSafeEnd(paragraphs[i].end, run);
        if (end >= PIECE_TARGET_MAX && lastSafe) return Piece(base, *lastSafe);
        if (end >= PIECE_PARAGRAPH_MAX) {
            if (!lastEnd) Fail();
            return Piece(base, *lastEnd);
        }
        if (end + 1 >= rest) return Piece(base, rest);
        if (end >= candidate) return Piece(base, candidate);
        if (safe && end >= PIECE_TARGET_MAX) return Piece(base, end);
        lastEnd = end;
        if (safe) lastSafe = end;
    }
    Fail();
}

// Backwards from the longest piece to a line break, which becomes the piece's last mark; without
// one the piece is as long as allowed and gets a mark of its own.
StoryPiece CCutPlanner::CutInsideParagraph(size_t base) const {
    const std::u16string_view text = m_story.Text();
    for (size_t at = PIECE_PARAGRAPH_MAX; at > PIECE_LINE_BREAK_MIN; --at) {
        if (text[base + at - 1] == HOST_LINE_BREAK) {
            StoryPiece piece{base, at};
            piece.breakBecomesMark = true;
            return piece;
        }
    }
    StoryPiece piece{base, PIECE_PARAGRAPH_MAX};
    piece.appendsMark = true;
    return piece;
}

// The mark at a position is safe when its run carries no key; a position no run covers (the
// terminator) is safe as well.
bool CCutPlanner::IsSafeEnd(size_t position, size_t& run) const {
    const std::span<const StoryRun> runs = m_story.Runs();
    while (run < runs.size() && runs[run].End() <= position) ++run;
    return run == runs.size() || runs[run].start > position || !runs[run].look.HasKey();
}

// A cut that leaves at most the terminator behind takes the whole rest.
StoryPiece CCutPlanner::Piece(size_t base, size_t length) const {
    const size_t rest = RestLength(base);
    if (length == 0) Fail();
    StoryPiece piece{base, length};
    if (length + 1 >= rest) {
        piece.length = rest;
        piece.final = true;
    }
    return piece;
}

}  // namespace flt
