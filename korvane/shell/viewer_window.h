// The procedure of Korvane's main window.
#pragma once

#include <cstdint>

#include "platform/app/message.h"

namespace plat {
struct Window;
}

namespace korvane {

intptr_t ViewerWndProc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam);

// Forgets the handles of the toolbar, the modeless windows and the current playlist entry.
void ClearShellWindowState();

// The class icon (resource 101) on the window.
void SetViewerIcon(plat::Window* window);

}  // namespace korvane
