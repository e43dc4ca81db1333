/*
 * Converts between packed device-independent bitmaps and Windows metafiles, with DibImage as the
 * form in between. Reading first works out every offset and size in a layout and checks them
 * against the block; only then are colours and rows copied out, so the copying steps do no bounds
 * checks of their own. Writing checks the image, then appends records to one growing buffer whose
 * header is filled in last, when the total size and the largest record are known. Both directions
 * take their row sizes from the same stride calculation.
 */
#include "core/metafile/bitmap_metafile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "core/metafile/metafile.h"

namespace flt {
namespace {

constexpr uint16_t WMF_MEMORY_TYPE = 1;
constexpr uint16_t WMF_VERSION = 0x0300;
constexpr uint32_t WORD_BYTES = 2;

constexpr uint16_t WMF_SET_STRETCH_BLT_MODE = 0x0107;
constexpr uint16_t WMF_CREATE_PALETTE = 0x00F7;
constexpr uint16_t WMF_SELECT_PALETTE = 0x0234;
constexpr uint16_t WMF_REALIZE_PALETTE = 0x0035;
constexpr uint16_t WMF_STRETCH_DIB = 0x0F43;
constexpr uint16_t STRETCH_COLOR_ON_COLOR = 3;
constexpr uint16_t PALETTE_VERSION = 0x0300;
constexpr uint32_t RASTER_SOURCE_COPY = 0x00CC0020;
constexpr uint16_t DIB_RGB_COLORS = 0;
constexpr uint32_t BITMAP_INFO_SIZE = 40;
constexpr uint16_t BITMAP_PLANES = 1;
constexpr uint32_t BITMAP_UNCOMPRESSED = 0;
constexpr size_t STANDARD_PALETTE_SIZE = 256;
constexpr uint32_t STANDARD_GREYS = 20;
constexpr uint32_t CUBE_STEPS = 6;
constexpr uint32_t CUBE_STEP = 51;
constexpr uint32_t FULL_INTENSITY = 255;
constexpr unsigned RED_SHIFT = 16;
constexpr unsigned GREEN_SHIFT = 8;
constexpr uint32_t BITS_PER_BYTE = 8;
constexpr uint32_t ROW_ALIGN_BITS = 32;

#pragma pack(push, 1)
struct BITMAP_INFO_HEADER {
    uint32_t size;
    int32_t width;
    int32_t height;  // negative: top-down
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    int32_t pixelsPerMetreX;
    int32_t pixelsPerMetreY;
    uint32_t colorsUsed;
    uint32_t colorsImportant;
};
static_assert(sizeof(BITMAP_INFO_HEADER) == BITMAP_INFO_SIZE);

// Parameters of a stretched bitmap, in the record's reverse order.
struct STRETCH_DIB_PARAMETERS {
    uint32_t rasterOperation;
    uint16_t colorUsage;
    int16_t sourceHeight;
    int16_t sourceWidth;
    int16_t sourceY;
    int16_t sourceX;
    int16_t destinationHeight;
    int16_t destinationWidth;
    int16_t destinationY;
    int16_t destinationX;
};
static_assert(sizeof(STRETCH_DIB_PARAMETERS) == 22);
#pragma pack(pop)

// Each argument must be at most 255, since nothing masks off bits that would spill into the next
// channel.
uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red << RED_SHIFT | green << GREEN_SHIFT | blue; }

// Fills 20 greys and then the 6 x 6 x 6 cube, 236 entries in all; the last 20 of the 256 stay
// black from the initial fill.
std::vector<uint32_t> StandardPalette() {
    std::vector<uint32_t> palette(STANDARD_PALETTE_SIZE, 0);
    size_t next = 0;
    for (uint32_t i = 0; i < STANDARD_GREYS; ++i) {
        // Dividing by 19 rather than 20 makes the ramp end at full white: i = 1 gives 255 / 19 =
        // 13, and i = 19 gives 255.
        const uint32_t grey = i * FULL_INTENSITY / (STANDARD_GREYS - 1);
        palette[next++] = Rgb(grey, grey, grey);
    }
    for (uint32_t r = 0; r < CUBE_STEPS; ++r) {
        for (uint32_t g = 0; g < CUBE_STEPS; ++g) {
            for (uint32_t b = 0; b < CUBE_STEPS; ++b)
                palette[next++] = Rgb(r * CUBE_STEP, g * CUBE_STEP, b * CUBE_STEP);
        }
    }
    return palette;
}

// Appends metafile records to a byte buffer and tracks the largest one. Each Head must be followed
// by exactly the parameter bytes it announced, because readers step from record to record by that
// size and nothing here compares the two.
class CRecordWriter {
public:
    // Copies the value as it lies in memory, so T must be trivially copyable and free of padding;
    // the packed structs and the little-endian assertion in metafile.h make that match the stored
    // format.
    template <typename T>
    void Put(const T& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    }
    void PutBytes(std::span<const uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    // A record of `parameterBytes` (even) after its head.
    void Head(uint16_t function, size_t parameterBytes) {
        // The size counts the head itself: one 16-bit parameter gives (6 + 2) / 2 = 4 words. An
        // odd byte count would be rounded down and put the next record out of step.
        const auto words = static_cast<uint32_t>((sizeof(WMF_RECORD_HEAD) + parameterBytes) / WORD_BYTES);
        m_largest = std::max(m_largest, words);
        Put(WMF_RECORD_HEAD{words, function});
    }
    void Record(uint16_t function, std::span<const int16_t> parameters) {
        Head(function, parameters.size() * sizeof(int16_t));
        for (const int16_t p : parameters) Put(p);
    }

    std::vector<uint8_t> Finish(uint16_t objects) {
        // The end record goes in before the header is built, so that the file size and the largest
        // record take it into account.
        Head(WMF_END_OF_FILE, 0);
        WMF_HEADER header{WMF_MEMORY_TYPE,
                          sizeof(WMF_HEADER) / WORD_BYTES,
                          WMF_VERSION,
                          static_cast<uint32_t>(m_bytes.size() / WORD_BYTES),
                          objects,
                          m_largest,
                          0};
        // Overwrites the zero bytes reserved when the writer was constructed. The buffer is then
        // moved out, so the writer is not to be used after this.
        std::memcpy(m_bytes.data(), &header, sizeof(header));
        return std::move(m_bytes);
    }

    // Starts with room for the header, which keeps every record at its final offset and lets the
    // buffer size stand for the file size.
    std::vector<uint8_t> m_bytes = std::vector<uint8_t>(sizeof(WMF_HEADER), 0);

private:
    uint32_t m_largest = 0;
};

// Creates, selects and realises the palette, in that order, as each step works on the result of
// the one before. The caller has already limited the table to 256 colours, so the entry count fits
// its 16-bit field.
void WritePalette(CRecordWriter& out, const std::vector<uint32_t>& colors) {
    const std::vector<uint32_t> palette = colors.size() >= 2 ? colors : StandardPalette();
    out.Head(WMF_CREATE_PALETTE, 2 * sizeof(uint16_t) + palette.size() * sizeof(uint32_t));
    out.Put(PALETTE_VERSION);
    out.Put(static_cast<uint16_t>(palette.size()));
    for (const uint32_t color : palette) {  // red, green, blue, flags
        out.Put(static_cast<uint8_t>(color >> RED_SHIFT));
        out.Put(static_cast<uint8_t>(color >> GREEN_SHIFT));
        out.Put(static_cast<uint8_t>(color));
        out.Put(uint8_t{0});
    }
    // Index 0 in the metafile's object table: the palette is the only object created, so it takes
    // the first slot.
    const int16_t paletteObject[] = {0};
    out.Record(WMF_SELECT_PALETTE, paletteObject);
    out.Record(WMF_REALIZE_PALETTE, {});
}

// The sides must already be checked, as they are narrowed to 16 bits here. The record consists of
// the parameters, an info header, the colour table and the pixels, and the size given to Head has
// to cover all four.
void WriteBitmap(CRecordWriter& out, const DibImage& image) {
    const auto width = static_cast<int16_t>(image.width);
    const auto height = static_cast<int16_t>(image.height);
    const size_t tableBytes = image.colors.size() * sizeof(uint32_t);
    out.Head(WMF_STRETCH_DIB, sizeof(STRETCH_DIB_PARAMETERS) + BITMAP_INFO_SIZE + tableBytes + image.pixels.size());
    // Source and destination have the same size and both start at 0, 0, so the picture is drawn
    // unscaled. Heights come before widths because the parameters are reversed.
    out.Put(STRETCH_DIB_PARAMETERS{RASTER_SOURCE_COPY, DIB_RGB_COLORS, height, width, 0, 0, height, width, 0, 0});
    BITMAP_INFO_HEADER info{};
    info.size = BITMAP_INFO_SIZE;
    info.width = image.width;
    // A negative height marks the rows as top-down, which is how DibImage stores them; a positive
    // one would draw the picture upside down.
    info.height = -image.height;
    info.planes = BITMAP_PLANES;
    info.bitCount = image.bitsPerPixel;
    info.compression = BITMAP_UNCOMPRESSED;
    info.imageSize = static_cast<uint32_t>(image.pixels.size());
    info.pixelsPerMetreX = image.pixelsPerMetreX;
    info.pixelsPerMetreY = image.pixelsPerMetreY;
    info.colorsUsed = static_cast<uint32_t>(image.colors.size());
    out.Put(info);
    for (const uint32_t color : image.colors) out.Put(color);  // blue, green, red, 0 in memory
    out.PutBytes(image.pixels);
}

}  // namespace

uint64_t DibStride(int32_t width, uint16_t bitsPerPixel) {
    // A negative width counts as 0, and the 64-bit product cannot overflow for any width and bit
    // count.
    const uint64_t bits = uint64_t(std::max(width, 0)) * bitsPerPixel;
    // Rounds up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units,
    // hence 12 bytes.
    return (bits + ROW_ALIGN_BITS - 1) / ROW_ALIGN_BITS * (ROW_ALIGN_BITS / BITS_PER_BYTE);
}

std::optional<std::vector<uint8_t>> BitmapMetafile(const DibImage& image) {
    const auto inSide = [](int32_t side) { return side >= 1 && side <= BITMAP_MAX_SIDE; };
    if (!inSide(image.width) || !inSide(image.height)) return std::nullopt;
    const uint64_t pixelBytes = DibStride(image.width, image.bitsPerPixel) * uint64_t(image.height);
    // The size must match exactly, since the stretch record has no stride field and a reader
    // derives the row length from width and bit count.
    if (pixelBytes > BITMAP_MAX_BYTES || pixelBytes != image.pixels.size()) return std::nullopt;
    if (image.colors.size() > STANDARD_PALETTE_SIZE) return std::nullopt;

    CRecordWriter out;
    const int16_t stretchMode[] = {STRETCH_COLOR_ON_COLOR};
    out.Record(WMF_SET_STRETCH_BLT_MODE, stretchMode);
    WritePalette(out, image.colors);
    const int16_t origin[] = {0, 0};
    out.Record(WMF_SET_WINDOW_ORG, origin);
    // Height first: the record holds y before x.
    const int16_t extent[] = {static_cast<int16_t>(image.height), static_cast<int16_t>(image.width)};
    out.Record(WMF_SET_WINDOW_EXT, extent);
    WriteBitmap(out, image);
    // The count of 1 is the palette, the sole object the records create.
    return out.Finish(1);
}

namespace {

constexpr uint32_t BITMAP_BIT_FIELDS = 3;
constexpr size_t CHANNELS = 3;  // red, green, blue
constexpr uint16_t HIGH_COLOR_BITS = 16;
constexpr uint16_t TRUE_COLOR_BITS = 24;
constexpr uint16_t DEEP_COLOR_BITS = 32;
constexpr uint32_t COLOR_MASK = 0x00FFFFFF;
constexpr uint32_t MAX_TABLE_BITS = 8;
// The channel layouts that an uncompressed bitmap of this depth implies. Pixels whose masks equal
// these can be passed on unchanged without storing any masks.
constexpr std::array<uint32_t, CHANNELS> PLAIN_MASKS_16{0x7C00, 0x03E0, 0x001F};
constexpr std::array<uint32_t, CHANNELS> PLAIN_MASKS_32{0xFF0000, 0x00FF00, 0x0000FF};

// Where everything lies in a packed bitmap, filled in by LayOutPackedDib. The other steps index
// the block with these values unchecked, so they are usable only once that function has returned a
// layout.
struct PackedDibLayout {
    BITMAP_INFO_HEADER info{};
    int32_t width = 0;
    int32_t height = 0;
    bool bottomUp = false;
    std::optional<std::array<uint32_t, CHANNELS>> masks;  // only when they are not the plain ones
    // Checked against the block, so that they fit its size type.
    size_t tableOffset = 0;
    size_t tableEntries = 0;
    size_t pixelOffset = 0;
    size_t stride = 0;
    size_t targetStride = 0;  // of the rows that come out
};

// Other depths are refused before the bit count is used as a shift or to size a pixel.
bool IsDibBitCount(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == HIGH_COLOR_BITS || bits == TRUE_COLOR_BITS ||
           bits == DEEP_COLOR_BITS;
}

// Copies the bytes because the offset may be unaligned; the caller guarantees that four bytes are
// there.
uint32_t ReadU32(std::span<const uint8_t> block, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, block.data() + offset, sizeof(value));
    return value;
}

// Masks follow a plain info header, and stand inside the larger headers at the same place.
bool ReadMasks(std::span<const uint8_t> block, PackedDibLayout& layout) {
    constexpr size_t masksEnd = size_t{BITMAP_INFO_SIZE} + CHANNELS * sizeof(uint32_t);
    if (masksEnd > block.size()) return false;
    std::array<uint32_t, CHANNELS> masks{};
    for (size_t i = 0; i < CHANNELS; ++i) masks[i] = ReadU32(block, BITMAP_INFO_SIZE + i * sizeof(uint32_t));
    const auto& plain = layout.info.bitCount == HIGH_COLOR_BITS ? PLAIN_MASKS_16 : PLAIN_MASKS_32;
    // Masks are kept only when pixels need converting, so their presence later decides the output
    // depth, the target stride and the way rows are copied.
    if (masks != plain) layout.masks = masks;
    // After a 40-byte header the masks push the colour table to offset 52. A larger header already
    // contains them, so its table still starts at the header's own size.
    if (layout.info.size == BITMAP_INFO_SIZE) layout.tableOffset = masksEnd;
    return true;
}

// The entries of the colour table; none when more are used than the bits can index.
std::optional<uint64_t> ColorCount(const BITMAP_INFO_HEADER& info) {
    const uint64_t used = info.colorsUsed;
    // The pixels do not use this table, but its entries still have to be counted because they
    // stand in front of the pixels.
    if (info.bitCount > MAX_TABLE_BITS) return used;  // an optional table the pixels do not index
    const uint64_t full = uint64_t{1} << info.bitCount;
    if (used > full) return std::nullopt;
    // Zero means a full table: at 4 bits per pixel, 0 gives 16 entries, 10 gives 10, and 17 was
    // refused above.
    return used != 0 ? used : full;
}

// Validates in order of dependence: header, sides, compression and masks, table, then pixels. With
// 8 bits, 10 x 2 pixels and no count of used colours, the table starts at 40 and holds 256
// entries, the pixels start at 1064 with a stride of 12, and the block needs at least 1088 bytes.
std::optional<PackedDibLayout> LayOutPackedDib(std::span<const uint8_t> block) {
    PackedDibLayout layout;
    if (block.size() < BITMAP_INFO_SIZE) return std::nullopt;
    std::memcpy(&layout.info, block.data(), sizeof(layout.info));
    const BITMAP_INFO_HEADER& info = layout.info;
    if (info.size < BITMAP_INFO_SIZE || info.size > block.size()) return std::nullopt;
    if (info.width <= 0 || info.height == 0 || info.planes != BITMAP_PLANES || !IsDibBitCount(info.bitCount)) {
        return std::nullopt;
    }
    // Widened before taking the absolute value, because the lowest 32-bit height has no positive
    // counterpart in 32 bits.
    const int64_t height = std::abs(int64_t{info.height});
    if (info.width > BITMAP_MAX_SIDE || height > BITMAP_MAX_SIDE) return std::nullopt;
    layout.width = info.width;
    layout.height = static_cast<int32_t>(height);
    layout.bottomUp = info.height > 0;
    layout.tableOffset = info.size;
    const bool fields =
        info.compression == BITMAP_BIT_FIELDS && (info.bitCount == HIGH_COLOR_BITS || info.bitCount == DEEP_COLOR_BITS);
    if (info.compression != BITMAP_UNCOMPRESSED && !fields) return std::nullopt;
    if (fields && !ReadMasks(block, layout)) return std::nullopt;
    const std::optional<uint64_t> entries = ColorCount(info);
    if (!entries) return std::nullopt;
    // Calculated in 64 bits, where even the largest 32-bit count of used colours times 4 cannot
    // wrap.
    const uint64_t pixelOffset = layout.tableOffset + *entries * sizeof(uint32_t);
    const uint64_t stride = DibStride(layout.width, info.bitCount);
    const uint64_t pixelBytes = stride * uint64_t(layout.height);
    // Converted rows can be longer than the stored ones: 4 pixels of 16 bits take 8 bytes, but 12
    // at 24 bits. That is why both totals are held to the limit.
    const uint64_t targetStride = DibStride(layout.width, layout.masks ? TRUE_COLOR_BITS : info.bitCount);
    // The offset is compared with the block size before it is subtracted, otherwise the unsigned
    // difference could wrap and let too many pixel bytes through.
    if (pixelBytes > BITMAP_MAX_BYTES || targetStride * uint64_t(layout.height) > BITMAP_MAX_BYTES ||
        pixelOffset > block.size() || pixelBytes > block.size() - pixelOffset) {
        return std::nullopt;
    }
    layout.tableEntries = static_cast<size_t>(*entries);
    layout.pixelOffset = static_cast<size_t>(pixelOffset);
    layout.stride = static_cast<size_t>(stride);
    layout.targetStride = static_cast<size_t>(targetStride);
    return layout;
}

// One channel of a pixel scaled to 8 bits; an empty mask gives 0.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    // The highest value the channel can hold, which is scaled to 255. With mask 0x07E0 the shift
    // is 5 and the top 63, so a stored 32 becomes 32 * 255 / 63 = 129.
    const uint32_t top = mask >> shift;
    // Multiplied in 64 bits, as a wide mask times 255 would not fit in 32.
    return static_cast<uint8_t>(uint64_t((pixel & mask) >> shift) * FULL_INTENSITY / top);
}

