// What GetFilterInfo tells the host: a small record copied into a block the caller sizes.
#pragma once

#include <cstdint>

namespace flt {

#pragma pack(push, 1)
// Little-endian, as the host reads it. The values past the versions are constants that the host
// interprets; the filter only writes them.
struct FILTER_INFO {
    uint32_t size;              // the bytes copied: the caller's size, at most sizeof(FILTER_INFO)
    uint32_t interfaceVersion;  // HOST_INTERFACE_VERSION
    uint32_t interfaceVersionAgain;
    uint32_t hostValue12;
    uint16_t hostValue16;
    uint16_t hostValue18;
    uint16_t hostValue20;
    uint16_t hostValue22;
    uint16_t hostValue24;
    uint8_t reserved[30];
};
#pragma pack(pop)
static_assert(sizeof(FILTER_INFO) == 56);

FILTER_INFO MakeFilterInfo() noexcept;

// Copies min(size, 56) bytes of FILTER_INFO into block, whose first u32 is its size. A block that
// cannot be read, is smaller than its size field, or cannot be written is left alone.
void FillFilterInfo(void* block) noexcept;

}  // namespace flt
