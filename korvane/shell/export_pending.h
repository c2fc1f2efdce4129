// Routines that the DXF export driver calls from other parts of the program.
#pragma once

#include <cstdint>

#include "korvane/shell/plan_list.h"  // the plan list the driver walks

namespace korvane {

// Drawing layer: the DXF layer and colour of the following entities.
void SetDxfCalqueCouleur(const char* layer, int32_t colour);

// Plan drawing: the page frame and title block, and the plan's objects.
void DrawCadrePage(float sheetWidth, float sheetHeight, float scale, int32_t paperFormat,
                   int32_t titleBlockType, int32_t planKind, int32_t studyNumber, int32_t frameColour,
                   int32_t language);
void DrawPlanObjets(int32_t kind, int32_t index);

}  // namespace korvane
