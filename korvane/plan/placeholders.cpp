// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include <algorithm>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/elem_hatching.h"
#include "korvane/plan/elem_phases.h"
#include "korvane/plan/elem_polyligne.h"
#include "korvane/plan/line_types.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbols.h"
#include "korvane/shell/base/cote_store.h"

namespace korvane {

// No hatch patterns yet: the outline alone shows.
void HatchElem(int32_t /*code*/, const float* /*x*/, const float* /*y*/, int32_t /*n*/, float /*angle*/) {}

// No phase display yet: colours and fills as the element holds them.
bool ApplyElemPhaseRules(int32_t /*e*/, int32_t /*ph*/, int32_t& /*c*/, int32_t& /*h*/)
{
    return true;
}

// Symbolic line types are drawn as plain outlines in the element's line type.
void DrawElemTrait(int32_t e, int32_t /*code*/, ElemPointList& points)
{
    DrawElemPolyligne(points, IsElemSlot(e) ? gElemTable.lineType[e] : 1);
}

// The page frame: nothing to draw yet.
void DrawCadrePage(float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

// Nothing is inserted yet.
void InsertSymbole(const char* /*path*/, int32_t /*length*/, float& /*x*/, float& /*y*/, float& /*scale*/) {}

}  // namespace korvane
