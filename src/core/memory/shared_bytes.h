// CSharedBytes: a fixed-size, zero-filled byte array that copies of the holder share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace flt {

class CSharedBytes {
public:
    // A fresh zero-filled array of n bytes replaces the storage; n = 0 lets it go and answers
    // null. Raises std::bad_alloc, leaving the holder as it was.
    uint8_t* Allocate(size_t n);

    uint8_t* Data() const noexcept { return m_storage.get(); }
    size_t Size() const noexcept { return m_size; }

private:
    std::shared_ptr<uint8_t[]> m_storage;
    size_t m_size = 0;
};

}  // namespace flt
