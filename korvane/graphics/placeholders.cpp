// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/vector_fonts.h"

namespace korvane {

void ResetMotifState() {}

// The two vector fonts draw nothing yet.
void DrawTexteTrait(float, float, const char*, int32_t, int32_t, float, float, float, int32_t) {}
void DrawTexteContour(float, float, const char*, int32_t, int32_t, float, float, float, int32_t, int32_t,
                      int32_t&, int32_t)
{
}

}  // namespace korvane
