// The default tab stops the export writes for paragraphs, one table for each writing direction.
#pragma once

#include <array>
#include <cstdint>

#include "hostdoc/format/host_records.h"

namespace flt {

class CHostDocument;

inline constexpr uint16_t DEFAULT_TAB_INTERVAL = 1134;  // 2 cm in twips

using TabStopTable = std::array<FH_TAB_STOP, HOST_TAB_STOPS>;

class CDefaultTabStops {
public:
    CDefaultTabStops() { SetDefaultTabStops(DEFAULT_TAB_INTERVAL); }

    // Stops at every multiple of the interval below TAB_POSITION_NONE, at most HOST_TAB_STOPS,
    // the rest left empty; an interval of 0 gives none.
    void SetDefaultTabStops(uint16_t interval);

    // At opening: a document whose first block has several paragraph formats, one of them
    // without tab stops, gets no default stops.
    void CheckDefaultTabStops(const CHostDocument& document);

    uint16_t Interval() const noexcept { return m_interval; }
    const TabStopTable& LeftToRight() const noexcept { return m_leftToRight; }
    const TabStopTable& RightToLeft() const noexcept { return m_rightToLeft; }

private:
    uint16_t m_interval = 0;
    TabStopTable m_leftToRight{};
    TabStopTable m_rightToLeft{};
};

}  // namespace flt
