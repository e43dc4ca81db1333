// The shared corpus of real documents, beside the checkout. Tests that use it skip, saying so,
// when it is not there: a clone on its own builds and passes without it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace flt::test {

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path CorpusFolder(const char* folder) {
    return std::filesystem::path(QV_DOX_SHARED_DIR) / "corpus" / folder;
}

// The files of a corpus folder ("documents" or "broken") in name order; none when the folder
// is not there.
inline std::vector<std::filesystem::path> CorpusFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(folder), error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace flt::test
