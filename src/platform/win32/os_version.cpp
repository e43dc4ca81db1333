#include "platform/os_version.h"

#include <windows.h>

namespace flt::platform {

namespace {

constexpr uint32_t VERSION_PART_MASK = 0xFFFF;
constexpr int MAJOR_SHIFT = 16;

static_assert(sizeof(OSVERSIONINFOEXA) == 156 && sizeof(OSVERSIONINFOA) == 148);

// Written once at load, before any call can read it.
OsVersion g_version;
bool g_recorded = false;

bool ReadVersion(OSVERSIONINFOEXA& info, DWORD recordSize) noexcept {
    info = {};
    info.dwOSVersionInfoSize = recordSize;
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
}

}  // namespace

void RecordOsVersion() noexcept {
    OSVERSIONINFOEXA info = {};
    // The extended record first, the basic one on systems that do not know it.
    if (!ReadVersion(info, sizeof(OSVERSIONINFOEXA)) && !ReadVersion(info, sizeof(OSVERSIONINFOA))) info = {};
    g_version.isNt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    g_version.version =
        (info.dwMajorVersion & VERSION_PART_MASK) << MAJOR_SHIFT | (info.dwMinorVersion & VERSION_PART_MASK);
    g_recorded = true;
}

std::optional<OsVersion> RecordedOsVersion() noexcept {
    if (!g_recorded) return std::nullopt;
    return g_version;
}

}  // namespace flt::platform
