// The bytes of the package, from the first source the host gave: a global memory block (read in
// place, never freed), an open file from its current position to its end, or a pointer into
// memory (copied).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/memory/byte_buffer.h"
#include "core/memory/global_mem.h"
#include "core/package/zip_package.h"
#include "platform/file_io.h"
#include "platform/global_memory.h"

namespace flt::imp {

struct IMPORT_SOURCES {
    platform::GlobalHandle package = nullptr;
    platform::FileHandle file = platform::NO_FILE;
    const void* bytes = nullptr;
    // The host's length of the bytes behind the pointer; without it the readable memory from
    // the pointer to the end of its region is taken.
    std::optional<uint32_t> memoryLength;
};

class CPackageInput {
public:
    // Code 4 without any source; code 1 for empty input; code 4 for a file position that cannot
    // be read or lies beyond the end, a failed or short read, and memory that faults when copied.
    void Open(const IMPORT_SOURCES& sources);

    std::span<const uint8_t> Bytes() const { return m_bytes; }

private:
    void OpenInputFromHGlobal(platform::GlobalHandle package);
    void OpenInputFromFile(platform::FileHandle file);
    void OpenInputFromMemory(const void* bytes, std::optional<uint32_t> memoryLength);

    CGlobalMem m_global;   // the host's block, locked while the package is read
    CByteBuffer m_buffer;  // file and memory input
    std::span<const uint8_t> m_bytes;
};

// Opens the package over `bytes` without copying them; code 1 for an OLE compound file and for
// anything that is not a readable ZIP archive.
void OpenPackageBytes(std::span<const uint8_t> bytes, ZipPackage& package);

}  // namespace flt::imp
