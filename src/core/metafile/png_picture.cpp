#include "core/metafile/png_picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>

namespace flt {
namespace {

constexpr size_t PNG_SIGNATURE_SIZE = 8;
constexpr size_t CHUNK_LENGTH_SIZE = 4;
constexpr size_t CHUNK_TYPE_SIZE = 4;
constexpr size_t CHUNK_CRC_SIZE = 4;
constexpr std::array<uint8_t, CHUNK_TYPE_SIZE> END_CHUNK = {'I', 'E', 'N', 'D'};
constexpr std::array<uint8_t, CHUNK_TYPE_SIZE> DATA_CHUNK = {'I', 'D', 'A', 'T'};
constexpr uint32_t DEFAULT_PIXELS_PER_METRE = 3780;  // 96 per inch
constexpr int32_t MILLIMETRES_PER_INCH_X10 = 254;
constexpr int32_t MILLIMETRES_PER_METRE = 1000;
constexpr uint16_t BITS_RGB = 24;
constexpr uint32_t FULL_INTENSITY = 255;
constexpr unsigned RED_SHIFT = 16;
constexpr unsigned GREEN_SHIFT = 8;

// What the read callback hands libpng: the bytes, and nothing beyond them.
struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// A request past the end is an error: libpng skips a chunk by reading the length its header
// claims, so inventing bytes would let a few bytes of file cost gigabytes of reading.
void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) png_error(png, "the picture ends early");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

// The bytes of all image data chunks. libpng allocates and clears the length a chunk claims before
// it reads the chunk, so a few bytes could cost gigabytes: none unless every chunk up to the end
// chunk lies inside the bytes.
std::optional<uint64_t> ImageDataBytes(std::span<const uint8_t> bytes) {
    constexpr size_t FRAME = CHUNK_LENGTH_SIZE + CHUNK_TYPE_SIZE + CHUNK_CRC_SIZE;
    constexpr unsigned BYTE_BITS = 8;
    uint64_t total = 0;
    size_t at = PNG_SIGNATURE_SIZE;
    while (bytes.size() - at >= FRAME) {
        size_t length = 0;
        for (size_t i = 0; i < CHUNK_LENGTH_SIZE; ++i) length = length << BYTE_BITS | bytes[at + i];
        if (length > bytes.size() - at - FRAME) return std::nullopt;
        const std::span<const uint8_t> type = bytes.subspan(at + CHUNK_LENGTH_SIZE, CHUNK_TYPE_SIZE);
        if (std::ranges::equal(type, END_CHUNK)) return total;
        if (std::ranges::equal(type, DATA_CHUNK)) total += length;
        at += FRAME + length;
    }
    return std::nullopt;
}

// Deflate makes at most this many bytes of each byte it reads, so image data shorter than the
// pixels need over this cannot be whole; the bitmap is not allocated for it.
bool CanHoldPixels(uint64_t dataBytes, uint64_t pixelBits) {
    constexpr uint64_t DEFLATE_MOST_EXPANSION = 1032;
    constexpr unsigned BYTE_BITS = 8;
    return pixelBits / BYTE_BITS <= (dataBytes + 1) * DEFLATE_MOST_EXPANSION;
}

// libpng reports errors by jumping back to the setjmp of the read step; no C++ object with a
// destructor lives in the frames between.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

class CPngReader {
public:
    CPngReader() noexcept {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (m_png != nullptr) m_info = png_create_info_struct(m_png);
    }
    ~CPngReader() { png_destroy_read_struct(&m_png, m_info != nullptr ? &m_info : nullptr, nullptr); }
    CPngReader(const CPngReader&) = delete;
    CPngReader& operator=(const CPngReader&) = delete;

