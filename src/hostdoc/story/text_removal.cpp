/*
 * Sorts and joins the removed ranges once, so that each later query needs one or two binary
 * searches, not a walk over the ranges. The constructor fills two parallel lists: the joined
 * spans, and the same spans with a running count of the characters removed before each. Queries
 * find their range through RangeFrom and work from that count.
 */
#include "hostdoc/story/text_removal.h"

#include <algorithm>
#include <utility>

#include "core/error.h"

namespace flt {

CTextRemoval::CTextRemoval(std::vector<TextSpan> ranges) {
    std::sort(ranges.begin(), ranges.end(), [](const TextSpan& a, const TextSpan& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    for (const TextSpan& range : ranges) {
        if (range.last < range.first) err::ThrowError(err::ERR_GENERIC);
        // Sorted input can only meet the last span; max keeps its end when the new range lies
        // inside it.
        if (!m_spans.empty() && range.first <= m_spans.back().last + 1) {
            m_spans.back().last = std::max(m_spans.back().last, range.last);
        } else {
            m_spans.push_back(range);
        }
    }
    m_ranges.reserve(m_spans.size());
    size_t removed = 0;
    for (const TextSpan& span : m_spans) {
        m_ranges.push_back(CRange{span.first, span.last, removed});
        removed += span.last - span.first + 1;
    }
}

const CTextRemoval::CRange* CTextRemoval::RangeFrom(size_t position) const noexcept {
    auto behind = std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                                   [](size_t value, const CRange& range) { return value < range.first; });
    // The range found may end before the position, so callers compare with its last.
    return behind == m_ranges.begin() ? nullptr : &*std::prev(behind);
}

size_t CTextRemoval::RemovedBefore(size_t position) const noexcept {
    const CRange* range = RangeFrom(position);
    if (range == nullptr) return 0;
    return range->removedBefore + (std::min(position - 1, range->last) + 1 - range->first);
}

size_t CTextRemoval::MovedPosition(size_t position) const noexcept {
    const CRange* range = RangeFrom(position);
    if (range == nullptr) return position;
    // With [3, 5] and [8, 9] removed, position 12 becomes 12 - (3 + 2) = 7.
    if (position > range->last) return position - (range->removedBefore + (range->last - range->first + 1));
    return range->first - 1 - range->removedBefore;
}

size_t CTextRemoval::MovedFirstPosition(size_t position) const noexcept {
    const CRange* range = RangeFrom(position);
    if (range == nullptr) return position;
    if (position > range->last) return position - (range->removedBefore + (range->last - range->first + 1));
    // For the same ranges, position 9 gives 8 - 3 = 5 here, but 4 in MovedPosition.
    return range->first - range->removedBefore;
}

bool CTextRemoval::Contains(size_t position) const noexcept {
    const CRange* range = RangeFrom(position);
    return range != nullptr && position <= range->last;
}

bool CTextRemoval::Covers(size_t first, size_t last) const noexcept {
    const CRange* range = RangeFrom(first);
    return range != nullptr && last <= range->last;
}

size_t CTextRemoval::RemovedWithin(size_t first, size_t last) const noexcept {
    if (last < first) return 0;
    // For [4, 8] that is 4 - 1 = 3: characters 4, 5 and 8.
    return RemovedBefore(last + 1) - RemovedBefore(first);
}

}  // namespace flt
