// The allocation gate of the failing-allocation tests: this program links the filter with the
// C allocator wrapped and its own operator new on top, so that every allocation made while the
// gate is armed is counted, the chosen one fails, and every block still alive when the gate
// closes is one that the filter leaked.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flt::test {

// Arms the gate: the `failAt`-th allocation from now (1-based) fails; 0 fails none.
void ArmAllocationGate(uint64_t failAt);

struct GATE_RESULT {
    uint64_t allocations = 0;  // counted while armed, the failed one included
    bool failed = false;       // the chosen allocation was reached
    size_t alive = 0;          // blocks made while armed and not yet freed
};

// Closes the gate and says what happened while it was open.
GATE_RESULT DisarmAllocationGate();

}  // namespace flt::test
