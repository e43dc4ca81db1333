// Percentages and angles of DrawingML and WordprocessingML.
//
// A percentage is kept in thousandths of a percent (100000 is 100 %), an angle in 60000ths of a
// degree. Transitional documents write a percentage as a plain number of thousandths, Strict
// ones as "50%"; both forms arrive here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace flt {

inline constexpr int32_t PERCENT_SCALE = 1000;        // thousandths of a percent per percent
inline constexpr int32_t FIXED_PERCENT_MAX = 100000;  // 100 %
inline constexpr int32_t FIXED_ANGLE_MAX = 21600000;  // 360 degrees

enum class PercentForm : uint8_t {
    numberOrPercent,  // a plain number of thousandths, else the percent form
    percentOnly,      // "12.5%" only
};

// Percent form: optional '-', digits, optionally '.' and digits, then '%' ending the text.
std::optional<int32_t> ParsePercentage(std::u16string_view text, PercentForm form);
std::optional<int32_t> ParsePositivePercentage(std::u16string_view text, PercentForm form);       // >= 0
std::optional<int32_t> ParsePositiveFixedPercentage(std::u16string_view text, PercentForm form);  // 0..100 %
std::optional<int32_t> ParseFixedPercentage(std::u16string_view text, PercentForm form);          // -100 %..100 %
// ST_PositiveFixedAngle: 0..21600000.
std::optional<int32_t> ParsePositiveFixedAngle(std::u16string_view text);

}  // namespace flt
