/*
 * Reads, writes, measures and truncates files through POSIX descriptors that the caller opened and
 * still owns; nothing here opens or closes one. Every function first narrows the handle to a
 * descriptor and fails if it does not fit. Reading and writing then loop over partial transfers,
 * adding to `done` as they go, so after a failure `done` still tells how many bytes went through.
 * Reads, writes and truncation all work from the descriptor's current position.
 */
#include "platform/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace flt::platform {

namespace {

// A QV_FILE is a descriptor here; values that no descriptor can have are refused.
bool ToDescriptor(FileHandle file, int& descriptor) noexcept {
    if (file < 0 || file > INT_MAX) return false;
    descriptor = static_cast<int>(file);
    return true;
}

// Keeps each transfer within what a signed size can report on a 32-bit system.
constexpr uint32_t MOST_PER_TRANSFER = uint32_t{1} << 30;

// Callers keep `done` below `count`, so the subtraction cannot wrap. A count of 3 GiB goes out in
// at least three transfers.
size_t NextTransfer(uint32_t count, uint32_t done) noexcept { return std::min(count - done, MOST_PER_TRANSFER); }

}  // namespace

bool ReadFromFile(FileHandle file, void* buffer, uint32_t count, uint32_t& done) noexcept {
    done = 0;
    int descriptor = -1;
    if (!ToDescriptor(file, descriptor)) return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (done < count) {
        const ssize_t got = ::read(descriptor, bytes + done, NextTransfer(count, done));
        // A signal arrived before any byte was moved; the same transfer is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        // Ending early is still success: the caller learns of a short read only by comparing
        // `done` with `count`.
        if (got == 0) break;  // end of file
        done += static_cast<uint32_t>(got);
    }
    return true;
}

bool WriteToFile(FileHandle file, const void* buffer, uint32_t count, uint32_t& done) noexcept {
    done = 0;
    int descriptor = -1;
    if (!ToDescriptor(file, descriptor)) return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        const ssize_t put = ::write(descriptor, bytes + done, NextTransfer(count, done));
        if (put < 0 && errno == EINTR) continue;
        // Zero bytes written counts as failure, since repeating a write that makes no progress
        // could loop forever.
        if (put <= 0) return false;
        done += static_cast<uint32_t>(put);
    }
    return true;
}

std::optional<uint64_t> QueryFileSize(FileHandle file) noexcept {
    int descriptor = -1;
    struct stat status = {};
    if (!ToDescriptor(file, descriptor) || fstat(descriptor, &status) != 0 || status.st_size < 0) return std::nullopt;
    return static_cast<uint64_t>(status.st_size);
}

std::optional<uint64_t> QueryFilePosition(FileHandle file) noexcept {
    int descriptor = -1;
    if (!ToDescriptor(file, descriptor)) return std::nullopt;
    // Moving by zero from the current position reports it without changing it. Descriptors that
    // cannot seek, such as pipes, fail here.
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position < 0) return std::nullopt;
    return static_cast<uint64_t>(position);
}

bool TruncateFileAtPosition(FileHandle file) noexcept {
    int descriptor = -1;
    if (!ToDescriptor(file, descriptor)) return false;
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    // The position itself is left alone, so it ends up exactly at the new end of the file.
    return position >= 0 && ftruncate(descriptor, position) == 0;
}

}  // namespace flt::platform
