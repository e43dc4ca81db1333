// The host's open files: a HANDLE on Windows, a file descriptor elsewhere.
#pragma once

#include <cstdint>
#include <optional>

#include "qv_dox/filter.h"

namespace flt::platform {

using FileHandle = QV_FILE;
inline constexpr FileHandle NO_FILE = QV_NO_FILE;

// Reads at the current position until `count` bytes or the end of the file; `done` tells how many
// arrived. False when the system reports an error.
bool ReadFromFile(FileHandle file, void* buffer, uint32_t count, uint32_t& done) noexcept;

// Writes at the current position; false unless all `count` bytes were written.
bool WriteToFile(FileHandle file, const void* buffer, uint32_t count, uint32_t& done) noexcept;

std::optional<uint64_t> QueryFileSize(FileHandle file) noexcept;
std::optional<uint64_t> QueryFilePosition(FileHandle file) noexcept;

// Cuts the file at its current position.
bool TruncateFileAtPosition(FileHandle file) noexcept;

}  // namespace flt::platform
