// One-byte host text in the ANSI code page that hosts use most, turned into UTF-16 without asking
// the system, so that the common case costs one table look-up a character.
#pragma once

#include <cstdint>
#include <span>

namespace flt {

inline constexpr uint32_t CODE_PAGE_WINDOWS_1252 = 1252;

// One unit per byte: 0x80-0x9F become the characters that code page gives them, the five bytes
// it leaves undefined and every other byte keep their value. `out` holds at least bytes.size().
void Cp1252ToUtf16(std::span<const uint8_t> bytes, std::span<char16_t> out);

}  // namespace flt
