// The values of VML attributes and of the style attribute of VML shapes, read into the shape.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// Screen dots per inch across and down: CSS pixels become twips with them.
struct VML_RESOLUTION {
    int32_t x = 96;
    int32_t y = 96;
};

// "t", "true", "f", "false"; anything else gives nothing and the caller keeps its default.
std::optional<bool> ParseVmlBoolean(std::u16string_view text);
// Two integers separated by a comma or blanks ("0,0", "21600 21600"); nothing when either is
// missing or no integer.
std::optional<std::array<int32_t, 2>> ParseVmlPointPair(std::u16string_view text);
// Up to four CSS lengths with their unit, comma or blank separated: left, top, right, bottom; an
// empty entry keeps its default, a negative result becomes 0.
SHAPE_RECT ParseVmlInset(std::u16string_view text, const VML_RESOLUTION& dpi);

// The style attribute of a shape, its properties applied in order.
void ApplyVmlStyle(CFIShape& shape, std::u16string_view style, const VML_RESOLUTION& dpi);

// The host's wrap and fill codes of w10:wrap and v:fill types.
std::optional<HostWrap> VmlWrapCode(std::u16string_view type);
std::optional<int32_t> VmlFillTypeCode(std::u16string_view type);

}  // namespace flt::imp
