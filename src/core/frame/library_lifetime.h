// What the library does when it is loaded into the host's process and unloaded again.
#pragma once

namespace flt {

// Obtains the allocation heap, records the system's version and installs the fault guard.
// False, and the load fails, when no heap can be had.
bool OnProcessAttach() noexcept;

// Removes the fault guard and destroys a heap the filter created.
void OnProcessDetach() noexcept;

}  // namespace flt
