// An anonymous temporary file, handed to the filter the way a host hands its files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "qv_dox/filter.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace flt::test {

class CTempFile {
public:
    CTempFile() : m_stream(std::tmpfile()) {}
    ~CTempFile() {
        if (m_stream != nullptr) std::fclose(m_stream);
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }

    QV_FILE Handle() const {
#if defined(_WIN32)
        return static_cast<QV_FILE>(_get_osfhandle(_fileno(m_stream)));
#else
        return fileno(m_stream);
#endif
    }

    bool Seek(int64_t offset) const {
#if defined(_WIN32)
        LARGE_INTEGER target = {};
        target.QuadPart = offset;
        return SetFilePointerEx(reinterpret_cast<HANDLE>(Handle()), target, nullptr, FILE_BEGIN) != FALSE;
#else
        return lseek(static_cast<int>(Handle()), static_cast<off_t>(offset), SEEK_SET) == offset;
#endif
    }

private:
    std::FILE* m_stream;
};

}  // namespace flt::test
