// A whole package into the import; what it produces goes on through the export.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The options come from the package's length, so the ZIP itself stays as the fuzzer made it.
    flt::fuzz::ImportThenExport({data, size}, flt::fuzz::OptionsFrom(static_cast<uint8_t>(size)));
    return 0;
}