void ConvertFieldRow(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t width, uint16_t bits,
                     const std::array<uint32_t, CHANNELS>& masks) {
    const size_t bytesPerPixel = bits / BITS_PER_BYTE;
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
        uint32_t pixel = 0;
        // Fills the low bytes on a little-endian machine; for 16-bit pixels the upper half stays 0
        // from the initialisation.
        std::memcpy(&pixel, source.data() + x * bytesPerPixel, bytesPerPixel);
        for (size_t channel = 0; channel < CHANNELS; ++channel) {  // stored blue, green, red
            // Masks are ordered red, green, blue and the output bytes the other way round, so byte
            // 0 takes masks[2], the blue one.
            target[x * CHANNELS + channel] = Channel(pixel, masks[CHANNELS - 1 - channel]);
        }
    }
}

void CopyPixels(std::span<const uint8_t> block, const PackedDibLayout& layout, DibImage& image) {
    const auto rows = static_cast<size_t>(layout.height);
    // Zero-filling also sets the padding at the end of converted rows, which ConvertFieldRow does
    // not write.
    image.pixels.assign(layout.targetStride * rows, 0);
    for (size_t y = 0; y < rows; ++y) {
        // Turns bottom-up rows over: with 3 rows, output row 0 comes from stored row 2.
        const size_t sourceRow = layout.bottomUp ? rows - 1 - y : y;
        const std::span<const uint8_t> source =
            block.subspan(layout.pixelOffset + sourceRow * layout.stride, layout.stride);
        const std::span<uint8_t> target(image.pixels.data() + y * layout.targetStride, layout.targetStride);
        if (layout.masks) {
            ConvertFieldRow(source, target, layout.width, layout.info.bitCount, *layout.masks);
        } else {
            // Without masks the bit count is unchanged, so source and target strides are equal and
            // the whole row fits, padding included.
            std::copy(source.begin(), source.end(), target.begin());
        }
    }
}

}  // namespace

std::optional<DibImage> ReadPackedDib(std::span<const uint8_t> block) {
    const std::optional<PackedDibLayout> layout = LayOutPackedDib(block);
    if (!layout) return std::nullopt;
    DibImage image;
    image.width = layout->width;
    image.height = layout->height;
    image.bitsPerPixel = layout->masks ? TRUE_COLOR_BITS : layout->info.bitCount;
    image.pixelsPerMetreX = layout->info.pixelsPerMetreX;
    image.pixelsPerMetreY = layout->info.pixelsPerMetreY;
    // Deeper images keep an empty table, so BitmapMetafile gives them the standard palette.
    if (layout->info.bitCount <= MAX_TABLE_BITS) {
        image.colors.reserve(layout->tableEntries);
        for (size_t i = 0; i < layout->tableEntries; ++i) {
            // Clears the fourth byte of the entry, leaving the 0x00RRGGBB form that DibImage
            // promises.
            image.colors.push_back(ReadU32(block, layout->tableOffset + i * sizeof(uint32_t)) & COLOR_MASK);
        }
    }
    CopyPixels(block, *layout, image);
    return image;
}

}  // namespace flt
