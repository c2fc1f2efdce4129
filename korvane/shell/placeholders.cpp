// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/shell/cells.h"

namespace korvane {

void ShowCellPhase(int32_t, int32_t) {}
void ResetCellState() {}

}  // namespace korvane
