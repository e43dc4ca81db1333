// The library's load and unload: the system's hook is defined by the header, once, here.
#include "platform/library_hooks.h"

#include "core/frame/library_lifetime.h"

bool flt::platform::OnLibraryLoad() noexcept { return flt::OnProcessAttach(); }

void flt::platform::OnLibraryUnload() noexcept { flt::OnProcessDetach(); }
