// How the shared library learns that it is loaded into the host and unloaded again.
//
// The library defines the two functions below and includes this header in exactly one of its
// files: it defines the system's hook (DllMain on Windows, load and unload functions elsewhere),
// which calls them. A failed load hook makes the load fail where the system allows that.
#pragma once

namespace flt::platform {

bool OnLibraryLoad() noexcept;
void OnLibraryUnload() noexcept;

}  // namespace flt::platform

#if defined(_WIN32)
#include "platform/win32/library_hooks.inc"
#else
#include "platform/posix/library_hooks.inc"
#endif
