// Single bits of the host's stored flag words that several readers set the same way.
#pragma once

#include <cstdint>

namespace flt {

inline constexpr uint32_t FLAG_BIT_9 = 0x200;

// Sets bit 9 of `flags` when `on`, clears it otherwise; the other bits stay.
constexpr void SetFlagBit9(uint32_t& flags, bool on) { flags = on ? (flags | FLAG_BIT_9) : (flags & ~FLAG_BIT_9); }

}  // namespace flt
