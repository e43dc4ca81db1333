// The one way values enter fields narrower than the arithmetic that made them.
//
// Host records keep many counts and measures in 16 bits while the filter computes in 32 or 64.
// Every such store goes through one of these two helpers, so that a value never wraps silently:
// either it is known to fit and a misfit is an error of the input (code 9), or the field has a
// natural limit and the value is held to it.
#pragma once

#include <concepts>
#include <limits>
#include <utility>

#include "core/error.h"

namespace flt {

// The value unchanged, or CError ERR_GENERIC when it does not fit in To.
template <std::integral To, std::integral From>
constexpr To NarrowChecked(From value) {
    if (!std::in_range<To>(value)) err::ThrowError(err::ERR_GENERIC);
    return static_cast<To>(value);
}

// The value held to the range of To.
template <std::integral To, std::integral From>
constexpr To NarrowClamped(From value) noexcept {
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

// Sums, differences and products of outside values held to the range of their type instead of
// wrapping, which for signed types is undefined.
template <std::integral T>
constexpr T AddClamped(T a, T b) noexcept {
    T result{};
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return std::cmp_less(b, 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SubtractClamped(T a, T b) noexcept {
    T result{};
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return std::cmp_less(b, 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T MultiplyClamped(T a, T b) noexcept {
    T result{};
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return std::cmp_less(a, 0) != std::cmp_less(b, 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace flt
