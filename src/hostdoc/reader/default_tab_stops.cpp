/*
 * Builds the default tab stops as two parallel tables with equal positions, left-aligned for one
 * direction and right-aligned for the other, and clears both when an opened document turns out to
 * do without them.
 */
#include "hostdoc/reader/default_tab_stops.h"

#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt {
namespace {

constexpr FH_TAB_STOP EMPTY_STOP{TAB_LEFT, TAB_POSITION_NONE};
constexpr uint16_t FEWEST_FORMATS_CHECKED = 2;  // one format alone always keeps the stops

bool HasNoTabStops(const FH_PARA_FORMAT& format) {
    return format.tabs[0].kind != TAB_RIGHT_EDGE && format.tabs[0].position == TAB_POSITION_NONE;
}

}  // namespace

void CDefaultTabStops::SetDefaultTabStops(int32_t interval) {
    m_interval = interval;
    // Both tables are emptied first, so stops of an earlier, smaller interval cannot survive.
    m_leftToRight.fill(EMPTY_STOP);
    m_rightToLeft.fill(EMPTY_STOP);
    if (interval <= 0) return;
    for (size_t i = 0; i < HOST_TAB_STOPS; ++i) {
        // Computed in 64 bits and cut off before the cast to int16_t; an interval of 1,134 gives
        // 1,134, 2,268, 3,402 and so on.
        const int64_t position = int64_t{interval} * static_cast<int64_t>(i + 1);
        if (position >= TAB_POSITION_NONE) break;
        m_leftToRight[i] = FH_TAB_STOP{TAB_LEFT, static_cast<int16_t>(position)};
        m_rightToLeft[i] = FH_TAB_STOP{TAB_RIGHT, static_cast<int16_t>(position)};
    }
}

void CDefaultTabStops::CheckDefaultTabStops(const CHostDocument& document) {
    if (m_interval == 0) return;
    CTextBlockView first;
    first.Parse(document.Bytes(), document.Header().firstTextBlock);
    // Only the first text block is consulted, and the first format without stops decides.
    const uint16_t formats = first.Counts().paraFormatCount;
    if (formats < FEWEST_FORMATS_CHECKED) return;
    for (size_t i = 0; i < formats; ++i) {
        if (HasNoTabStops(first.ParaFormat(i))) {
            SetDefaultTabStops(0);
            return;
        }
    }
}

}  // namespace flt
