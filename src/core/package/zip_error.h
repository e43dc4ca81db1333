// The result code a failed ZIP operation raises where the caller names one.
#pragma once

#include <cstdint>

#include "core/package/zip_result.h"

namespace flt {

// Nothing for success; out of memory stays code 3 whatever `code` says; else raises `code`.
void ThrowZipError(ZipResult result, int32_t code);

}  // namespace flt
