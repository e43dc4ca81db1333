// Small helpers shared by the host reader's tests.
#pragma once

#include <cstdint>
#include <utility>

#include "core/error.h"

namespace flt::test {

// The code of the CError that f raises; ERR_NONE when it raises none.
template <typename F>
int32_t CodeOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const err::CError& error) {
        return error.Code();
    }
    return err::ERR_NONE;
}

// A field of a packed host record as a value, so that a matcher binding references to its
// arguments never sees an unaligned one.
template <typename T>
constexpr T Field(T value) {
    return value;
}

}  // namespace flt::test
