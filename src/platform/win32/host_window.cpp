/*
 * Talks to the host's window by sending it messages and turning the answers into extents.
 * OpenHostWindow gives an object just for a handle that names an existing window. From then on the
 * calls go through SendMessageA, which returns after the host has handled the message, so the
 * records passed by address can live on the stack. The window is not owned, and it is not checked
 * again after opening.
 */
#include "platform/host_window.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <limits>

#include "platform/display.h"

namespace flt::platform {
namespace {

// The host's private messages and what they carry.
constexpr UINT MESSAGE_BEGIN_MEASURING = 0x491;
constexpr WPARAM BEGIN_MEASURING_CODE = 16;
constexpr UINT MESSAGE_LOAD_FRAME = 0x800;
constexpr UINT MESSAGE_CONTENT_SIZE = 0x774;
constexpr UINT MESSAGE_CONTENT_EXTENT = 0x514;
constexpr uint16_t LOAD_FRAME_REQUEST = 10;
constexpr uint32_t NO_TARGET = 0xFFFFFFFF;
constexpr int TWIPS_PER_INCH = 1440;
constexpr LRESULT LOW_WORD = 0xFFFF;

// The request that hands a frame's document to the host.
#pragma pack(push, 1)
struct FH_FRAME_REQUEST {
    uint16_t version;
    uint32_t target;  // NO_TARGET
    uint8_t reserved6[4];
    uint32_t document;  // the global handle
    uint8_t reserved14[4];
    uint16_t request;  // LOAD_FRAME_REQUEST
    uint8_t reserved20[28];
};
#pragma pack(pop)
// Packing puts document at 2 + 4 + 4 = 10 and request at 10 + 4 + 4 = 18; with default alignment
// target would move from offset 2 to 4 and shift what follows.
static_assert(sizeof(FH_FRAME_REQUEST) == 48);
static_assert(offsetof(FH_FRAME_REQUEST, document) == 10 && offsetof(FH_FRAME_REQUEST, request) == 18);

// At 96 dpi, 48 pixels give 48 * 1440 / 96 = 720 twips. A dpi of zero or less becomes 1, as MulDiv
// answers -1 for a zero divisor.
int32_t PixelsToTwips(LONG pixels, int32_t dpi) { return MulDiv(pixels, TWIPS_PER_INCH, dpi > 0 ? dpi : 1); }

class CHostWindow final : public IHostWindow {
public:
    explicit CHostWindow(HWND window) : m_window(window) {}

    void BeginMeasuring() override { SendMessageA(m_window, MESSAGE_BEGIN_MEASURING, BEGIN_MEASURING_CODE, 0); }

    bool LoadFrameDocument(uint16_t version, GlobalHandle document) override {
        const auto handle = reinterpret_cast<uintptr_t>(document);
        if (handle > std::numeric_limits<uint32_t>::max()) return false;  // the record holds 32 bits
        FH_FRAME_REQUEST request{};
        request.version = version;
        request.target = NO_TARGET;
        request.document = static_cast<uint32_t>(handle);
        request.request = LOAD_FRAME_REQUEST;
        return SendMessageA(m_window, MESSAGE_LOAD_FRAME, 0, reinterpret_cast<LPARAM>(&request)) != 0;
    }

    // The host's own answer, else the minimum tracking size it gives the window.
    std::optional<FRAME_EXTENT> ContentSize() override {
        INT32 size[2] = {0, 0};
        if (SendMessageA(m_window, MESSAGE_CONTENT_SIZE, 0, reinterpret_cast<LPARAM>(size)) != 0) {
            return FRAME_EXTENT{size[0], size[1]};
        }
        MINMAXINFO limits;
        std::memset(&limits, 0, sizeof(limits));
        SendMessageA(m_window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        const ScreenResolution dpi = GetScreenDpi();
        // A side whose minimum is not positive keeps the default of FRAME_EXTENT, and the extent
        // is returned even when neither side is set.
        FRAME_EXTENT extent;
        if (limits.ptMinTrackSize.x > 0) extent.width = PixelsToTwips(limits.ptMinTrackSize.x, dpi.x);
        if (limits.ptMinTrackSize.y > 0) extent.height = PixelsToTwips(limits.ptMinTrackSize.y, dpi.y);
        return extent;
    }

    std::optional<FRAME_EXTENT> ContentExtent(GlobalHandle document) override {
        RECT extent;
        std::memset(&extent, 0, sizeof(extent));
        const LRESULT answer = SendMessageA(m_window, MESSAGE_CONTENT_EXTENT, reinterpret_cast<WPARAM>(document),
                                            reinterpret_cast<LPARAM>(&extent));
        // Just the low 16 bits count: an answer of 0x10000 is taken as none.
        if ((answer & LOW_WORD) == 0) return std::nullopt;
        return FRAME_EXTENT{extent.right - extent.left, extent.bottom - extent.top};
    }

private:
    HWND m_window;
};

}  // namespace

std::unique_ptr<IHostWindow> OpenHostWindow(QV_HWND window) {
    auto* handle = static_cast<HWND>(window);
    if (handle == nullptr || IsWindow(handle) == FALSE) return nullptr;
    return std::make_unique<CHostWindow>(handle);
}

}  // namespace flt::platform
