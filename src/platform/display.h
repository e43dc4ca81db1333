// What the filter asks of the system about the screen: its resolution, for lengths given in
// pixels, and the user's interface colours, which VML and DrawingML may name.
//
// On Windows these are the system's own answers; elsewhere a screen of 96 dpi with the stock
// Windows colours, so that a document converts the same way on both.
#pragma once

#include <cstdint>
#include <optional>

namespace flt::platform {

// Indexes of the system colours run from 0 (scroll bar) to 30 (menu bar); a few in between
// are unassigned.
inline constexpr int SYSTEM_COLOR_LAST = 30;

// The colour of a system colour index as 0x00BBGGRR; nullopt for an index the system does not
// assign.
std::optional<uint32_t> SystemColor(int index);

// Dots per inch of the screen, across and down.
struct ScreenResolution {
    int32_t x = 0;
    int32_t y = 0;
};
ScreenResolution GetScreenDpi();

}  // namespace flt::platform
