// PLACEHOLDER: temporary bodies for routines of other parts of the program that
// are not written yet, so that the plan model links and its tests run. Each is
// minimal; this file goes away when the real routines land.
#include <algorithm>
#include <cmath>

#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/shell/pending.h"

namespace korvane {

// Zoom, cell, point-input and motif state.
void ResetZoomState() {}
void ResetCellState() {}
void ResetPointInputState() {}
void RaisePointReferenceLength() {}
void ResetMotifState() {}

}  // namespace korvane
