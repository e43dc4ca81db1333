// Conversions of shared property groups into host values: the colour a shading shows and the
// width a border draws.
#pragma once

#include <cstdint>

#include "import/formatting/format_records.h"

namespace flt::imp {

struct CTheme;

// What document colours are resolved against: the theme for theme colours (none leaves them
// unset) and the window-text colour for an automatic shading foreground.
struct COLOR_CONTEXT {
    Colorref windowText = 0;
    const CTheme* theme = nullptr;
};

// The RGB of a theme colour, or `otherwise` when there is none, no theme, or no colour in its slot.
Colorref ThemeColorOr(const CTheme* theme, const FI_THEME_COLOR& ref, Colorref otherwise);

// A shading whose theme colours stand in for its fill and foreground: the RGB values written
// beside them are what the writer last saw of the theme.
FI_SHADING WithThemeColors(const FI_SHADING& shading, const CTheme* theme);

// The one colour a shading shows: its fill, its foreground, or a mix of both for a percentage
// pattern. `windowText` stands in for an automatic foreground; `fallback` is the answer when the
// shading names nothing to show. Theme colours are resolved before, by the caller.
Colorref ResolveShadingColor(const FI_SHADING& shading, Colorref fallback, Colorref windowText);

// How a border's w:sz is read: page borders may be art borders, whose size is in points.
enum class BorderArt : uint8_t { lineOnly, allowed };

// The drawn width of a border side in twips.
int32_t BorderWidthTwips(const FI_BORDER& border, BorderArt art);

}  // namespace flt::imp
