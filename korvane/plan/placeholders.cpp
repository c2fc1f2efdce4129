// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/plan/vue_materiel.h"

namespace korvane {

// The packages of a view are not re-placed yet: they show where the dressing put them.
void DrawVueMateriel(int32_t /*v*/, int32_t /*mode*/) {}

}  // namespace korvane
