/*
 * Hands the host's arguments unchanged to the shared entry frame, instantiated for CFImport, and
 * returns its result code.
 */
#include "import/entry_point.h"

#include "core/frame/entry_frame.h"
#include "import/import_filter.h"

namespace flt::imp {

uint16_t RunImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell, FH_HOST_SETTINGS* settings,
                   uint32_t reserved) noexcept {
    return RunFilterEntry<CFImport>(package, file, bytes, ioCell, settings, reserved);
}

}  // namespace flt::imp
