// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/graphics/pattern_hatching.h"

namespace korvane {

void ResetMotifState() {}

}  // namespace korvane
