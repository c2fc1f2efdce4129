// Drawing extents of the plan model, and the re-centring of the plan on its sheet.
#pragma once

#include <cstdint>

namespace korvane {

// The box of the live structure elements (walls, slabs, posts, openings, beams)
// over their vertices that are neither circle nor arc centres; 1.0e6 and -1.0e6
// when there is none.
void GetStructureExtents(float& xmin, float& ymin, float& xmax, float& ymax);

// Moves the whole plan so that its drawing sits in the middle of the sheet:
// mode 0 both ways, 1 only horizontally, 2 only vertically.
void CenterPlanOnSheet(int32_t mode);

}  // namespace korvane
