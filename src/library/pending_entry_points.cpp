// HAND-OVER POINT: stands in for the import until it exists, so that the library links and
// answers every import with code 9. Delete this file when RunImport is defined with the
// importer. RunExport lives with the exporter (export/entry_point.cpp).
#include "core/error.h"
#include "core/frame/entry_frame.h"
#include "library/entry_points.h"

namespace {

struct CNotBuilt {
    template <class... Args>
    explicit CNotBuilt(Args...) noexcept {}
    void Run() { flt::err::ThrowError(flt::err::ERR_GENERIC); }
};

}  // namespace

uint16_t flt::imp::RunImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell,
                             FH_HOST_SETTINGS* settings, uint32_t reserved) noexcept {
    return RunFilterEntry<CNotBuilt>(package, file, bytes, ioCell, settings, reserved);
}