    bool IsReady() const noexcept { return m_png != nullptr && m_info != nullptr; }
    png_structp Png() const noexcept { return m_png; }
    png_infop Info() const noexcept { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

struct PngLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    size_t rowBytes = 0;
    uint64_t sourceBits = 0;  // of all pixels as stored, before any transformation
};

// Each step below runs under its own setjmp and touches only plain data.
bool ReadHeader(png_structp png, png_infop info, PngSource* source, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_user_limits(png, BITMAP_MAX_SIDE, BITMAP_MAX_SIDE);
    png_set_read_fn(png, source, ReadFromSource);
    png_read_info(png, info);
    layout->bitDepth = png_get_bit_depth(png, info);
    layout->colorType = png_get_color_type(png, info);
    layout->sourceBits = uint64_t{png_get_image_width(png, info)} * png_get_image_height(png, info) *
                         png_get_channels(png, info) * static_cast<uint64_t>(layout->bitDepth);
    if ((layout->colorType & PNG_COLOR_MASK_ALPHA) != 0) png_set_strip_alpha(png);
    if (layout->bitDepth == 16) png_set_strip_16(png);
    if (layout->bitDepth == 2) png_set_packing(png);
    if ((layout->colorType & PNG_COLOR_MASK_COLOR) != 0 && layout->colorType != PNG_COLOR_TYPE_PALETTE) {
        png_set_bgr(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

uint16_t BitsPerPixel(const PngLayout& layout) {
    if (layout.colorType == PNG_COLOR_TYPE_RGB || layout.colorType == PNG_COLOR_TYPE_RGB_ALPHA) return BITS_RGB;
    return static_cast<uint16_t>(layout.bitDepth == 1 || layout.bitDepth == 4 ? layout.bitDepth : 8);
}

uint32_t Grey(uint32_t value) { return value << RED_SHIFT | value << GREEN_SHIFT | value; }

std::vector<uint32_t> ColorTable(png_structp png, png_infop info, const PngLayout& layout) {
    std::vector<uint32_t> colors;
    if (layout.colorType == PNG_COLOR_TYPE_GRAY || layout.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        const uint32_t sourceBits = layout.bitDepth == 16 ? 8 : static_cast<uint32_t>(layout.bitDepth);
        const uint32_t levels = uint32_t{1} << sourceBits;
        for (uint32_t i = 0; i < levels; ++i) colors.push_back(Grey(i * FULL_INTENSITY / (levels - 1)));
    } else if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != 0) {
            constexpr int MAX_COLORS = 256;
            for (int i = 0; i < std::min(count, MAX_COLORS); ++i) {
                colors.push_back(uint32_t{palette[i].red} << RED_SHIFT | uint32_t{palette[i].green} << GREEN_SHIFT |
                                 palette[i].blue);
            }
        }
    }
    return colors;
}

void ReadResolution(png_structp png, png_infop info, DibImage& image) {
    png_uint_32 x = 0;
    png_uint_32 y = 0;
    int unit = 0;
    const bool known = png_get_pHYs(png, info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER && y != 0;
    if (!known || x > INT32_MAX || y > INT32_MAX) x = y = DEFAULT_PIXELS_PER_METRE;
    image.pixelsPerMetreX = static_cast<int32_t>(x == 0 ? y : x);
    image.pixelsPerMetreY = static_cast<int32_t>(y);
}

int32_t ResolutionOf(int32_t pixelsPerMetre) {
    return static_cast<int32_t>((int64_t{pixelsPerMetre} * MILLIMETRES_PER_INCH_X10 + MILLIMETRES_PER_METRE / 2) /
                                MILLIMETRES_PER_METRE);
}

}  // namespace

std::optional<DibImage> DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() < PNG_SIGNATURE_SIZE || png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_SIZE) != 0) {
        return std::nullopt;
    }
    const std::optional<uint64_t> dataBytes = ImageDataBytes(bytes);
    if (!dataBytes) return std::nullopt;
    CPngReader reader;
    if (!reader.IsReady()) return std::nullopt;
    PngSource source{bytes, 0};
    PngLayout layout;
    if (!ReadHeader(reader.Png(), reader.Info(), &source, &layout)) return std::nullopt;
    if (!CanHoldPixels(*dataBytes, layout.sourceBits)) return std::nullopt;

    DibImage image;
    image.width = static_cast<int32_t>(layout.width);
    image.height = static_cast<int32_t>(layout.height);
    image.bitsPerPixel = BitsPerPixel(layout);
    const uint64_t stride = DibStride(image.width, image.bitsPerPixel);
    if (layout.rowBytes > stride || stride * layout.height > BITMAP_MAX_BYTES) return std::nullopt;
    image.pixels.assign(static_cast<size_t>(stride * layout.height), 0);
    std::vector<png_bytep> rows(layout.height);
    for (size_t r = 0; r < rows.size(); ++r) rows[r] = image.pixels.data() + r * stride;
    if (!ReadRows(reader.Png(), reader.Info(), rows.data())) return std::nullopt;
    image.colors = ColorTable(reader.Png(), reader.Info(), layout);
    ReadResolution(reader.Png(), reader.Info(), image);
    return image;
}

std::optional<std::vector<uint8_t>> PngToMetafile(std::span<const uint8_t> bytes, PictureBox& box) {
    box = PictureBox{};
    const std::optional<DibImage> image = DecodePng(bytes);
    if (!image) return std::nullopt;
    std::optional<std::vector<uint8_t>> metafile = BitmapMetafile(*image);
    if (!metafile) return std::nullopt;
    box.right = image->width;
    box.bottom = image->height;
    box.resolutionX = ResolutionOf(image->pixelsPerMetreX);
    box.resolutionY = ResolutionOf(image->pixelsPerMetreY);
    return metafile;
}

}  // namespace flt
