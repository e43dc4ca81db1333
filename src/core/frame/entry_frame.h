// The frame that both converting entry points run in.
//
// One call: inside the fault guard, make one filter object from the host's arguments, hold it in
// a shared pointer, run it and let it go; the outcome becomes the 16-bit code the host receives.
// No exception and, where the guard is built, no hardware fault leaves the frame.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "core/error.h"
#include "core/memory/heap.h"
#include "platform/fault_guard.h"

namespace flt {

namespace frame_detail {

// A code that does not fit the host's 16 bits is not one of ours.
constexpr uint16_t ToHostResult(int32_t code) noexcept {
    return code >= 0 && code <= UINT16_MAX ? static_cast<uint16_t>(code) : static_cast<uint16_t>(err::ERR_GENERIC);
}

template <class Filter, class... Args>
int32_t RunFilterObject(Args&... args) noexcept {
    try {
        if (!HasAllocHeap()) err::ThrowError(err::ERR_GENERIC);
        auto filter = std::make_shared<Filter>(args...);
        filter->Run();
        filter.reset();  // the object and all it owns go before the call returns
        return err::ERR_NONE;
    } catch (...) {
        return err::ResultCodeOf(std::current_exception());
    }
}

}  // namespace frame_detail

// Filter is constructed with the arguments in the order the host passed them and has Run().
template <class Filter, class... Args>
uint16_t RunFilterEntry(Args... args) noexcept {
    int32_t code = err::ERR_GENERIC;
    auto call = [&]() noexcept { code = frame_detail::RunFilterObject<Filter>(args...); };
    if (!platform::RunFaultGuarded(call)) code = err::ERR_GENERIC;
    return frame_detail::ToHostResult(code);
}

}  // namespace flt
