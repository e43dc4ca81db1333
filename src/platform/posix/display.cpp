#include "platform/display.h"

#include <array>

namespace flt::platform {
namespace {

constexpr int32_t STANDARD_DPI = 96;

constexpr unsigned GREEN_SHIFT = 8;
constexpr unsigned BLUE_SHIFT = 16;

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return blue << BLUE_SHIFT | green << GREEN_SHIFT | red;
}

// The colours of a Windows installation left at its defaults, by index; index 25 is unassigned.
constexpr std::array<std::optional<uint32_t>, SYSTEM_COLOR_LAST + 1> STOCK_COLORS = {
    Rgb(200, 200, 200),  //  0 scroll bar
    Rgb(0, 0, 0),        //  1 desktop
    Rgb(153, 180, 209),  //  2 active caption
    Rgb(191, 205, 219),  //  3 inactive caption
    Rgb(240, 240, 240),  //  4 menu
    Rgb(255, 255, 255),  //  5 window
    Rgb(100, 100, 100),  //  6 window frame
    Rgb(0, 0, 0),        //  7 menu text
    Rgb(0, 0, 0),        //  8 window text
    Rgb(0, 0, 0),        //  9 caption text
    Rgb(180, 180, 180),  // 10 active border
    Rgb(244, 247, 252),  // 11 inactive border
    Rgb(171, 171, 171),  // 12 application workspace
    Rgb(0, 120, 215),    // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(240, 240, 240),  // 15 button face
    Rgb(160, 160, 160),  // 16 button shadow
    Rgb(109, 109, 109),  // 17 grey text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(0, 0, 0),        // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 button highlight
    Rgb(105, 105, 105),  // 21 3-D dark shadow
    Rgb(227, 227, 227),  // 22 3-D light
    Rgb(0, 0, 0),        // 23 tooltip text
    Rgb(255, 255, 225),  // 24 tooltip background
    std::nullopt,        // 25
    Rgb(0, 102, 204),    // 26 hot-tracked item
    Rgb(185, 209, 234),  // 27 active caption gradient
    Rgb(215, 228, 242),  // 28 inactive caption gradient
    Rgb(51, 153, 255),   // 29 menu highlight
    Rgb(240, 240, 240),  // 30 menu bar
};

}  // namespace

std::optional<uint32_t> SystemColor(int index) {
    if (index < 0 || index > SYSTEM_COLOR_LAST) return std::nullopt;
    return STOCK_COLORS[static_cast<size_t>(index)];
}

ScreenResolution GetScreenDpi() { return {STANDARD_DPI, STANDARD_DPI}; }

}  // namespace flt::platform
