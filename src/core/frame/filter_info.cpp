/*
 * Builds the filter's record locally and copies as much of it as the caller's block declares room
 * for.
 */
#include "core/frame/filter_info.h"

#include <algorithm>
#include <cstring>

#include "platform/caller_memory.h"
#include "qv_dox/filter.h"

namespace flt {

FILTER_INFO MakeFilterInfo() noexcept {
    FILTER_INFO info = {};
    info.size = sizeof(FILTER_INFO);
    info.interfaceVersion = QV_HOST_FORMAT_VERSION;
    info.interfaceVersionAgain = QV_HOST_FORMAT_VERSION;
    // The host's own constants, as it expects them.
    info.hostValue12 = 1;
    info.hostValue16 = 4;
    info.hostValue18 = 0;
    info.hostValue20 = 127;
    info.hostValue22 = 33;
    info.hostValue24 = 300;
    return info;
}

void FillFilterInfo(void* block) noexcept {
    uint32_t size = 0;
    // Only the size field is probed here, since the block's length is unknown until that is read.
    if (platform::IsBadReadRange(block, sizeof(size))) return;
    std::memcpy(&size, block, sizeof(size));
    // A declared 200 is cut to 56; 20 stays, so the first 20 bytes are copied; 3 is refused below.
    size = std::min<uint32_t>(size, sizeof(FILTER_INFO));
    if (size < sizeof(size) || platform::IsBadWriteRange(block, size)) return;
    FILTER_INFO info = MakeFilterInfo();
    info.size = size;
    std::memcpy(block, &info, size);
}

}  // namespace flt
