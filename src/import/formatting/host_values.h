// Conversions of shared property groups into host values: the colour a shading shows and the
// width a border draws.
#pragma once

#include <cstdint>

#include "import/formatting/format_records.h"

namespace flt::imp {

// The one colour a shading shows: its fill, its foreground, or a mix of both for a percentage
// pattern. `windowText` stands in for an automatic foreground; `fallback` is the answer when the
// shading names nothing to show. Theme colours are resolved before, by the caller.
Colorref ResolveShadingColor(const FI_SHADING& shading, Colorref fallback, Colorref windowText);

// How a border's w:sz is read: page borders may be art borders, whose size is in points.
enum class BorderArt : uint8_t { lineOnly, allowed };

// The drawn width of a border side in twips.
int32_t BorderWidthTwips(const FI_BORDER& border, BorderArt art);

}  // namespace flt::imp
