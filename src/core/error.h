// The filter's one exception type and its result codes.
//
// Every failure inside a call travels as an exception and ends as a 16-bit result code at the
// entry frame. Only two places catch: the entry frame and the XML reader's callbacks, which keep
// the code for the part loader to raise again once the parse has returned.
#pragma once

#include <cstdint>
#include <exception>

namespace flt::err {

// The codes that QV_Import and QV_Export return (see include/qv_dox/filter.h).
enum ResultCode : int32_t {
    ERR_NONE = 0,
    ERR_BAD_PARAMETER = 1,
    ERR_BAD_HOST_DATA = 2,
    ERR_OUT_OF_MEMORY = 3,
    ERR_READ = 4,
    ERR_WRITE = 5,
    ERR_GENERIC = 9,
    ERR_INTERFACE_VERSION = 10,
};

class CError : public std::exception {
public:
    explicit CError(int32_t code) noexcept : m_code(code) {}
    int32_t Code() const noexcept { return m_code; }
    const char* what() const noexcept override { return "qv_dox error"; }

private:
    int32_t m_code;
};

[[noreturn]] void ThrowError(int32_t code);

// The code that an exception stands for at the entry frame (and in the reader's callbacks).
int32_t ResultCodeOf(const std::exception_ptr& failure) noexcept;

}  // namespace flt::err
