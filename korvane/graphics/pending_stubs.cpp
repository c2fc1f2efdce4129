// PLACEHOLDERS. Temporary bodies of routines that other parts of the program
// own (calques, the plan model's rotation and pi, the page frame,
// texts and dimensions). Each goes away when its owner's implementation is merged.
#include <cmath>
#include <cstring>

#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pending_services.h"
#include "korvane/graphics/transformations.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"

namespace korvane {

void ShowMessageEntier(const char* /*text*/, int32_t /*n*/, int32_t /*value*/) {}

// The page frame, texts and dimensions: nothing to draw yet.
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawTexte(int32_t /*t*/) {}
void DrawCote(int32_t /*d*/) {}

}  // namespace korvane
