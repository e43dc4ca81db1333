// The four faces a run names (w:rFonts) and which of them a character is set in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flt::imp {

// In the order of the run record's font indexes and theme fonts.
enum class FontSlot : uint8_t { ascii, eastAsia, hAnsi, cs };
inline constexpr size_t FONT_SLOT_COUNT = 4;

}  // namespace flt::imp
