/*
 * Gives this holder a new array, while copies made earlier keep the old one.
 */
#include "core/memory/shared_bytes.h"

#include "core/memory/heap.h"

namespace flt {

uint8_t* CSharedBytes::Allocate(size_t n) {
    if (n == 0) {
        m_storage.reset();
    } else {
        m_storage = MakeSharedHeapArray(n);
    }
    m_size = n;
    return m_storage.get();
}

}  // namespace flt
