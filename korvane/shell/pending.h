// Routines of other parts of the program that the plan model calls but that are
// not written yet. Each is declared under the name it will have; its temporary
// body lives in pending_stubs.cpp and goes away when the real one lands.
#pragma once

#include <cstdint>

#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pending_services.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/transformations.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/image_store.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/zone_texte.h"
#include "korvane/shell/zone_texte_draw.h"

namespace korvane {

// New-plan state of the zoom, the cell display and the point input.
void ResetZoomState();             // window-stack depth 0, the stack's base word 1
void ResetCellState();             // the three cell words 0
void ResetPointInputState();       // pending word 0, both one-character answers "0"
void RaisePointReferenceLength();  // the reference length becomes 150.0 when below 1.0
void ResetMotifState();            // motif state word of the pattern hatching 0

}  // namespace korvane
