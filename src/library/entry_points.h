// The two converting calls behind QV_Import and QV_Export. Each runs the entry frame around its
// own filter object.
#pragma once

#include <cstdint>

#include "qv_dox/filter.h"

namespace flt::imp {
uint16_t RunImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell, FH_HOST_SETTINGS* settings,
                   uint32_t reserved) noexcept;
}  // namespace flt::imp

namespace flt::exp {
uint16_t RunExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings,
                   uint32_t* outSize) noexcept;
}  // namespace flt::exp
