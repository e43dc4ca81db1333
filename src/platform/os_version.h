// The operating system's version, read once at load where the system has one to tell.
#pragma once

#include <cstdint>
#include <optional>

namespace flt::platform {

struct OsVersion {
    uint32_t version = 0;  // major version in the high 16 bits, minor in the low 16
    bool isNt = false;     // the NT family of Windows
};

void RecordOsVersion() noexcept;

// What RecordOsVersion read; none on a system that is not Windows.
std::optional<OsVersion> RecordedOsVersion() noexcept;

}  // namespace flt::platform
