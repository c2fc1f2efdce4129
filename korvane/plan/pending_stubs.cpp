// PLACEHOLDERS: temporary bodies of the hatch patterns, the phase display, the
// symbolic line types and the dimension notes. Each goes away when its owner's
// implementation is merged.
#include "korvane/model/elem_table.h"
#include "korvane/plan/elem_polyligne.h"
#include "korvane/plan/pending.h"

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

// The notes stay off (their switch is never set).
void DrawElemCoteNote(int32_t /*e*/) {}

}  // namespace korvane
