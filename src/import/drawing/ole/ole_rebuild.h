// Rebuilding an embedded OLE object for the host: the embedded part must be a compound file; its
// preview picture (PNG, EMF or WMF) becomes a Windows metafile cached in the object's storage,
// and the storage's bytes become the data of a host OLE record. An object whose preview cannot
// be used or cached keeps its bytes as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/metafile/png_picture.h"
#include "core/vocab/value_lists.h"

namespace flt::imp {

struct OLE_PREVIEW_SOURCE {
    vocab::ContentType format = vocab::ContentType::unknown;
    std::span<const uint8_t> bytes;
    bool placeableHeader = false;  // the bytes begin with a placeable header of 22 bytes
};

struct REBUILT_OLE_OBJECT {
    std::vector<uint8_t> storage;
    bool previewCached = false;
    PictureBox box;  // of the converted preview; zero without one
};

// Extent of a metafile picture in hundredths of a millimetre, from twips.
int32_t TwipsToHimetric(int32_t twips) noexcept;

// The preview as metafile records: PNG through libpng, EMF through the platform's conversion,
// WMF as it is (without its placeable header). None for other formats or a failed conversion.
std::optional<std::vector<uint8_t>> PreviewMetafile(const OLE_PREVIEW_SOURCE& preview, PictureBox& box);

// None when `embedded` is no compound file of more than one sector: the record stays a picture.
// Otherwise the storage with the preview cached when that works, else the embedded bytes
// unchanged. Width and height (twips) give the cached picture's extent.
std::optional<REBUILT_OLE_OBJECT> RebuildOleObject(std::span<const uint8_t> embedded,
                                                   const std::optional<OLE_PREVIEW_SOURCE>& preview, int32_t width,
                                                   int32_t height);

}  // namespace flt::imp
