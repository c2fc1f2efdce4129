// The procedure of Korvane's main window: paint, toolbar commands, keys, mouse
// buttons, the wheel and the presentation timers, per program mode.
#pragma once

#include <cstdint>

#include "platform/app/message.h"

namespace plat {
struct Window;
}

namespace korvane {

// Timers of the main window.
inline constexpr uintptr_t kSlideTimer = 10;     // automatic advance of the presentation
inline constexpr uintptr_t kPlaylistTimer = 15;  // one-shot: loads the playlist

intptr_t ViewerWndProc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam);

// The paint of the main window: the captured plan replayed into the drawing
// area with the copy raster operation.
void PaintViewer(plat::Window* window);

// The action of a toolbar command.
void ViewerCommand(plat::Window* window, int32_t command, intptr_t notification);

// Forgets the handles of the toolbar, the modeless windows and the current playlist entry.
void ClearShellWindowState();

// The class icon (resource 101) on the window.
void SetViewerIcon(plat::Window* window);

// A client point in logical units of the screen (one unit a pixel, origin at the
// lower-left corner of the client area, y upward).
void ClientToLogical(plat::Window* window, int32_t& x, int32_t& y);

}  // namespace korvane
