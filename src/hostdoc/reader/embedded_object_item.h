// The embedded-object items of host OLE object records: a small signed header in front of the
// object's structured-storage bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace flt {

class CEmbeddedObjectItems {
public:
    // The storage bytes inside an item payload; empty when the payload is no item. The item must
    // lie inside the payload and the storage inside the item. The first item whose sizes agree
    // is checked in full (size field and signature), and its outcome stands for the later ones
    // of the export.
    std::span<const uint8_t> CheckEmbeddedObjectItem(std::span<const uint8_t> payload);

private:
    std::optional<bool> m_firstItemValid;
};

}  // namespace flt
