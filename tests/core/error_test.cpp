/*
 * Checks which code the error thrown by ThrowHResult carries: the memory and existing-storage
 * results replace the code passed in, and another failure keeps it.
 */
#include "core/error.h"

#include <gtest/gtest.h>

namespace flt::err {
namespace {

int32_t CodeRaisedBy(HResult hr, int32_t code) {
    try {
        ThrowHResult(hr, code);
    } catch (const CError& error) {
        return error.Code();
    }
    // Reached when nothing was thrown. No case expects ERR_NONE, so a call that returns normally
    // fails the test.
    return ERR_NONE;
}

TEST(ThrowHResult, MemoryAndExistingStorageHaveCodesOfTheirOwn) {
    constexpr HResult FAILED = static_cast<HResult>(0x80004005u);  // a failure with no code of its own
    struct Case {
        HResult hr;
        int32_t passed;
        int32_t raised;
    };
    for (const Case c : {Case{HR_OUT_OF_MEMORY, ERR_WRITE, ERR_OUT_OF_MEMORY},
                         Case{HR_STORAGE_NO_MEMORY, ERR_GENERIC, ERR_OUT_OF_MEMORY},
                         Case{HR_STORAGE_EXISTS, ERR_GENERIC, ERR_BAD_PARAMETER},
                         Case{FAILED, ERR_GENERIC, ERR_GENERIC}, Case{FAILED, ERR_READ, ERR_READ}}) {
        EXPECT_EQ(CodeRaisedBy(c.hr, c.passed), c.raised) << std::hex << c.hr;
    }
}

}  // namespace
}  // namespace flt::err
