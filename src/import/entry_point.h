// The frame around one import: QV_Import's arguments go to a CFImport, whose outcome becomes the
// host's result code.
#pragma once

#include <cstdint>

#include "qv_dox/filter.h"

namespace flt::imp {

uint16_t RunImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell, FH_HOST_SETTINGS* settings,
                   uint32_t reserved) noexcept;

}  // namespace flt::imp
