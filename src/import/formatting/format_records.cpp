/*
 * Lays border updates over a border set, and keeps tab stops sorted in a fixed array by binary
 * search and shifting.
 */
#include "import/formatting/format_records.h"

#include <algorithm>

namespace flt::imp {

void FI_BORDER_UPDATE::MergeInto(FI_BORDER_SET& target) const {
    for (size_t side = 0; side < BORDER_SIDE_COUNT; ++side) {
        if (sides[side]) target.sides[side] = *sides[side];
    }
}

void FI_TAB_LIST::SetTabStop(FI_TAB_STOP stop) {
    if (stop.position <= 0) return;
    if (stop.alignment == vocab::TabJc::bar || stop.alignment == vocab::TabJc::unknown) return;
    const auto end = m_stops.begin() + static_cast<ptrdiff_t>(m_count);
    // The first stop at or right of the position: either the match itself or the place to insert.
    const auto at =
        std::lower_bound(m_stops.begin(), end, stop.position,
                         [](const FI_TAB_STOP& held, int32_t position) { return held.position < position; });
    const bool samePosition = at != end && at->position == stop.position;
    if (stop.alignment == vocab::TabJc::clear) {
        if (!samePosition) return;
        std::move(at + 1, end, at);
        --m_count;
        return;
    }
    if (samePosition) {
        at->alignment = stop.alignment;
        return;
    }
    if (at == m_stops.end()) return;  // full, and every stop held lies further left
    // When 64 stops are held, the rightmost is left out of the shift and overwritten, which makes
    // room for one further left.
    const auto last = m_count == CAPACITY ? end - 1 : end;
    std::move_backward(at, last, last + 1);
    *at = stop;
    m_count = std::min(m_count + 1, CAPACITY);
}

}  // namespace flt::imp
