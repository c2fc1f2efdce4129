// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/accessories/element_notes.h"

namespace korvane {

// The notes stay off (their switch is never set).
void DrawElemCoteNote(int32_t /*e*/) {}

}  // namespace korvane
