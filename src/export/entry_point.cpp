/*
 * Passes one export call's arguments unchanged to the shared entry frame, with CFExport as the
 * filter.
 */
#include "export/entry_point.h"

#include "core/frame/entry_frame.h"
#include "export/export_filter.h"

uint16_t flt::exp::RunExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings,
                             uint32_t* outSize) noexcept {
    return RunFilterEntry<CFExport>(document, file, outPackage, settings, outSize);
}
