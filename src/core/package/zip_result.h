// What the ZIP container's operations answer. The container never raises; its callers turn these
// into result codes (out of memory becomes code 3, every other failure of a part code 4).
#pragma once

#include <cstdint>

namespace flt {

enum ZipResult : uint8_t {
    ZIP_OK = 0,
    ZIP_NO_ENTRY = 1,       // no central directory entry was given
    ZIP_BAD_SIGNATURE = 2,  // a central or local header signature is wrong
    ZIP_NO_DATA = 3,        // no local header, or the entry's data is not (or cannot be) there
    ZIP_NO_MEMORY = 4,      // an allocation failed
    ZIP_ZLIB_ERROR = 5,     // inflate or deflate failed or did not end exactly at the declared size
    ZIP_UNSUPPORTED = 6,    // compression method or version needed not supported
    ZIP_CRC_MISMATCH = 7,   // the CRC-32 of the extracted bytes differs from the stored one
    ZIP_ZLIB_INIT = 8,      // the zlib stream cannot be initialised
    ZIP_TOO_LARGE = 9,      // more entries or bytes than the archive's 16- and 32-bit fields hold,
                            // or than the destination holds
};

}  // namespace flt
