// VML lengths: CSS lengths in style attributes, and VML fractions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace flt {

// The unit of a CSS length: the CSS unit names (0..8, in the order of the vocabulary's CSS unit
// list) and what a caller wants done with a number that has no unit.
enum class CssLengthUnit : int8_t {
    emu = -3,         // a bare number is EMU
    keepNumber = -2,  // the number as it stands, whatever follows it
    none = -1,        // a bare number means nothing: 0
    percent = 0,
    cm,
    em,
    ex,
    in,
    mm,
    pc,
    pt,
    px,
};

inline constexpr int32_t VML_FRACTION_ONE = 65536;  // 16.16 fixed point

// A CSS length in twips; 0 when the text is no length or the result leaves 32 bits. px count at
// `dpi`; %, em and ex are hundredths of `percentBase`; `bareUnit` stands for a missing unit.
int32_t ParseCssLength(std::u16string_view text, int32_t dpi, int32_t percentBase, CssLengthUnit bareUnit);

// A VML fraction as 16.16 fixed point: "0.5" is 32768, "70000f" a count of 1/65536ths. Values
// above 1.0 are held to 1.0.
std::optional<int32_t> ParseVmlFraction(std::u16string_view text);

}  // namespace flt
