/*
 * Boils shading and border records down to the single values a host field can hold: one RGB colour
 * and one width in twips. A shading goes through WithThemeColors first, so that theme references
 * replace the written RGB values, and then through ResolveShadingColor, which picks the fill, the
 * foreground, a blend of both or the fallback. Border widths take a separate path by style and
 * size. The functions share no state.
 */
#include "import/formatting/host_values.h"

#include <algorithm>
#include <array>

#include "core/values/mappers.h"
#include "core/values/units.h"
#include "import/theme/theme.h"

namespace flt::imp {
namespace {

using vocab::Border;
using vocab::Shd;

constexpr Colorref WHITE = 0xFFFFFF;
constexpr int32_t PER_MILLE = 1000;

struct CPatternShare {
    Shd pattern;
    int32_t perMille;  // of the foreground in the mix
};

// The shares are per mille because some patterns stand for half percents: pct12 is 125, pct37 is
// 375. A pattern without a row here counts as having no foreground share.
constexpr std::array PERCENT_PATTERNS = {
    CPatternShare{Shd::pct5, 50},   CPatternShare{Shd::pct10, 100}, CPatternShare{Shd::pct12, 125},
    CPatternShare{Shd::pct15, 150}, CPatternShare{Shd::pct20, 200}, CPatternShare{Shd::pct25, 250},
    CPatternShare{Shd::pct30, 300}, CPatternShare{Shd::pct35, 350}, CPatternShare{Shd::pct37, 375},
    CPatternShare{Shd::pct40, 400}, CPatternShare{Shd::pct45, 450}, CPatternShare{Shd::pct50, 500},
    CPatternShare{Shd::pct55, 550}, CPatternShare{Shd::pct60, 600}, CPatternShare{Shd::pct62, 625},
    CPatternShare{Shd::pct65, 650}, CPatternShare{Shd::pct70, 700}, CPatternShare{Shd::pct75, 750},
    CPatternShare{Shd::pct80, 800}, CPatternShare{Shd::pct85, 850}, CPatternShare{Shd::pct87, 875},
    CPatternShare{Shd::pct90, 900}, CPatternShare{Shd::pct95, 950},
};

// No row has a share of 0, so 0 can tell the caller that the pattern is not a percentage.
int32_t ForegroundShare(Shd pattern) {
    const auto found = std::ranges::find(PERCENT_PATTERNS, pattern, &CPatternShare::pattern);
    return found != PERCENT_PATTERNS.end() ? found->perMille : 0;
}

// Blends the three 8-bit channels separately, dropping fractions. Black on white at 250 gives (250
// * 0 + 750 * 255) / 1000 = 191 per channel, so 0xBFBFBF.
Colorref Mix(Colorref foreground, Colorref fill, int32_t perMille) {
    constexpr unsigned CHANNEL_BITS = 8;
    constexpr uint32_t CHANNEL_MASK = 0xFF;
    constexpr unsigned CHANNELS = 3;
    Colorref mixed = 0;
    for (unsigned channel = 0; channel < CHANNELS; ++channel) {
        const unsigned shift = channel * CHANNEL_BITS;
        const int32_t front = static_cast<int32_t>(foreground >> shift & CHANNEL_MASK);
        const int32_t back = static_cast<int32_t>(fill >> shift & CHANNEL_MASK);
        const int32_t value = (perMille * front + (PER_MILLE - perMille) * back) / PER_MILLE;
        mixed |= static_cast<Colorref>(value) << shift;
    }
    return mixed;
}

// Border widths for the styles that draw more than one line, and for a w:sz of 0.
constexpr int32_t MULTI_LINE_FACTOR = 5;  // two lines and the gap, in twips per eighth
constexpr int32_t DOUBLE_WIDTH_WITHOUT_SIZE = 30;
constexpr int32_t THICK_WIDTH_WITHOUT_SIZE = 15;
constexpr int32_t TRIPLE_WIDTH_WITHOUT_SIZE = 45;
constexpr int32_t TRIPLE_TWIPS_PER_SIZE = 60;  // per eighth, before the division by eight
constexpr int32_t WIDTH_WITHOUT_SIZE = 15;
constexpr int64_t EIGHTHS_PER_POINT = 8;

}  // namespace

Colorref ThemeColorOr(const CTheme* theme, const FI_THEME_COLOR& ref, Colorref otherwise) {
    if (theme == nullptr || !ref.IsSet()) return otherwise;
    const Colorref resolved = theme->ResolveThemeColor({ref.color, ref.shade, ref.tint});
    // A theme slot that resolves to the automatic colour counts as having none, so the written
    // value stays.
    return resolved != COLOR_AUTO ? resolved : otherwise;
}

FI_SHADING WithThemeColors(const FI_SHADING& shading, const CTheme* theme) {
    FI_SHADING resolved = shading;
    resolved.fill = ThemeColorOr(theme, shading.themeFill, shading.fill);
    resolved.color = ThemeColorOr(theme, shading.themeColor, shading.color);
    return resolved;
}

Colorref ResolveShadingColor(const FI_SHADING& shading, Colorref fallback, Colorref windowText) {
    const Colorref fill = shading.fill;
    // An automatic foreground is replaced before the pattern is looked at, so a solid automatic
    // shading gives windowText.
    const Colorref foreground = shading.color != COLOR_AUTO ? shading.color : windowText;
    const Colorref fillOrFallback = fill != COLOR_AUTO ? fill : fallback;
    switch (shading.pattern) {
    case Shd::unknown: return fallback;
    case Shd::solid: return foreground;
    default: break;
    }
    const int32_t share = ForegroundShare(shading.pattern);
    if (share == 0) return fillOrFallback;  // clear, nil, stripes and crosses
    // An automatic fill is mixed as white here, not as the fallback that the unmixed patterns
    // take.
    return Mix(foreground, fill != COLOR_AUTO ? fill : WHITE, share);
}

int32_t BorderWidthTwips(const FI_BORDER& border, BorderArt art) {
    // A negative size is read as 0 and gets the width without size. The 64-bit type keeps the
    // products below from overflowing.
    const int64_t size = std::max<int64_t>(border.size, 0);
    int64_t width = 0;
    switch (border.style) {
    case Border::unknown:
    case Border::nil:
    case Border::none: return 0;
    case Border::double_: width = size == 0 ? DOUBLE_WIDTH_WITHOUT_SIZE : size * MULTI_LINE_FACTOR; break;
    case Border::thick: width = size == 0 ? THICK_WIDTH_WITHOUT_SIZE : size * MULTI_LINE_FACTOR; break;
    case Border::triple:
        // Adding half the divisor rounds to the nearest twip: size 4 gives (240 + 4) / 8 = 30,
        // size 1 gives 64 / 8 = 8.
        width = size == 0 ? TRIPLE_WIDTH_WITHOUT_SIZE
                          : (size * TRIPLE_TWIPS_PER_SIZE + EIGHTHS_PER_POINT / 2) / EIGHTHS_PER_POINT;
        break;
    default:
        if (size == 0) {
            width = WIDTH_WITHOUT_SIZE;
        } else if (art == BorderArt::allowed && !IsLineBorderStyle(border.style)) {
            // Art sizes are whole points, so size 10 is 200 twips.
            width = size * TWIPS_PER_POINT;
        } else {
            // Line sizes are eighths of a point, rounded to the nearest twip: size 4 gives (80 +
            // 4) / 8 = 10.
            width = (size * TWIPS_PER_POINT + EIGHTHS_PER_POINT / 2) / EIGHTHS_PER_POINT;
        }
        break;
    }
    return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

}  // namespace flt::imp
