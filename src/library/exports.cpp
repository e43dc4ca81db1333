// The functions the shared library exports, and nothing else (exports.map, qv_dox.def).
#include "core/frame/filter_info.h"
#include "library/entry_points.h"
#include "platform/global_memory.h"
#include "qv_dox/filter.h"

extern "C" {

// RunImport is noexcept, so no C++ exception can unwind through this C interface into the host;
// one that reached that boundary would end the process through std::terminate.
QV_API uint16_t QV_CALL QV_Import(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* io_cell,
                                  FH_HOST_SETTINGS* settings, uint32_t reserved) {
    return flt::imp::RunImport(package, file, bytes, io_cell, settings, reserved);
}

QV_API uint16_t QV_CALL QV_Export(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* out_package,
                                  FH_HOST_SETTINGS* settings, uint32_t* out_size) {
    return flt::exp::RunExport(document, file, out_package, settings, out_size);
}

QV_API void QV_CALL GetFilterInfo(void* block) { flt::FillFilterInfo(block); }

// The public header offers global memory functions where the system has none of its own.
#if defined(QV_GMEM_MOVEABLE)

QV_API QV_HGLOBAL QV_GlobalAlloc(uint32_t flags, size_t bytes) {
    // Just the movable bit is looked at; other bits in flags have no effect, so flags of 0 give a
    // fixed block.
    const bool movable = (flags & QV_GMEM_MOVEABLE) != 0;
    return flt::platform::AllocateGlobal(
        bytes, movable ? flt::platform::GlobalKind::movable : flt::platform::GlobalKind::fixed);
}

QV_API void* QV_GlobalLock(QV_HGLOBAL block) { return flt::platform::LockGlobalHandle(block); }

QV_API int QV_GlobalUnlock(QV_HGLOBAL block) { return flt::platform::UnlockGlobalHandle(block) ? 1 : 0; }

QV_API size_t QV_GlobalSize(QV_HGLOBAL block) { return flt::platform::GetGlobalSize(block); }

// Answers in the manner of the Windows GlobalFree: null means the block is gone, and the handle
// itself comes back when it could not be freed, so the caller still holds it.
QV_API QV_HGLOBAL QV_GlobalFree(QV_HGLOBAL block) { return flt::platform::FreeGlobal(block) ? nullptr : block; }

#endif

}  // extern "C"
