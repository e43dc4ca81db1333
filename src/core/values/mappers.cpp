#include "core/values/mappers.h"

#include <algorithm>
#include <array>

#include "core/text/language.h"
#include "core/values/integers.h"
#include "core/values/units.h"

namespace flt {
namespace {

using vocab::Border;

constexpr std::array LINE_BORDER_STYLES = {
    Border::dashDotStroked, Border::dashSmallGap, Border::dashed,     Border::dotDash, Border::dotDotDash,
    Border::dotted,         Border::double_,      Border::doubleWave, Border::inset,   Border::outset,
    Border::single,         Border::triple,       Border::wave,
};
// The run from thick to threeDEngrave: thick, the thick-thin and thin-thick gaps and the 3-D styles.
constexpr Border LINE_RUN_FIRST = Border::thick;
constexpr Border LINE_RUN_LAST = Border::threeDEngrave;

constexpr int64_t EIGHTHS_PER_POINT = 8;
constexpr int32_t SMALLEST_VISIBLE_TWIPS = 3;  // up to here a border still gets one eighth

}  // namespace

bool IsLineBorderStyle(Border style) {
    if (style >= LINE_RUN_FIRST && style <= LINE_RUN_LAST) return true;
    return std::ranges::find(LINE_BORDER_STYLES, style) != LINE_BORDER_STYLES.end();
}

// Wide enough for any signed or unsigned 32-bit width; anything past a byte's worth of eighths
// is cut before the product could overflow.
uint8_t TwipsToEighthPoints(int64_t twips) {
    if (twips <= 0) return 0;
    if (twips <= SMALLEST_VISIBLE_TWIPS) return 1;
    if (twips >= int64_t{EIGHTH_POINTS_MAX} * TWIPS_PER_POINT) return EIGHTH_POINTS_MAX;
    const int64_t eighths = (twips * EIGHTHS_PER_POINT + TWIPS_PER_POINT / 2) / TWIPS_PER_POINT;
    return static_cast<uint8_t>(std::min<int64_t>(eighths, EIGHTH_POINTS_MAX));
}

vocab::ContentType NormalizeImageContentType(vocab::ContentType type) {
    using vocab::ContentType;
    switch (type) {
    case ContentType::imageDotPng: return ContentType::imagePng;
    case ContentType::imageBmp:
    case ContentType::imageXMsBmp: return ContentType::imageXBmp;
    default: return type;
    }
}

std::optional<uint32_t> ParseLangId(std::u16string_view text) {
    constexpr size_t LCID_HEX_DIGITS = 4;
    if (const std::optional<uint32_t> hex = ParseHexDigits(text, LCID_HEX_DIGITS); hex && *hex != 0) return hex;
    if (const std::optional<uint32_t> number = ParseUInt32(text); number && *number != 0) return number;
    const uint32_t lcid = LanguageTagToLcid(text);
    if (lcid != 0) return lcid;
    return std::nullopt;
}

}  // namespace flt
