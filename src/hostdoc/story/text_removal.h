// CTextRemoval: the ranges of story text that one edit removes, and where a position kept
// elsewhere stands once they are gone. Removing many ranges in one edit moves what lies behind
// them once, however many ranges there are.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "hostdoc/story/story_records.h"

namespace flt {

class CTextRemoval {
public:
    // Ranges [first, last] in any order; overlapping and touching ones join. A range whose last
    // position lies before its first is an internal failure.
    explicit CTextRemoval(std::vector<TextSpan> ranges);
    CTextRemoval(size_t first, size_t last) : CTextRemoval(std::vector<TextSpan>{{first, last}}) {}

    bool IsEmpty() const noexcept { return m_ranges.empty(); }
    // The joined ranges, in story order.
    std::span<const TextSpan> Ranges() const noexcept { return m_spans; }
    // The first position removed; nothing before it moves.
    size_t FirstRemoved() const noexcept { return m_spans.empty() ? 0 : m_spans.front().first; }

    // A position inside a range goes before the range, as PositionAfterRemoval does.
    size_t PositionAfter(size_t position) const noexcept {
        return position < FirstRemoved() ? position : MovedPosition(position);
    }
    // The first character of a range: inside, it goes to the first character behind the range.
    size_t FirstPositionAfter(size_t position) const noexcept {
        return position < FirstRemoved() ? position : MovedFirstPosition(position);
    }
    bool Contains(size_t position) const noexcept;
    // [first, last] lies inside one range; so does an empty one (last + 1 == first) that begins
    // inside a range or right behind it.
    bool Covers(size_t first, size_t last) const noexcept;
    // How many characters of [first, last] go.
    size_t RemovedWithin(size_t first, size_t last) const noexcept;

private:
    struct CRange {
        size_t first = 0;
        size_t last = 0;
        size_t removedBefore = 0;  // characters of the ranges before this one
    };
    size_t MovedPosition(size_t position) const noexcept;
    size_t MovedFirstPosition(size_t position) const noexcept;
    // The last range that begins at or before `position`, or nullptr.
    const CRange* RangeFrom(size_t position) const noexcept;
    // Characters removed before `position`.
    size_t RemovedBefore(size_t position) const noexcept;

    std::vector<CRange> m_ranges;
    std::vector<TextSpan> m_spans;
};

}  // namespace flt
