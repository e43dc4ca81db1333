/*
 * Folds bad arguments, platform failures and short transfers into one outcome, which Fail turns
 * into false or an exception.
 */
#include "core/frame/file_access.h"

#include "core/error.h"

namespace flt {

namespace {

bool Fail(int32_t code) {
    if (code != err::ERR_NONE) err::ThrowError(code);
    return false;
}

}  // namespace

bool ReadFileChecked(platform::FileHandle file, void* buffer, uint32_t count, int32_t code, uint32_t* bytesRead) {
    uint32_t done = 0;
    // A count of 0 succeeds before the handle or buffer is looked at; 3 bytes out of 8 count as a
    // failure.
    const bool read = count == 0 || (file != platform::NO_FILE && buffer != nullptr &&
                                     platform::ReadFromFile(file, buffer, count, done) && done == count);
    // Stored before Fail may raise, so the caller has it either way.
    if (bytesRead != nullptr) *bytesRead = done;
    return read || Fail(code);
}

bool WriteFileChecked(platform::FileHandle file, const void* buffer, uint32_t count, int32_t code) {
    uint32_t done = 0;
    const bool written = count == 0 || (file != platform::NO_FILE && buffer != nullptr &&
                                        platform::WriteToFile(file, buffer, count, done) && done == count);
    return written || Fail(code);
}

}  // namespace flt
