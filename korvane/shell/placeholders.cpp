// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/shell/zoom.h"

namespace korvane {

void ViewCommand(int32_t) {}
void ZoomCommand(int32_t, int32_t, int32_t) {}
void ResetZoomState() {}

}  // namespace korvane
