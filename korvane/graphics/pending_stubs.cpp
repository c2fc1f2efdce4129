// PLACEHOLDERS. Temporary bodies of routines that other parts of the program
// own (drawing primitives, pictures, calques, the
// plan model's rotation and pi, the plan drawing). Each goes
// away when its owner's implementation is merged.
#include <cmath>
#include <cstring>

#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pending_services.h"
#include "korvane/graphics/transformations.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"
#include "korvane/shell/vues.h"

namespace korvane {

// Dashed and axis lines: drawn solid until the primitives land.
void DrawLigneTiret(float /*x1*/, float /*y1*/, float x2, float y2, float /*dash*/)
{
    MovePlume(2, x2, y2);
}

void DrawLigneAxe(float /*x1*/, float /*y1*/, float x2, float y2, float /*dash*/)
{
    MovePlume(2, x2, y2);
}

void DrawRectangleCode(float x, float y, float width, float height, float /*angle*/, int32_t /*style*/)
{
    const float xs[5] = {x, x + width, x + width, x, x};
    const float ys[5] = {y, y, y + height, y + height, y};
    DrawPolyligne(5, xs, ys);
}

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

int32_t CalqueOnShow()
{
    return gCurrentCalque.current;
}

// The plan drawing: nothing to draw yet.
void DrawPlanObjets(int32_t /*kind*/, int32_t /*index*/) {}
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawElem(int32_t /*e*/) {}
void DrawTexte(int32_t /*t*/) {}
void DrawCote(int32_t /*d*/) {}

}  // namespace korvane
