// PNG preview pictures of OLE objects, decoded with libpng into a bitmap and wrapped in a
// Windows metafile, the form the host's OLE data cache keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/metafile/bitmap_metafile.h"
#include "platform/ole.h"

namespace flt {

// Box of a converted picture: its extent in pixels and its resolution in pixels per inch x 10.
// The system's metafile conversion fills the same record, so every preview gives one kind of box.
using PictureBox = platform::MetafileBox;

// The PNG as a bitmap: grey and palette images keep 1 or 4 bits or become 8 with their colour
// table, colour images 24 bits; alpha is dropped. None for bytes that are no PNG, a damaged
// PNG, a side above BITMAP_MAX_SIDE or pixels above BITMAP_MAX_BYTES.
std::optional<DibImage> DecodePng(std::span<const uint8_t> bytes);

// DecodePng, then BitmapMetafile; `box` is zeroed first and filled on success.
std::optional<std::vector<uint8_t>> PngToMetafile(std::span<const uint8_t> bytes, PictureBox& box);

}  // namespace flt
