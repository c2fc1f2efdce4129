// Placing the plan on its sheet: the whole plan moved so that its drawing sits
// in the middle of the sheet (after a scale change), and the two routines that
// fit or centre one element.
#pragma once

#include <cstdint>

namespace korvane {

// Moves the plan so that the box of its elements (of its texts, dimensions and
// pictures when it has no element) is centred on the sheet: mode 0 both ways, 1
// only horizontally, 2 only vertically; then refreshes the window. A plan with
// nothing to move, or whose box is empty (no element shown in the current view),
// is not moved.
void CenterPlanOnSheet(int32_t mode);
// Steps the scale up the standard scale list until element e's outline fits the
// sheet, then centres the element on the sheet.
void FitElemOnSheet(int32_t e);
// Moves element e's vertices so that its outline box is centred on the sheet.
void CenterElemOnSheet(int32_t e);

}  // namespace korvane
