// Measures of WordprocessingML and DrawingML: twips, half-points, EMU and universal measures.
//
// A twip is 1/1440 inch, a half-point 1/144 inch, an EMU 1/914400 inch (635 EMU make a twip).
// A universal measure is a decimal with a two-letter unit: cm, in, mm, pc, pi or pt. Negative
// measures are rounded by magnitude and then negated, so -1in is exactly -1440 twips.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/values/percent.h"
#include "core/values/units.h"

namespace flt {

inline constexpr int64_t COORDINATE_MIN = -27273042329600;  // ST_Coordinate bounds, in EMU
inline constexpr int64_t COORDINATE_MAX = 27273042316900;
inline constexpr int32_t LINE_WIDTH_MAX = 20116800;  // EMU
// What the keep-text parsers' callers store for "no number".
inline constexpr int32_t KEEP_TEXT_NO_INT = std::numeric_limits<int32_t>::max();
inline constexpr int64_t KEEP_TEXT_NO_COORDINATE = std::numeric_limits<int64_t>::min();

// EMU to twips, rounding the magnitude to nearest.
int64_t EmuToTwips(int64_t emu);

// ST_PositiveUniversalMeasure: no sign or '+', digits, optionally '.' and digits, then the unit;
// whatever follows the unit's two letters is ignored.
std::optional<uint32_t> ParseUniversalMeasureTwips(std::u16string_view text);
// The same with an optional '-', in EMU or in twips.
std::optional<int64_t> ParseSignedUniversalMeasureEmu(std::u16string_view text);
std::optional<int32_t> ParseSignedMeasureTwips(std::u16string_view text);

// ST_TwipsMeasure and ST_SignedTwipsMeasure: a decimal number of twips, rounded to nearest when
// it has a fraction (editors write "276.0"), else a universal measure.
std::optional<uint32_t> ParseTwipsMeasure(std::u16string_view text);
std::optional<int32_t> ParseSignedTwipsMeasure(std::u16string_view text);
// ST_HpsMeasure and ST_SignedHpsMeasure: whole half-points, else a universal measure truncated
// to half-points.
std::optional<uint32_t> ParseHpsMeasure(std::u16string_view text);
std::optional<int32_t> ParseSignedHpsMeasure(std::u16string_view text);

// DrawingML coordinates in EMU: a plain number within the type's bounds, else (where the type
// allows one) a universal measure.
std::optional<int64_t> ParseCoordinate(std::u16string_view text);
std::optional<int64_t> ParsePositiveCoordinate(std::u16string_view text);  // no unit form
std::optional<int32_t> ParseCoordinate32(std::u16string_view text);
std::optional<int32_t> ParsePositiveCoordinate32(std::u16string_view text);
std::optional<int32_t> ParseLineWidth(std::u16string_view text);  // 0..20116800

// ST_MeasurementOrPercent, as the widths of tables and cells write it: a plain number (the
// reader's unit decides what it counts), a universal measure in twips, or a percentage written
// with '%', in thousandths of a percent. Which form it was decides whether the width's type can
// take it.
enum class MeasureForm : uint8_t { number, measure, percent };
struct MeasureOrPercent {
    int32_t value = 0;
    MeasureForm form = MeasureForm::number;
};
std::optional<MeasureOrPercent> ParseMeasurementOrPercent(std::u16string_view text);

// A number where one is written, else the text kept as it stands (a view into the argument).
struct IntOrText {
    std::optional<int32_t> number;
    std::u16string_view text;
};
struct CoordinateOrText {
    std::optional<int64_t> number;
    std::u16string_view text;
};
// nullopt for empty text only.
std::optional<IntOrText> ParseIntOrKeepText(std::u16string_view text);
std::optional<CoordinateOrText> ParseCoordinateOrKeepText(std::u16string_view text);

}  // namespace flt
