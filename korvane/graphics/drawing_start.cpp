// The start of a whole drawing (see drawing_start.h).
#include "korvane/graphics/drawing_start.h"

#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/stroke_budget.h"
#include "platform/gdi/gdi.h"

namespace korvane {

void ResetDrawingState()
{
    // Also for a DXF file: its texts are measured on the output DC.
    plat::CurrentGdiDevice().ResetOutputAttributes();
    gPlumeState = PlumeState{};
    gTexteAttribs = TexteAttribs{};
    gPlanSettings.fontCode = 1;
    SetDxfCalque(nullptr);
    gDxfCalqueState.colour = 0;
    BeginElemStrokes();
    SetTypeTrait(0);
    SetEpaisseur(0);
    SetCouleur(1);
    SetCouleurTexte(1);
}

}  // namespace korvane
