/*
 * Turns a failed ZipResult into a raised error; success simply returns to the caller.
 */
#include "core/package/zip_error.h"

#include "core/error.h"

namespace flt {

void ThrowZipError(ZipResult result, int32_t code) {
    if (result == ZIP_OK) return;
    err::ThrowError(result == ZIP_NO_MEMORY ? err::ERR_OUT_OF_MEMORY : code);
}

}  // namespace flt
