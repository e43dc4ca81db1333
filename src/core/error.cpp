/*
 * Raises result codes as exceptions and turns a captured exception back into its code by
 * rethrowing it, with the catch-all handler last.
 */
#include "core/error.h"

#include <new>

namespace flt::err {

void ThrowError(int32_t code) { throw CError(code); }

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
