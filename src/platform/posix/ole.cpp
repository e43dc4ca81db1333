// OLE objects without the system's structured storage: the compound file read and written by
// our own code, the preview kept in the presentation stream the system's data cache writes, and
// the class name taken from the CompObj stream.
#include "platform/ole.h"

#include <cstring>
#include <string_view>

#include "platform/common/compound_file.h"
#include "platform/common/ole_presentation.h"
#include "platform/ole_comp_obj.h"

namespace flt::platform {
std::optional<std::vector<uint8_t>> CacheOlePreview(std::span<const uint8_t> storage, const OlePreview& preview) {
    // The stream holds a header and then the metafile, so the two sizes together must stay within
    // UINT32_MAX. Subtracting the header size from the limit keeps the check itself from
    // overflowing.
    if (preview.metafile.size() > UINT32_MAX - PRESENTATION_HEADER_SIZE) return std::nullopt;
    std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    // Only the parsed copy changes. The caller's bytes stay as they were, and the result is a
    // whole new compound file.
    file->SetRootStream(PRESENTATION_STREAM, PresentationStream(preview));
    return file->Write();
}

std::optional<OlePreview> LoadOlePreview(std::span<const uint8_t> storage) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    // Looks in the one stream that CacheOlePreview sets; unlike LoadOleBitmap, it tries no other
    // presentation stream.
    const CompoundEntry* stream = file->FindRootStream(PRESENTATION_STREAM);
    if (stream == nullptr) return std::nullopt;
    return PreviewOfStream(stream->data);
}

std::optional<std::vector<uint8_t>> LoadOleBitmap(std::span<const uint8_t> storage) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    for (uint32_t index = 0; index < PRESENTATION_STREAMS_SEARCHED; ++index) {
        const CompoundEntry* stream = file->FindRootStream(PresentationStreamName(index));
        // A gap in the numbering does not end the search, and neither does a stream that yields no
        // bitmap: if stream 0 is missing and 1 has none, 2 is still tried. The lowest index with a
        // bitmap wins.
        if (stream == nullptr) continue;
        if (std::optional<std::vector<uint8_t>> bitmap = BitmapOfStream(stream->data)) return bitmap;
    }
    return std::nullopt;
}

std::optional<std::u16string> OleClassName(std::span<const uint8_t> storage) {
    const std::optional<CCompoundFile> file = CCompoundFile::Read(storage);
    if (!file) return std::nullopt;
    const CompoundEntry* stream = file->FindRootStream(COMP_OBJ_STREAM);
    if (stream == nullptr) return std::nullopt;
    return ClassNameOfCompObj(stream->data);
}

std::optional<std::vector<uint8_t>> ConvertEmfToWmf(std::span<const uint8_t>, MetafileBox& box) {
    // No conversion happens here, so the box is cleared to keep the caller from reading stale
    // values beside the empty result.
    box = MetafileBox{};
    return std::nullopt;
}

}  // namespace flt::platform
