// An anonymous temporary file, handed to the filter the way a host hands its files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "qv_dox/filter.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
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

enum class FileAccess { readOnly, writeOnly };

// A named file in the temporary folder with the given bytes, opened as a host would open it,
// with one kind of access only; removed with the object.
class CDiskFile {
public:
    CDiskFile(std::string_view name, std::string_view bytes, FileAccess access)
        : m_path(std::filesystem::temp_directory_path() / UniqueName(name)) {
        std::ofstream(m_path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
#if defined(_WIN32)
        // A handle that writes only still lets its size be asked, as any host's would.
        const DWORD rights = access == FileAccess::readOnly ? GENERIC_READ : GENERIC_WRITE | FILE_READ_ATTRIBUTES;
        HANDLE handle = CreateFileW(m_path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        m_handle = handle == INVALID_HANDLE_VALUE ? QV_NO_FILE : reinterpret_cast<QV_FILE>(handle);
#else
        m_handle = ::open(m_path.c_str(), access == FileAccess::readOnly ? O_RDONLY : O_WRONLY);
#endif
    }
    ~CDiskFile() {
        if (m_handle != QV_NO_FILE) {
#if defined(_WIN32)
            CloseHandle(reinterpret_cast<HANDLE>(m_handle));
#else
            ::close(static_cast<int>(m_handle));
#endif
        }
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    bool IsOpen() const { return m_handle != QV_NO_FILE; }
    QV_FILE Handle() const { return m_handle; }

    // What the file holds now, read through a handle of its own.
    std::string Contents() const {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static std::string UniqueName(std::string_view name) {
        static int counter = 0;
#if defined(_WIN32)
        const unsigned long process = GetCurrentProcessId();
#else
        const unsigned long process = static_cast<unsigned long>(getpid());
#endif
        return "qv_dox_test_" + std::to_string(process) + "_" + std::to_string(++counter) + "_" + std::string(name);
    }

    std::filesystem::path m_path;
    QV_FILE m_handle = QV_NO_FILE;
};

}  // namespace flt::test
