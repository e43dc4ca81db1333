// The host's control window, which a host may name in its settings so that the import can fit
// text frames to their text: the host lays out a frame's nested document and answers its size.
//
// On Windows the exchange is the host's private window messages, sent synchronously on the
// caller's thread. Elsewhere there is no such window: OpenHostWindow answers none, and text
// frames keep the size the document gives them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/global_memory.h"
#include "qv_dox/filter.h"

namespace flt::platform {

// A size in twips.
struct FRAME_EXTENT {
    int32_t width = 0;
    int32_t height = 0;
};

class IHostWindow {
public:
    virtual ~IHostWindow() = default;

    // Told once per import, before the first frame is measured.
    virtual void BeginMeasuring() = 0;
    // Hands the frame's nested document (a movable block in the format of `version`) to the
    // host; false when the host did not take it.
    virtual bool LoadFrameDocument(uint16_t version, GlobalHandle document) = 0;
    // The size of the content the host laid out last; none when it gives none.
    virtual std::optional<FRAME_EXTENT> ContentSize() = 0;
    // The extent of the document's content; none when the host does not answer.
    virtual std::optional<FRAME_EXTENT> ContentExtent(GlobalHandle document) = 0;
};

// The window the host named, or none: for a null handle, one that is no window, and on a system
// without host windows.
std::unique_ptr<IHostWindow> OpenHostWindow(QV_HWND window);

}  // namespace flt::platform
