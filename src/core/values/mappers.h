// Small mappings between values that several readers and writers share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/vocab/value_lists.h"

namespace flt {

inline constexpr uint8_t EIGHTH_POINTS_MAX = 255;  // w:sz of a border is one byte

// True for the line styles, whose w:sz counts eighths of a point; the art borders count whole
// points.
bool IsLineBorderStyle(vocab::Border style);

// A border width in twips as eighths of a point: 1 to 3 twips stay visible as 1, and the result
// is held to one byte.
uint8_t TwipsToEighthPoints(int64_t twips);

inline vocab::PresetLineDash FindPresetDash(std::u16string_view text) {
    return vocab::FindValue<vocab::PresetLineDash>(text);
}

// Image content types that packages misspell, folded into the one the filter knows.
vocab::ContentType NormalizeImageContentType(vocab::ContentType type);

// A w:lang style value as a locale identifier: four hexadecimal digits, a decimal number or a
// language tag, in that order of preference; nothing when none gives a non-zero identifier.
std::optional<uint32_t> ParseLangId(std::u16string_view text);

}  // namespace flt
