/*
 * Reads, writes, measures and cuts files through Win32 handles that the caller opened and must
 * close. Transfers go on from the handle's current position and move it, and truncation cuts at
 * that same position.
 */
#include "platform/file_io.h"

#include <windows.h>

namespace flt::platform {

namespace {

HANDLE ToHandle(FileHandle file) noexcept { return reinterpret_cast<HANDLE>(file); }

}  // namespace

bool ReadFromFile(FileHandle file, void* buffer, uint32_t count, uint32_t& done) noexcept {
    done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (done < count) {
        DWORD got = 0;
        // One call may deliver less than asked: with count 10 and 4 bytes got, the next asks for 6
        // at offset 4. End of file still returns true, so callers must compare done with count.
        if (ReadFile(ToHandle(file), bytes + done, count - done, &got, nullptr) == FALSE) return false;
        if (got == 0) break;  // end of file
        done += got;
    }
    return true;
}

bool WriteToFile(FileHandle file, const void* buffer, uint32_t count, uint32_t& done) noexcept {
    done = 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        DWORD put = 0;
        // A successful write of 0 bytes counts as failure, as the loop would otherwise never end.
        if (WriteFile(ToHandle(file), bytes + done, count - done, &put, nullptr) == FALSE || put == 0) return false;
        done += put;
    }
    return true;
}

std::optional<uint64_t> QueryFileSize(FileHandle file) noexcept {
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(ToHandle(file), &size) == FALSE || size.QuadPart < 0) return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

std::optional<uint64_t> QueryFilePosition(FileHandle file) noexcept {
    LARGE_INTEGER position = {};
    // Moving by zero from the current position reports it without changing it.
    if (SetFilePointerEx(ToHandle(file), LARGE_INTEGER{}, &position, FILE_CURRENT) == FALSE || position.QuadPart < 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(position.QuadPart);
}

bool TruncateFileAtPosition(FileHandle file) noexcept { return SetEndOfFile(ToHandle(file)) != FALSE; }

}  // namespace flt::platform
