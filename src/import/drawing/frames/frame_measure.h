// How large a text frame is drawn: the size the document gives it, grown where its insets and
// border leave no room for text, and fitted to its text when the host's control window lays the
// frame's nested document out. Without a window only the first rule applies.
#pragma once

#include <cstdint>

#include "import/drawing/shapes/import_shape.h"
#include "platform/global_memory.h"
#include "platform/host_window.h"

namespace flt::imp {

// What the frame's border takes from each side: two screen pixels in twips, or twice the line
// of a stroked frame when that is wider.
int32_t FrameBorderAllowance(const CFIShape& shape, int32_t dpiX);
// The width its text is laid out in: its width less the side insets and the allowance, never
// below 0.
int32_t FrameInnerWidth(const CFIShape& shape, int32_t dpiX);

class CFrameMeasurer {
public:
    // `window` may be null; `version` is the host format the frame documents are written in.
    CFrameMeasurer(platform::IHostWindow* window, uint16_t version, int32_t dpiX) noexcept
        : m_window(window), m_version(version), m_dpiX(dpiX) {}

    // Grows or shrinks the frame's right and bottom edges, taking the growth out of the wrap
    // distance on that side (given back when the frame shrinks). A failure of the host's
    // exchange keeps what was found before it.
    void MeasureTextFrame(CFIShape& shape, platform::GlobalHandle document);

private:
    struct CAxis;
    void AskHost(CAxis& across, CAxis& down, platform::GlobalHandle document);

    platform::IHostWindow* m_window;
    uint16_t m_version;
    int32_t m_dpiX;
    bool m_announced = false;
};

}  // namespace flt::imp
