// Range checks by walking the address space with VirtualQuery, one question per region.
#include "platform/caller_memory.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace flt::platform {

namespace {

constexpr DWORD NOT_READABLE = PAGE_NOACCESS | PAGE_EXECUTE | PAGE_GUARD;
constexpr DWORD NOT_WRITABLE = NOT_READABLE | PAGE_READONLY | PAGE_EXECUTE_READ;  // write-copy passes

// Bytes from `cursor` to the end of its region when the region is committed and its protection
// has none of `refused`, else 0.
size_t UsableInRegion(uintptr_t cursor, DWORD refused) noexcept {
    MEMORY_BASIC_INFORMATION region = {};
    if (VirtualQuery(reinterpret_cast<const void*>(cursor), &region, sizeof(region)) != sizeof(region)) return 0;
    const auto base = reinterpret_cast<uintptr_t>(region.BaseAddress);
    if (cursor < base || cursor - base >= region.RegionSize) return 0;
    if (region.State != MEM_COMMIT || (region.Protect & refused) != 0) return 0;
    return region.RegionSize - (cursor - base);
}

bool IsBadRange(const void* begin, size_t length, DWORD refused) noexcept {
    if (length == 0) return false;
    const auto first = reinterpret_cast<uintptr_t>(begin);
    if (first == 0 || length - 1 > UINTPTR_MAX - first) return true;
    size_t checked = 0;
    while (checked < length) {
        const size_t usable = UsableInRegion(first + checked, refused);
        if (usable == 0) return true;
        checked += usable < length - checked ? usable : length - checked;
    }
    return false;
}

}  // namespace

bool IsBadReadRange(const void* begin, size_t length) noexcept { return IsBadRange(begin, length, NOT_READABLE); }

bool IsBadWriteRange(void* begin, size_t length) noexcept { return IsBadRange(begin, length, NOT_WRITABLE); }

size_t GetReadableSize(const void* begin) noexcept {
    return begin == nullptr ? 0 : UsableInRegion(reinterpret_cast<uintptr_t>(begin), NOT_READABLE);
}

int SafeWcslen(const char16_t* text) noexcept {
    if (text == nullptr) return -1;
    constexpr size_t MOST_UNITS = static_cast<size_t>(INT_MAX) + 1;  // terminator included
    const auto start = reinterpret_cast<uintptr_t>(text);
    uintptr_t readableEnd = start;
    for (size_t i = 0; i < MOST_UNITS; ++i) {
        const uintptr_t unitAt = start + i * sizeof(char16_t);
        while (readableEnd - unitAt < sizeof(char16_t)) {  // a string may run on into the next region
            const size_t more = UsableInRegion(readableEnd, NOT_READABLE);
            if (more == 0) return -1;
            readableEnd += more;
        }
        char16_t unit = 0;
        std::memcpy(&unit, reinterpret_cast<const void*>(unitAt), sizeof(unit));  // host strings need not be aligned
        if (unit == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace flt::platform
