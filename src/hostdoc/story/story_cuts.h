// Where a long story is cut into pieces. A piece aims at 10,000 to 20,000 characters and ends
// before a table, at the end of a table or row, or at a paragraph end that no field or hyperlink
// crosses; a single paragraph too long for a block is cut at a line break or at 60,000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/story_pieces.h"

namespace flt {

// Stories up to this many characters, terminator included, stay whole.
inline constexpr size_t PIECE_TARGET_MAX = 20000;
// Below this a piece takes the following cut places as long as they stay within the target.
inline constexpr size_t PIECE_TARGET_MIN = 10000;
// Paragraph ends are taken up to this length; a longer paragraph is cut inside.
inline constexpr size_t PIECE_PARAGRAPH_MAX = 60000;
// A line break at or below this would make the piece needlessly short.
inline constexpr size_t PIECE_LINE_BREAK_MIN = 40000;

enum class CutKind : uint8_t {
    beforeTable,  // also the story end
    tableEnd,     // the end of a table or of a row held as a table of its own
};

struct SplitCandidate {
    size_t position;  // the cut lies behind this story position
    CutKind kind;
};

// The cut places that tables give, in story order, ending with the story end.
std::vector<SplitCandidate> BuildSplitCandidates(const CStoryBuilder& story);

// Chooses the cuts of one story front to back; every list is walked once over all cuts.
class CCutPlanner {
public:
    explicit CCutPlanner(const CStoryBuilder& story);

    // The next piece of the rest of the story behind `base`; a piece of the whole rest has
    // `final` set. A table too long for a block (the packager dissolves them first) fails with
    // code 9.
    StoryPiece ChooseCut(size_t base);

private:
    size_t RestLength(size_t base) const noexcept { return m_story.TextLength() - base; }
    StoryPiece CutAtParagraphEnds(size_t base, size_t candidate);
    StoryPiece CutInsideParagraph(size_t base) const;
    bool IsSafeEnd(size_t position, size_t& run) const;
    StoryPiece Piece(size_t base, size_t length) const;

    const CStoryBuilder& m_story;
    std::vector<SplitCandidate> m_candidates;
    size_t m_candidate = 0;  // the first candidate behind the last cut
    size_t m_paragraph = 0;  // the first paragraph ending behind the last cut
    size_t m_run = 0;        // the first run reaching behind the last cut
};

}  // namespace flt
