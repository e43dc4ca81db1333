/*
 * Turns whichever source the host supplied into one span of bytes and opens the ZIP package over
 * it. A global block is locked and viewed where it lies, while a file or a memory range is copied
 * into the object's own buffer. Either way the span depends on a member, so the CPackageInput must
 * live as long as the package that reads from it.
 */
#include "import/package/package_input.h"

#include <cstring>
#include <limits>

#include "core/error.h"
#include "core/frame/file_access.h"
#include "core/metafile/metafile.h"
#include "platform/caller_memory.h"
#include "platform/fault_guard.h"

namespace flt::imp {
namespace {

// The largest input the buffer holds; a file of this size or more is what the system reports
// as a size it cannot give.
constexpr uint64_t MAX_INPUT_BYTES = std::numeric_limits<uint32_t>::max() - uint64_t{1};

uint32_t CheckedInputSize(uint64_t size) {
    // Sizes from 1 to 4294967294 pass, so the cast below loses nothing. Zero also stands for a
    // file size that could not be queried.
    if (size == 0 || size > MAX_INPUT_BYTES) err::ThrowError(err::ERR_BAD_PARAMETER);
    return static_cast<uint32_t>(size);
}

}  // namespace

void CPackageInput::Open(const IMPORT_SOURCES& sources) {
    // The first source present decides alone: if it fails, the error goes to the caller and the
    // next source is not tried.
    if (sources.package != nullptr) return OpenInputFromHGlobal(sources.package);
    if (sources.file != platform::NO_FILE) return OpenInputFromFile(sources.file);
    if (sources.bytes != nullptr) return OpenInputFromMemory(sources.bytes, sources.memoryLength);
    err::ThrowError(err::ERR_READ);
}

void CPackageInput::OpenInputFromHGlobal(platform::GlobalHandle package) {
    m_global.Attach(package, GlobalOwnership::borrowed);
    const size_t size = m_global.Size();
    if (size == 0) err::ThrowError(err::ERR_BAD_PARAMETER);
    m_bytes = {static_cast<const uint8_t*>(m_global.Lock()), size};
}

void CPackageInput::OpenInputFromFile(platform::FileHandle file) {
    const std::optional<uint64_t> size = platform::QueryFileSize(file);
    const uint32_t fileSize = CheckedInputSize(size.value_or(0));
    const std::optional<uint64_t> position = platform::QueryFilePosition(file);
    if (!position || *position > fileSize) err::ThrowError(err::ERR_READ);
    // A file already read to its end counts as empty input, not as a read error. At position 200
    // of 1000 bytes, the 800 that remain are read.
    if (*position == fileSize) err::ThrowError(err::ERR_BAD_PARAMETER);
    const uint32_t count = fileSize - static_cast<uint32_t>(*position);
    uint8_t* data = m_buffer.Resize(count, RESIZE_DISCARD);
    ReadFileChecked(file, data, count, err::ERR_READ);
    m_bytes = {m_buffer.Data(), m_buffer.Size()};
}

void CPackageInput::OpenInputFromMemory(const void* bytes, std::optional<uint32_t> memoryLength) {
    // A length that is missing, zero or larger than what can be read is set aside, and the
    // readable size measured from the pointer is used instead.
    const bool lengthUsable = memoryLength && *memoryLength > 0 && !platform::IsBadReadRange(bytes, *memoryLength);
    const uint32_t count = CheckedInputSize(lengthUsable ? *memoryLength : platform::GetReadableSize(bytes));
    uint8_t* data = m_buffer.Resize(count, RESIZE_DISCARD);
    // The range was readable when measured; the host may still change its mappings.
    auto copy = [&]() noexcept { std::memcpy(data, bytes, count); };
    if (!platform::RunFaultGuarded(copy)) err::ThrowError(err::ERR_READ);
    m_bytes = {m_buffer.Data(), m_buffer.Size()};
}

void OpenPackageBytes(std::span<const uint8_t> bytes, ZipPackage& package) {
    // The compound file test runs first, so such a file never reaches the ZIP reader.
    if (IsCompoundFile(bytes) || !package.Open(bytes)) err::ThrowError(err::ERR_BAD_PARAMETER);
}

}  // namespace flt::imp
