/*
 * Passes ThrowZipError a result and a fallback code and compares what it throws: nothing for
 * success, ERR_OUT_OF_MEMORY for ZIP_NO_MEMORY whatever the fallback, and the fallback itself for
 * the other failures tried.
 */
#include "core/package/zip_error.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"

namespace flt {
namespace {

std::optional<int32_t> RaisedCode(ZipResult result, int32_t code) {
    try {
        ThrowZipError(result, code);
    } catch (const err::CError& error) {
        return error.Code();
    }
    // Reached when nothing was thrown; another exception type would escape and fail the test.
    return std::nullopt;
}

TEST(ZipErrorTest, OutOfMemoryStaysCodeThree) {
    struct Case {
        ZipResult result = ZIP_OK;
        int32_t code = 0;
        std::optional<int32_t> raised;
    };
    const Case cases[] = {
        {ZIP_OK, err::ERR_READ, std::nullopt},
        {ZIP_NO_MEMORY, err::ERR_GENERIC, err::ERR_OUT_OF_MEMORY},
        {ZIP_CRC_MISMATCH, err::ERR_GENERIC, err::ERR_GENERIC},
        {ZIP_NO_DATA, err::ERR_READ, err::ERR_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        EXPECT_EQ(RaisedCode(c.result, c.code), c.raised);
    }
}

}  // namespace
}  // namespace flt
