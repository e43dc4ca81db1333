#include "core/values/percent.h"

#include "core/values/integers.h"
#include "core/values/value_cursor.h"

namespace flt {
namespace {

std::optional<int32_t> ParsePercentForm(std::u16string_view text) {
    CValueCursor cursor(text);
    const bool negative = cursor.Take(u'-');
    DecimalNumber number;
    if (!cursor.TakeDecimal(number) || !cursor.Take(u'%') || !cursor.AtEnd()) return std::nullopt;
    if (number.integer > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    const int64_t magnitude =
        static_cast<int64_t>(number.integer) * PERCENT_SCALE + MulDiv64(number.fraction, PERCENT_SCALE, number.scale);
    return FitInto<int32_t>(std::optional<int64_t>(negative ? -magnitude : magnitude));
}

std::optional<int32_t> Within(std::optional<int32_t> value, int32_t lowest, int32_t highest) {
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ParsePercentage(std::u16string_view text, PercentForm form) {
    if (form == PercentForm::numberOrPercent) {
        if (const std::optional<int32_t> number = ParseInt32(text)) return number;
    }
    return ParsePercentForm(text);
}

std::optional<int32_t> ParsePositivePercentage(std::u16string_view text, PercentForm form) {
    return Within(ParsePercentage(text, form), 0, std::numeric_limits<int32_t>::max());
}

std::optional<int32_t> ParsePositiveFixedPercentage(std::u16string_view text, PercentForm form) {
    return Within(ParsePercentage(text, form), 0, FIXED_PERCENT_MAX);
}

std::optional<int32_t> ParseFixedPercentage(std::u16string_view text, PercentForm form) {
    return Within(ParsePercentage(text, form), -FIXED_PERCENT_MAX, FIXED_PERCENT_MAX);
}

std::optional<int32_t> ParsePositiveFixedAngle(std::u16string_view text) {
    return Within(ParseInt32(text), 0, FIXED_ANGLE_MAX);
}

}  // namespace flt
