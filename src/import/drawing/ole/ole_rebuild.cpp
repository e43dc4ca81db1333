/*
 * Builds the storage bytes of an OLE object from an embedded compound file and an optional
 * preview. RebuildOleObject converts the preview, scales its extent and has the platform cache
 * both; a failed conversion or caching falls through to a plain copy of the embedded bytes.
 */
#include "import/drawing/ole/ole_rebuild.h"

#include "core/metafile/metafile.h"
#include "platform/ole.h"

namespace flt::imp {
namespace {

using vocab::ContentType;

constexpr int64_t HIMETRIC_PER_TWIP_NUMERATOR = 254;
constexpr int64_t HIMETRIC_PER_TWIP_DENOMINATOR = 144;
constexpr int64_t HIMETRIC_ROUNDING = 72;

}  // namespace

int32_t TwipsToHimetric(int32_t twips) noexcept {
    // Half the denominator is added to round: 1 twip gives (254 + 72) / 144 = 2. The product is
    // taken in 64 bits because large extents would overflow 32.
    return static_cast<int32_t>((int64_t{twips} * HIMETRIC_PER_TWIP_NUMERATOR + HIMETRIC_ROUNDING) /
                                HIMETRIC_PER_TWIP_DENOMINATOR);
}

std::optional<std::vector<uint8_t>> PreviewMetafile(const OLE_PREVIEW_SOURCE& preview, PictureBox& box) {
    // The WMF branch never fills the box, so it must not keep values from an earlier call.
    box = PictureBox{};
    switch (preview.format) {
    case ContentType::imagePng: return PngToMetafile(preview.bytes, box);
    case ContentType::imageXEmf: return platform::ConvertEmfToWmf(preview.bytes, box);
    case ContentType::imageXWmf: {
        const size_t skip = preview.placeableHeader ? sizeof(PLACEABLE_HEADER) : 0;
        // A file no longer than its header holds no metafile records.
        if (preview.bytes.size() <= skip) return std::nullopt;
        return std::vector<uint8_t>(preview.bytes.begin() + static_cast<ptrdiff_t>(skip), preview.bytes.end());
    }
    default: return std::nullopt;
    }
}

std::optional<REBUILT_OLE_OBJECT> RebuildOleObject(std::span<const uint8_t> embedded,
                                                   const std::optional<OLE_PREVIEW_SOURCE>& preview, int32_t width,
                                                   int32_t height) {
    if (!IsCompoundFile(embedded)) return std::nullopt;
    REBUILT_OLE_OBJECT rebuilt;
    if (preview) {
        if (std::optional<std::vector<uint8_t>> metafile = PreviewMetafile(*preview, rebuilt.box)) {
            platform::OlePreview cached{std::move(*metafile), TwipsToHimetric(width), TwipsToHimetric(height)};
            if (std::optional<std::vector<uint8_t>> storage = platform::CacheOlePreview(embedded, cached)) {
                rebuilt.storage = std::move(*storage);
                rebuilt.previewCached = true;
                return rebuilt;
            }
        }
    }
    // A storage the cache cannot take, like one without a usable preview, keeps its own bytes.
    rebuilt.storage.assign(embedded.begin(), embedded.end());
    // The box may already be filled here, so it counts only when previewCached is set.
    return rebuilt;
}

}  // namespace flt::imp
