// Placeholders for the routines of modules still being built; each goes when
// its module lands.
#include "korvane/shell/startup_calls.h"

#include "korvane/shell/messages.h"
#include "platform/app/loop.h"

namespace korvane {

void SetCursorSizeWord(int16_t) {}
void PaintViewer(plat::Window*) {}
void CreateToolbar(int32_t) {}
void DestroyToolbar() {}
void ClosePlanList() {}
int32_t ShowOptionsDialog() { return 1; }
void ClearPlaylist() {}
void ViewerTimers(plat::Window* window, uintptr_t timer) { plat::KillTimer(window, timer); }
void FreeBitmapRes() {}
void FreeImage() {}

}  // namespace korvane
