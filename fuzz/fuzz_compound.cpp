// An OLE object's storage into the compound-file reader and the services built on it: the class
// name, the cached preview, and caching a new preview. A file that reads must write, and what it
// writes must read back as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/common/compound_file.h"
#include "platform/ole.h"

namespace {

using flt::platform::CCompoundFile;
using flt::platform::CompoundEntry;

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// Same names, types and stream bytes, storage by storage. The writer sorts siblings, so each is
// matched with one of the same name that no other has taken (a damaged file may repeat names).
bool SameTree(const CCompoundFile& a, const CompoundEntry& x, const CCompoundFile& b, const CompoundEntry& y) {
    if (x.type != y.type || x.name != y.name || x.data != y.data || x.children.size() != y.children.size()) {
        return false;
    }
    std::vector<bool> taken(y.children.size(), false);
    for (const size_t mine : x.children) {
        bool matched = false;
        for (size_t i = 0; i < y.children.size() && !matched; ++i) {
            if (taken[i] || !SameTree(a, a.Entry(mine), b, b.Entry(y.children[i]))) continue;
            taken[i] = true;
            matched = true;
        }
        if (!matched) return false;
    }
    return true;
}

void CheckRoundTrip(std::span<const uint8_t> bytes) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(bytes);
    if (!file) return;
    const std::optional<std::vector<uint8_t>> written = file->Write();
    if (!written) Finding("a compound file that reads does not write");
    const std::optional<CCompoundFile> again = CCompoundFile::Read(*written);
    if (!again) Finding("a written compound file does not read");
    if (!SameTree(*file, file->Root(), *again, again->Root())) Finding("a written compound file reads otherwise");
}

// A preview of a few metafile records, so that caching writes a stream of its own.
flt::platform::OlePreview SmallPreview() {
    constexpr size_t METAFILE_BYTES = 64;
    constexpr int32_t EXTENT = 1000;
    flt::platform::OlePreview preview;
    preview.metafile.assign(METAFILE_BYTES, 0);
    preview.width = EXTENT;
    preview.height = EXTENT;
    return preview;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);  // exactly the input's length
    CheckRoundTrip(bytes);
    (void)flt::platform::OleClassName(bytes);
    (void)flt::platform::LoadOlePreview(bytes);
    if (const auto cached = flt::platform::CacheOlePreview(bytes, SmallPreview())) {
        if (!flt::platform::LoadOlePreview(*cached)) Finding("a cached preview does not load");
    }
    return 0;
}
