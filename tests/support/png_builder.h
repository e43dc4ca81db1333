// PNG files written in code with libpng, for the tests of picture decoding and OLE previews.
#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace flt::test {

struct PngSpec {
    uint32_t width = 2;
    uint32_t height = 2;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_GRAY;
    std::vector<png_color> palette;
    std::optional<std::pair<uint32_t, uint32_t>> pixelsPerMetre;
};

// A PNG whose rows are given packed as libpng takes them; empty when libpng refuses.
std::vector<uint8_t> EncodePng(const PngSpec& spec, std::vector<std::vector<uint8_t>> rows);

}  // namespace flt::test
