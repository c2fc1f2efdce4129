// PLACEHOLDERS. Temporary bodies of routines that other parts of the program
// own (pictures, calques, the plan model's rotation and pi, the page frame,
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

// Pictures: picture files draw nothing yet.
void DrawImageFile(const char* /*name*/, int32_t /*length*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                   int32_t /*height*/, int32_t& loaded)
{
    loaded = 0;
}

void LoadBitmapResOk(const char* /*name*/, int32_t /*length*/, int32_t& loaded)
{
    loaded = 0;
}

void DrawBitmapRes(int32_t /*x*/, int32_t /*y*/) {}

// The page frame, texts and dimensions: nothing to draw yet.
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawTexte(int32_t /*t*/) {}
void DrawCote(int32_t /*d*/) {}

}  // namespace korvane
