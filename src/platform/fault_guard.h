// The fault guard: a hardware fault inside a call of the filter ends that call, not the host.
//
// A guarded body that faults is abandoned where it stands: its frames are not unwound, so what it
// had allocated stays allocated. The guard is a last resort behind the checks of the code; it is
// built only with QV_DOX_FAULT_GUARD (not in sanitizer builds, whose own handlers must see the
// fault), and elsewhere faults go their usual way.
#pragma once

namespace flt::platform {

#if defined(QV_DOX_FAULT_GUARD)
inline constexpr bool FAULT_GUARD_BUILT = true;
#else
inline constexpr bool FAULT_GUARD_BUILT = false;
#endif

// At load and unload. Installing twice is harmless; removing gives the host back exactly what it
// had, unless the host has since replaced the guard itself.
void InstallFaultGuard() noexcept;
void RemoveFaultGuard() noexcept;

using GuardedBody = void (*)(void* context) noexcept;

// Runs body(context) on this thread; false when a hardware fault ended it early.
bool RunGuarded(GuardedBody body, void* context) noexcept;

template <class Body>
bool RunFaultGuarded(Body& body) noexcept {
    return RunGuarded([](void* context) noexcept { (*static_cast<Body*>(context))(); }, &body);
}

}  // namespace flt::platform
