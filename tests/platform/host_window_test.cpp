// The host's control window: on Windows a real window of this process answers the messages as a
// host would, and the service must send what the host reads and read back what it answers.
// Elsewhere there is no such window.
#include "platform/host_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/display.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace flt::platform {
namespace {

#if defined(_WIN32)

// What the test host saw and how it answers.
struct TEST_HOST {
    int begun = 0;
    WPARAM beginCode = 0;
    // The bytes behind lParam of message 0x800, copied while the message is handled so that the
    // test can examine them after the call.
    uint8_t request[48] = {};
    // Whether the host accepts a frame document; false makes it answer 0x800 with 0.
    bool takes = true;
    bool sizes = true;  // answers the content size itself, else only the minimum tracking size
    WPARAM extentDocument = 0;
};
// A window procedure gets no context of its own here, so the tests set the answers and read the
// record through this global. Each test resets it before it opens a window, or counts and answers
// from the one before would remain.
TEST_HOST g_host;

// The tests run no message loop, so this is reached by sent messages only, and g_host is up to
// date as soon as a service call returns.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case 0x491:
        ++g_host.begun;
        g_host.beginCode = wParam;
        return 0;
    case 0x800:
        std::memcpy(g_host.request, reinterpret_cast<const void*>(lParam), sizeof(g_host.request));
        return g_host.takes ? 1 : 0;
    case 0x774: {
        // Zero leaves the size unanswered, which is what makes the service fall back to
        // WM_GETMINMAXINFO.
        if (!g_host.sizes) return 0;
        auto* size = reinterpret_cast<INT32*>(lParam);
        size[0] = 3000;
        size[1] = 1200;
        return 1;
    }
    case WM_GETMINMAXINFO:
        // A host that gives its content size leaves this message to DefWindowProcW, so the 192 x
        // 48 below appears in the fallback test alone.
        if (g_host.sizes) break;
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{192, 48};
        return 0;
    case 0x514: {
        g_host.extentDocument = wParam;
        auto* extent = reinterpret_cast<RECT*>(lParam);
        *extent = RECT{100, 200, 2100, 900};
        return 0x10000 | 1;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Owns a message-only window, which is never shown. Copying is barred because each copy would
// destroy the same window.
class CTestWindow {
public:
    CTestWindow() {
        WNDCLASSW type{};
        type.lpfnWndProc = &HostProcedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"QvDoxTestHost";
        // Each CTestWindow registers the class again. After the first in a process the call fails
        // because the name is taken, and CreateWindowExW still finds the first registration.
        RegisterClassW(&type);
        m_window =
            CreateWindowExW(0, L"QvDoxTestHost", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
        // The error is read at once, since a later system call could overwrite it.
        m_error = m_window == nullptr ? GetLastError() : 0;
    }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;
    ~CTestWindow() {
        if (m_window != nullptr) DestroyWindow(m_window);
    }
    HWND Get() const { return m_window; }
    DWORD Error() const { return m_error; }

private:
    HWND m_window = nullptr;
    DWORD m_error = 0;
};

template <typename Value>
Value At(const uint8_t* bytes, size_t offset) {
    // Copied and not read through a cast pointer, because request fields such as the 32-bit one at
    // offset 2 are not aligned.
    Value value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

TEST(HostWindow, SendsTheHostsMessagesAndReadsItsAnswers) {
    g_host = TEST_HOST{};
    CTestWindow window;
    ASSERT_NE(window.Get(), nullptr) << "no window, error " << window.Error();
    const std::unique_ptr<IHostWindow> host = OpenHostWindow(window.Get());
    ASSERT_NE(host, nullptr);
    // Only the value of this handle matters. The host procedure records it without opening it, so
    // 0x4321 must turn up in the request at offset 10 and later in wParam.
    auto* document = reinterpret_cast<GlobalHandle>(uintptr_t{0x4321});

    host->BeginMeasuring();
    EXPECT_EQ(g_host.begun, 1);
    EXPECT_EQ(g_host.beginCode, 16u);

    EXPECT_TRUE(host->LoadFrameDocument(1800, document));
    EXPECT_EQ(At<uint16_t>(g_host.request, 0), 1800);
    EXPECT_EQ(At<uint32_t>(g_host.request, 2), 0xFFFFFFFFu);
    EXPECT_EQ(At<uint32_t>(g_host.request, 10), 0x4321u);
    EXPECT_EQ(At<uint16_t>(g_host.request, 18), 10);
    // The OR of the three fields is zero only if each of them is.
    EXPECT_EQ(At<uint32_t>(g_host.request, 6) | At<uint32_t>(g_host.request, 14) | At<uint32_t>(g_host.request, 44),
              0u);

    const std::optional<FRAME_EXTENT> size = host->ContentSize();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3000);
    EXPECT_EQ(size->height, 1200);

    const std::optional<FRAME_EXTENT> extent = host->ContentExtent(document);
    ASSERT_TRUE(extent);
    // The host answers with a rectangle that does not start at zero, so the service has to
    // subtract: 2100 - 100 = 2000 and 900 - 200 = 700.
    EXPECT_EQ(extent->width, 2000);
    EXPECT_EQ(extent->height, 700);
    EXPECT_EQ(g_host.extentDocument, WPARAM{0x4321});

    // The call is the same as before; with the host now answering 0 it must report failure.
    g_host.takes = false;
    EXPECT_FALSE(host->LoadFrameDocument(1800, document));
}

TEST(HostWindow, FallsBackToTheMinimumTrackingSizeInTwips) {
    g_host = TEST_HOST{};
    g_host.sizes = false;
    CTestWindow window;
    const std::unique_ptr<IHostWindow> host = OpenHostWindow(window.Get());
    ASSERT_NE(host, nullptr);
    const std::optional<FRAME_EXTENT> size = host->ContentSize();
    ASSERT_TRUE(size);
    const ScreenResolution dpi = GetScreenDpi();
    // The tracking size is in pixels and the result in twips, 1440 to the inch. At 96 dots per
    // inch 192 pixels make 2880 twips and 48 make 720.
    EXPECT_EQ(size->width, MulDiv(192, 1440, dpi.x));
    EXPECT_EQ(size->height, MulDiv(48, 1440, dpi.y));
}

#endif

TEST(HostWindow, NoWindowWithoutAHandle) {
    EXPECT_EQ(OpenHostWindow(nullptr), nullptr);
#if !defined(_WIN32)
    int notAWindow = 0;
    EXPECT_EQ(OpenHostWindow(&notAWindow), nullptr);  // there are no host windows here
#endif
}

}  // namespace
}  // namespace flt::platform
