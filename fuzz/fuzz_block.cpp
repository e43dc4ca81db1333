// A host document block into the export.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flt::fuzz::ExportBlock({data, size}, flt::fuzz::OptionsFrom(static_cast<uint8_t>(size)));
    return 0;
}
