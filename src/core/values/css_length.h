// VML lengths: CSS lengths in style attributes, and VML fractions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "core/vocab/value_lists.h"

namespace flt {

// What a number written without a unit stands for, when it is not one of the CSS units.
enum class BareNumber : uint8_t {
    none,        // nothing: 0
    emu,         // EMU
    keepNumber,  // the number as it stands, whatever follows it
};
using CssBareUnit = std::variant<BareNumber, vocab::CssLengthUnit>;

inline constexpr int32_t VML_FRACTION_ONE = 65536;  // 16.16 fixed point

// A CSS length in twips; 0 when the text is no length or the result leaves 32 bits. px count at
// `dpi`; %, em and ex are hundredths of `percentBase`; `bareUnit` stands for a missing unit.
int32_t ParseCssLength(std::u16string_view text, int32_t dpi, int32_t percentBase, CssBareUnit bareUnit);

// A VML fraction as 16.16 fixed point: "0.5" is 32768, "70000f" a count of 1/65536ths. Values
// above 1.0 are held to 1.0.
std::optional<int32_t> ParseVmlFraction(std::u16string_view text);

}  // namespace flt
