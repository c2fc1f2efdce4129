// PLACEHOLDERS. Temporary bodies of routines that other parts of the program
// own (paper format, text zones, pictures, calques, the plan model's rotation
// and pi, the page frame, texts and dimensions). Each goes away when its
// owner's implementation is merged.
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

// Paper format: the sheet as it stands (or a unit sheet) fills the whole window.
void SetFormat(int32_t format)
{
    if ((format >= 0 && format <= 4) || format >= 10) gPlanSettings.paperFormat = format;
    const float w = gPlanFlags.sheetWidth > 0.0f ? gPlanFlags.sheetWidth : 1.0f;
    const float h = gPlanFlags.sheetHeight > 0.0f ? gPlanFlags.sheetHeight : 1.0f;
    TransfoTable& t = gTransfoTable;
    t.areaXMin = 0.0f, t.areaXMax = 1.0f, t.areaYMin = 0.0f, t.areaYMax = 1.0f;
    SetFenetre(1, 0.0f, w, 0.0f, h);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
}

// Text zones: none drawn yet.
void DrawZonesTexte() {}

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

// The page frame, texts and dimensions: nothing to draw yet.
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawTexte(int32_t /*t*/) {}
void DrawCote(int32_t /*d*/) {}

}  // namespace korvane
