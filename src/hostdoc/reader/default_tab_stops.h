// The default tab stops of paragraphs that set none of their own, one table for each writing
// direction: what the import fills in and what the export writes.
#pragma once

#include <array>
#include <cstdint>

#include "hostdoc/format/host_records.h"

namespace flt {

class CHostDocument;

inline constexpr int32_t HOST_DEFAULT_TAB_INTERVAL = 1134;  // 2 cm in twips

using TabStopTable = std::array<FH_TAB_STOP, HOST_TAB_STOPS>;

class CDefaultTabStops {
public:
    CDefaultTabStops() : CDefaultTabStops(HOST_DEFAULT_TAB_INTERVAL) {}
    explicit CDefaultTabStops(int32_t interval) { SetDefaultTabStops(interval); }

    // Stops at every multiple of the interval below TAB_POSITION_NONE, at most HOST_TAB_STOPS,
    // the rest left empty; an interval of 0 or below gives none.
    void SetDefaultTabStops(int32_t interval);

    // At opening: a document whose first block has several paragraph formats, one of them
    // without tab stops, gets no default stops.
    void CheckDefaultTabStops(const CHostDocument& document);

    int32_t Interval() const noexcept { return m_interval; }
    const TabStopTable& LeftToRight() const noexcept { return m_leftToRight; }
    const TabStopTable& RightToLeft() const noexcept { return m_rightToLeft; }
    const TabStopTable& Table(bool rightToLeft) const noexcept { return rightToLeft ? m_rightToLeft : m_leftToRight; }

private:
    int32_t m_interval = 0;
    TabStopTable m_leftToRight{};
    TabStopTable m_rightToLeft{};
};

}  // namespace flt
