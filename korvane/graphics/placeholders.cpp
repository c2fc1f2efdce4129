// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/graphics/graphics_state.h"

namespace korvane {

void SetCursorSizeWord(int16_t) {}

}  // namespace korvane
