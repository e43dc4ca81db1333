#include "platform/host_window.h"

namespace flt::platform {

// No host here has a control window to lay frames out.
std::unique_ptr<IHostWindow> OpenHostWindow(QV_HWND /*window*/) { return nullptr; }

}  // namespace flt::platform
