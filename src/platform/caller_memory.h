// Checks of memory that the host hands in, made before it is read or written.
//
// They ask the system how the address space is mapped: one question per call, not one per page.
// A range of length 0 is good wherever it points; a null pointer with a length, and a range that
// wraps around the end of the address space, are bad.
#pragma once

#include <cstddef>

namespace flt::platform {

bool IsBadReadRange(const void* begin, size_t length) noexcept;
bool IsBadWriteRange(void* begin, size_t length) noexcept;

// Bytes from `begin` to the end of its memory region when that region is readable, else 0.
size_t GetReadableSize(const void* begin) noexcept;

// The length of a NUL-terminated host string in units, or -1 for a null pointer, for a string
// that runs into memory that cannot be read, and for one longer than an int can count.
int SafeWcslen(const char16_t* text) noexcept;

}  // namespace flt::platform
