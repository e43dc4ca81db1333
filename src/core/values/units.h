// The length units of the formats, in the two units the filter counts in: twips (1/1440 inch),
// which the host stores, and EMU (1/914400 inch), which DrawingML writes.
#pragma once

#include <cstdint>

namespace flt {

inline constexpr int64_t TWIPS_PER_INCH = 1440;
inline constexpr int64_t TWIPS_PER_PICA = 240;
inline constexpr int64_t TWIPS_PER_POINT = 20;
inline constexpr int32_t TWIPS_PER_HALF_POINT = 10;

// Metric units are no whole number of twips; as ratios, integer arithmetic stays exact.
struct UnitRatio {
    int64_t numerator = 0;
    int64_t denominator = 1;
};
inline constexpr UnitRatio TWIPS_PER_CENTIMETRE{144000, 254};
inline constexpr UnitRatio TWIPS_PER_MILLIMETRE{14400, 254};

inline constexpr int64_t EMU_PER_INCH = 914400;
inline constexpr int64_t EMU_PER_CENTIMETRE = 360000;
inline constexpr int64_t EMU_PER_MILLIMETRE = 36000;
inline constexpr int64_t EMU_PER_PICA = 152400;
inline constexpr int64_t EMU_PER_POINT = 12700;
inline constexpr int64_t EMU_PER_TWIP = 635;

}  // namespace flt
