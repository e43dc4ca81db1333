#include "hostdoc/story/section_feed.h"

#include <algorithm>

#include "core/values/narrow.h"

namespace flt {

// A story position as a position of the piece's block: behind an added mark one further on;
// 0 or less for a position in an earlier block.
int64_t CSectionFeed::InBlock(size_t storyPosition, const StoryPiece& piece) const noexcept {
    const int64_t position = static_cast<int64_t>(storyPosition) - static_cast<int64_t>(piece.base);
    return piece.appendsMark && position > static_cast<int64_t>(piece.length) ? position + 1 : position;
}

// A block holds the sections that start at or before its limit (n, or the terminator for the
// last block), and one that starts right behind it, on the terminator. A section that goes on
// beyond the limit ends on the terminator and begins the next block at position 1. A block's
// last section ending on its last character ends there when the next begins on the terminator,
// and takes the terminator otherwise. The last block uses up every section it shows.
std::vector<FH_SECTION_RANGE> CSectionFeed::RangesFor(const StoryPiece& piece, bool lastPiece) {
    const auto characters = static_cast<int64_t>(piece.BlockCharacters());
    const int64_t terminator = characters + 1;
    const int64_t limit = lastPiece ? terminator : characters;

    size_t within = m_front;  // behind the sections that start within the limit
    while (within < m_ranges.size() && InBlock(m_ranges[within].first, piece) <= limit) ++within;
    const bool nextOnTerminator = within < m_ranges.size() && InBlock(m_ranges[within].first, piece) == terminator;

    std::vector<FH_SECTION_RANGE> ranges;
    size_t usedUp = m_front;
    for (size_t i = m_front; i < within; ++i) {
        const DocumentSectionRange& section = m_ranges[i];
        const int64_t start = std::max<int64_t>(1, InBlock(section.first, piece));
        int64_t end = terminator;
        const bool goesOn = !section.last || InBlock(*section.last, piece) > limit;
        if (!goesOn) {
            end = InBlock(*section.last, piece);
            const bool blocksLast = i + 1 == within;
            if (blocksLast && end == characters && !nextOnTerminator) end = terminator;
            usedUp = i + 1;
        }
        FH_SECTION_RANGE range{};
        range.sectionFormat = NarrowChecked<uint16_t>(section.sectionFormat);
        range.start = NarrowChecked<uint16_t>(start);
        range.end = NarrowChecked<uint16_t>(end);
        ranges.push_back(range);
    }
    if (nextOnTerminator) {
        FH_SECTION_RANGE range{};
        range.sectionFormat = NarrowChecked<uint16_t>(m_ranges[within].sectionFormat);
        range.start = NarrowChecked<uint16_t>(terminator);
        range.end = range.start;
        ranges.push_back(range);
    }
    m_front = lastPiece ? within : usedUp;  // nothing goes on behind the last block
    return ranges;
}

void CSectionFeed::Finish() {
    m_ranges.erase(m_ranges.begin(), m_ranges.begin() + static_cast<ptrdiff_t>(m_front));
    m_front = 0;
}

}  // namespace flt
