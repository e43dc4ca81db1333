#include "platform/os_version.h"

namespace flt::platform {

// Only Windows has a version that code paths choose by; here there is nothing to record.
void RecordOsVersion() noexcept {}

std::optional<OsVersion> RecordedOsVersion() noexcept { return std::nullopt; }

}  // namespace flt::platform
