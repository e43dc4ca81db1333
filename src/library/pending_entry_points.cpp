// HAND-OVER POINT: stands in for the import and the export until they exist, so that the library
// links and answers every converting call with code 9. Delete this file when RunImport and
// RunExport are defined with the importer and the exporter.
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

uint16_t flt::exp::RunExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings,
                             uint32_t* outSize) noexcept {
    return RunFilterEntry<CNotBuilt>(document, file, outPackage, settings, outSize);
}
