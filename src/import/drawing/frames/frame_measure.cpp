#include "import/drawing/frames/frame_measure.h"

#include <algorithm>
#include <optional>

#include "core/values/narrow.h"
#include "import/drawing/shapes/text_fit.h"

namespace flt::imp {
namespace {

constexpr int32_t TWO_PIXELS = 2 * 1440;  // twips at one dot per inch
constexpr int32_t MIN_DPI = 1;

int32_t Sum(int64_t a, int64_t b) { return NarrowClamped<int32_t>(a + b); }

}  // namespace

// One direction of the frame: the room its text has, and how much the frame must grow.
struct CFrameMeasurer::CAxis {
    int32_t& edge;  // right or bottom
    int32_t& wrap;  // the wrap distance on that side
    int32_t available = 0;
    int32_t growth = 0;
    bool tooSmall = false;

    // Room left for text; none at all means the frame must grow to make some.
    CAxis(int32_t& farEdge, int32_t& distance, int64_t room, bool noneIsTooSmall)
        : edge(farEdge), wrap(distance), available(NarrowClamped<int32_t>(room)) {
        tooSmall = noneIsTooSmall ? available <= 0 : available < 0;
        if (available < 0) growth = Sum(0, -int64_t{available});
        if (available < 0 || tooSmall) available = 0;
    }

    void TakeContent(int32_t content) {
        if (content >= available) growth = Sum(growth, int64_t{content} - available + 1);
    }

    // The growth moves the far edge; what the frame gains comes out of the wrap distance beside
    // it, and what it loses goes back into a distance there is.
    void Apply() {
        edge = Sum(edge, growth);
        if (growth > 0) {
            wrap = std::max(0, Sum(wrap, -int64_t{growth}));
        } else if (growth < 0 && wrap > 0) {
            wrap = Sum(wrap, -int64_t{growth});
        }
        growth = 0;
    }

    void GrowIfTooSmall() {
        if (!tooSmall) return;
        const int32_t grown = growth;
        Apply();
        available = Sum(available, grown);
    }

    void FitToExtent(int32_t extent) {
        if (extent != available) growth = Sum(int64_t{extent} - available, 1);
    }
};

int32_t FrameBorderAllowance(const CFIShape& shape, int32_t dpiX) {
    const int32_t pixels = TWO_PIXELS / std::max(dpiX, MIN_DPI);
    if (!shape.state.stroked) return pixels;
    return std::max(pixels, Sum(shape.lineWidth, shape.lineWidth));
}

int32_t FrameInnerWidth(const CFIShape& shape, int32_t dpiX) {
    return TextLineWidth(shape, FrameBorderAllowance(shape, dpiX));
}

void CFrameMeasurer::MeasureTextFrame(CFIShape& shape, platform::GlobalHandle document) {
    const int64_t allowance = FrameBorderAllowance(shape, m_dpiX);
    CAxis across(shape.frame.right, shape.placement.wrapDistances.right,
                 int64_t{shape.frame.Width()} - shape.textInsets.left - shape.textInsets.right - allowance, true);
    CAxis down(shape.frame.bottom, shape.placement.wrapDistances.bottom,
               int64_t{shape.frame.Height()} - shape.textInsets.top - shape.textInsets.bottom - allowance, false);
    try {
        AskHost(across, down, document);
    } catch (...) {  // the host's failure costs the fit, not the import
    }
    across.Apply();
    down.Apply();
}

void CFrameMeasurer::AskHost(CAxis& across, CAxis& down, platform::GlobalHandle document) {
    bool taken = false;
    if (m_window != nullptr && document != nullptr) {
        if (!m_announced) {
            m_window->BeginMeasuring();
            m_announced = true;
        }
        taken = m_window->LoadFrameDocument(m_version, document);
        if (taken) {
            if (const std::optional<platform::FRAME_EXTENT> content = m_window->ContentSize()) {
                across.TakeContent(content->width);
                down.TakeContent(content->height);
            }
        }
    }
    across.GrowIfTooSmall();
    down.GrowIfTooSmall();
    if (!taken) return;
    if (const std::optional<platform::FRAME_EXTENT> extent = m_window->ContentExtent(document)) {
        across.FitToExtent(extent->width);
        down.FitToExtent(extent->height);
    }
}

}  // namespace flt::imp
