// Reads and writes of the host's open files, at their current position.
#pragma once

#include <cstdint>

#include "platform/file_io.h"

namespace flt {

// True when all `count` bytes were read (or count is 0). Otherwise: false when `code` is 0, else
// raises flt::err::CError with `code`. The bytes that did arrive are stored in *bytesRead.
bool ReadFileChecked(platform::FileHandle file, void* buffer, uint32_t count, int32_t code,
                     uint32_t* bytesRead = nullptr);

// The writing twin: all `count` bytes or a failure.
bool WriteFileChecked(platform::FileHandle file, const void* buffer, uint32_t count, int32_t code);

}  // namespace flt
