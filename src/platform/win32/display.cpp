#include "platform/display.h"

#include <windows.h>

namespace flt::platform {
namespace {

constexpr int32_t STANDARD_DPI = 96;  // when the screen cannot be asked
// The one index up to SYSTEM_COLOR_LAST that names no colour; Wine answers a colour for it even so.
constexpr int UNASSIGNED_COLOR_INDEX = 25;

}  // namespace

std::optional<uint32_t> SystemColor(int index) {
    if (index < 0 || index > SYSTEM_COLOR_LAST || index == UNASSIGNED_COLOR_INDEX) return std::nullopt;
    const COLORREF color = GetSysColor(index);
    // An unassigned index reads as black; only the missing brush tells it from real black.
    if (color == 0 && GetSysColorBrush(index) == nullptr) return std::nullopt;
    return static_cast<uint32_t>(color);
}

ScreenResolution GetScreenDpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return {STANDARD_DPI, STANDARD_DPI};
    const ScreenResolution dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace flt::platform
