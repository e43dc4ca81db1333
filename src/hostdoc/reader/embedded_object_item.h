// The embedded-object items of host OLE object records: a small signed header in front of the
// object's structured-storage bytes, and a trailer with the object's size in pixels.
#pragma once

#include <cstdint>
#include <span>

namespace flt {

// The storage bytes inside an item payload; empty when the payload is no item. Each item is
// checked in full on its own: its size field (the payload less the 16-byte trailer the import
// writes, or less 4 as some hosts write it), its signature, and a storage that ends inside the
// item.
std::span<const uint8_t> CheckEmbeddedObjectItem(std::span<const uint8_t> payload);

}  // namespace flt
