/*
 * Moves whole files between disk and memory. ReadWholeFile checks the path, fills a new block
 * under a lock and passes it on only when every byte has arrived. WriteWholeFile creates a
 * temporary file, then writes, flushes, closes and renames it, in that order. System failures come
 * back as a CFileProblem, with errno turned into words, and the small descriptor functions hide
 * the differences between Windows and POSIX.
 */
#include "files.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qvdox {
namespace {

namespace fs = std::filesystem;

// How many names a temporary file may try before the directory counts as unwritable.
constexpr int TEMPORARY_NAME_ATTEMPTS = 16;
// The largest piece one write call is given (the Windows call counts in an unsigned int).
constexpr size_t WRITE_PIECE = size_t{1} << 30;

// Leaves outOfMemory false; the two places that run out of memory build their result directly.
CFileProblem Problem(const std::string& reason) { return {reason, false}; }
CFileProblem ErrnoProblem(int error) { return Problem(std::generic_category().message(error)); }

// The few descriptor calls, in each system's spelling.
#if defined(_WIN32)
std::FILE* OpenForReading(const fs::path& path) { return _wfopen(path.c_str(), L"rb"); }
// The exclusive flag makes the call fail with EEXIST when the name is taken, which WriteWholeFile
// relies on to try another. The binary flag stops newline translation.
int CreateExclusive(const fs::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
// The cast loses nothing, because WriteAll passes at most WRITE_PIECE bytes.
long long WritePiece(int fd, const uint8_t* data, size_t count) {
    return _write(fd, data, static_cast<unsigned>(count));
}
int Flush(int fd) { return _commit(fd); }
int Close(int fd) { return _close(fd); }
#else
std::FILE* OpenForReading(const fs::path& path) { return std::fopen(path.c_str(), "rb"); }
int CreateExclusive(const fs::path& path) {
    constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the user's umask
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, NEW_FILE_MODE);
}
long long WritePiece(int fd, const uint8_t* data, size_t count) { return write(fd, data, count); }
int Flush(int fd) { return fsync(fd); }
int Close(int fd) { return close(fd); }
#endif

class CInputFile {
public:
    explicit CInputFile(const fs::path& path) : m_file(OpenForReading(path)) {}
    ~CInputFile() {
        if (m_file != nullptr) std::fclose(m_file);
    }
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    std::FILE* Get() const { return m_file; }

private:
    std::FILE* m_file;
};

// A name beside the target that no other file has: ".NAME.qvdox-NUMBER.tmp".
fs::path TemporaryNameFor(const fs::path& target, std::minstd_rand& random) {
    fs::path name = target;
    // Only the file name changes, so the temporary file shares the target's directory and the
    // rename need not cross file systems. For out/a.docx and the number 48271 the name is
    // out/.a.docx.qvdox-48271.tmp.
    name.replace_filename("." + target.filename().string() + ".qvdox-" + std::to_string(random()) + ".tmp");
    return name;
}

// One call may take fewer bytes than it is given, so the span shrinks by what was written until it
// is empty. An interrupted call is repeated with the same bytes.
CFileProblem WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const long long written = WritePiece(fd, bytes.data(), std::min(bytes.size(), WRITE_PIECE));
        if (written < 0) {
            if (errno == EINTR) continue;
            return ErrnoProblem(errno);
        }
        // Without this a write that takes nothing would repeat forever.
        if (written == 0) return Problem("the disk took no more bytes");
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return {};
}

}  // namespace

// The caller's block changes only on success.
CFileProblem ReadWholeFile(const fs::path& path, CHostBlock& block) {
    std::error_code error;
    if (!fs::exists(path, error)) return Problem("no such file");
    if (!fs::is_regular_file(path, error)) return Problem("not a regular file");
    const uintmax_t size = fs::file_size(path, error);
    if (error) return Problem(error.message());
    // Matters where size_t is narrower than the file size, as with a 5 GiB file in a 32-bit
    // process.
    if (size > std::numeric_limits<size_t>::max()) return Problem("too large to hold in memory");

    const CInputFile file(path);
    if (file.Get() == nullptr) return ErrnoProblem(errno);
    CHostBlock read = CHostBlock::Allocate(static_cast<size_t>(size));
    if (read.IsEmpty()) return {"not enough memory to hold it", true};
    {
        const CLockedBytes bytes(read.Handle(), static_cast<size_t>(size));
        if (!bytes.IsUsable()) return {"not enough memory to hold it", true};
        // For an empty file no lock is taken, and reading 0 of 0 bytes counts as complete.
        if (std::fread(bytes.Bytes().data(), 1, bytes.Bytes().size(), file.Get()) != bytes.Bytes().size()) {
            return std::ferror(file.Get()) ? ErrnoProblem(errno) : Problem("the file shrank while it was read");
        }
    }
    block = std::move(read);
    return {};
}

CFileProblem WriteWholeFile(const fs::path& path, std::span<const uint8_t> bytes) {
    std::minstd_rand random(std::random_device{}());
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(path, random);
        fd = CreateExclusive(temporary);
        // Only a taken name is worth another attempt; any other error ends the search.
        if (fd < 0 && errno != EEXIST) return ErrnoProblem(errno);
    }
    if (fd < 0) return Problem("no temporary file could be made beside it");

    CFileProblem problem = WriteAll(fd, bytes);
    // Flushing before the rename keeps the target's name from pointing to data that has not
    // reached the disk.
    if (!problem && Flush(fd) != 0) problem = ErrnoProblem(errno);
    // The file is closed even after a failure, but the first problem is the one reported. Windows
    // would refuse to rename a file still open here.
    if (Close(fd) != 0 && !problem) problem = ErrnoProblem(errno);
    std::error_code error;
    if (!problem) {
        fs::rename(temporary, path, error);
        if (error) problem = Problem(error.message());
    }
    // The outcome of the removal is ignored, so the caller sees the original reason.
    if (problem) fs::remove(temporary, error);
    return problem;
}

}  // namespace qvdox
