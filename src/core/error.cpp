#include "core/error.h"

#include <new>

namespace flt::err {

void ThrowError(int32_t code) { throw CError(code); }

void ThrowHResult(HResult hr, int32_t code) {
    if (hr == HR_OUT_OF_MEMORY || hr == HR_STORAGE_NO_MEMORY) throw CError(ERR_OUT_OF_MEMORY);
    if (hr == HR_STORAGE_EXISTS) throw CError(ERR_BAD_PARAMETER);
    throw CError(code);
}

int32_t ResultCodeOf(const std::exception_ptr& failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const CError& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return ERR_OUT_OF_MEMORY;
    } catch (...) {
        return ERR_GENERIC;
    }
}

}  // namespace flt::err
