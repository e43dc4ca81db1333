// A Windows metafile that draws one device-independent bitmap 1:1: the few records a preview
// picture needs, written by hand so that every platform makes the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace flt {

// Sides of pictures the host draws: its metafile records hold 16-bit coordinates.
inline constexpr int32_t BITMAP_MAX_SIDE = 32767;
// The most pixel bytes a preview may take.
inline constexpr uint64_t BITMAP_MAX_BYTES = uint64_t{256} << 20;

// A bitmap stored top-down, rows padded to 4 bytes, with a colour table of 0x00RRGGBB values
// (empty for 24 bits per pixel).
struct DibImage {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 0;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> pixels;
    int32_t pixelsPerMetreX = 0;
    int32_t pixelsPerMetreY = 0;
};

// Bytes of one padded row.
uint64_t DibStride(int32_t width, uint16_t bitsPerPixel);

// The metafile: stretch mode, the image's palette (or, for an image without a colour table of
// at least two colours, a standard palette of greys and a colour cube) selected and realised,
// window origin and extent, and the bitmap stretched 1:1. None for a side outside 1..32,767 or
// pixels that do not match the sides.
std::optional<std::vector<uint8_t>> BitmapMetafile(const DibImage& image);

// The image of a packed bitmap as a clipboard or an object's cache holds it: info header,
// optional bit-field masks, colour table, pixels. Header, masks, table and pixels must all lie
// inside `block`; compressed bitmaps and sides outside 1..32,767 give none. Bit-field masks
// other than the plain ones are applied, giving 24 bits per pixel; rows come out top-down.
std::optional<DibImage> ReadPackedDib(std::span<const uint8_t> block);

}  // namespace flt
