// The fault guard of a build without it (sanitizer and fuzzing builds, whose own handlers must
// see every fault): faults take their usual way.
#include "platform/fault_guard.h"

#if !defined(QV_DOX_FAULT_GUARD)

namespace flt::platform {

void InstallFaultGuard() noexcept {}
void RemoveFaultGuard() noexcept {}

bool RunGuarded(GuardedBody body, void* context) noexcept {
    body(context);
    return true;
}

}  // namespace flt::platform

#endif
