// How the host places a floating object: its alignment and reference on each axis, and how the
// text wraps round it. The numbers are the host's.
#pragma once

#include <cstdint>

namespace flt {

enum class HorizontalAlign : uint8_t { byOffset = 0, left = 1, center = 2, right = 3, inside = 4, outside = 5 };
enum class HorizontalReference : uint8_t { margin = 0, page = 1, column = 2, character = 3 };
enum class VerticalAlign : uint8_t { byOffset = 0, top = 1, center = 2, bottom = 3, inside = 4, outside = 5 };
enum class VerticalReference : uint8_t { margin = 0, page = 1, paragraph = 2, line = 3 };
enum class HostWrap : uint8_t { topAndBottom = 1, square = 2, none = 3, tight = 4, through = 5 };

}  // namespace flt
