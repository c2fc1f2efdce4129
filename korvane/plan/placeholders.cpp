// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include <algorithm>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/elem_hatching.h"
#include "korvane/plan/elem_phases.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbols.h"
#include "korvane/plan/vue_materiel.h"
#include "korvane/shell/base/cote_store.h"

namespace korvane {

// No hatch patterns yet: the outline alone shows.
void HatchElem(int32_t /*code*/, const float* /*x*/, const float* /*y*/, int32_t /*n*/, float /*angle*/) {}

// No phase display yet: colours and fills as the element holds them.
bool ApplyElemPhaseRules(int32_t /*e*/, int32_t /*ph*/, int32_t& /*c*/, int32_t& /*h*/)
{
    return true;
}

// Labels of network lines are written at the angle of their line until the
// drawing of texts turns them upright.
void TurnLabel(float /*h*/, float /*w*/, float x, float y, float a, float& outX, float& outY, float& outA)
{
    outX = x, outY = y, outA = a;
}

// The page frame, texts and dimensions: nothing to draw yet.
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawTexte(int32_t /*t*/) {}
void DrawCote(int32_t /*d*/) {}

// The packages of a view are not re-placed yet: they show where the dressing put them.
void DrawVueMateriel(int32_t /*v*/, int32_t /*mode*/) {}

// Nothing is inserted yet.
void InsertSymbole(const char* /*path*/, int32_t /*length*/, float& /*x*/, float& /*y*/, float& /*scale*/) {}

// Until the text drawing measures its strings: a box of 4/5 of the height per
// character from the text's position, along its angle.
void GetTexteContour(int32_t t, float* x, float* y)
{
    const TexteTable& tt = gTexteTable;
    if (!IsTexteSlot(t)) {
        std::fill(x, x + 4, 0.0f), std::fill(y, y + 4, 0.0f);
        return;
    }
    const float h = tt.height[t], w = 0.8f * h * static_cast<float>(std::clamp(tt.length[t], 0, kTexteChars));
    const float a = tt.angleReal[t] * 3.1415927f / 180.0f;
    const float dx[4] = {0, w, w, 0}, dy[4] = {0, 0, h, h};
    for (int k = 0; k < 4; ++k) RotatePoint(tt.x[t], tt.y[t], dx[k], dy[k], a, x[k], y[k]);
}

// Until the dimension drawing outlines its dimensions: the record's four points.
void GetCoteContour(int32_t d, int32_t& n, float* x, float* y)
{
    n = 0;
    if (GetCote(d) == 0) return;
    for (int k = 0; k < 4; ++k) x[k] = gCoteBlock.current.x[k], y[k] = gCoteBlock.current.y[k];
    n = 4;
}

}  // namespace korvane
