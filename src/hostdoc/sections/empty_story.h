// The empty story: a constant text block without characters that stands in for a header or
// footer a section shows as blank, so that it does not take on its predecessor's. The import
// writes it as a placeholder, the export gives it to sections that must show nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace flt {

inline constexpr size_t EMPTY_STORY_BYTES = 246;

// The same bytes at the same address on every call.
std::span<const uint8_t> EmptyStoryBlock();

}  // namespace flt
