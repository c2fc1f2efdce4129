// The outline of an element drawn from its point list in the element's line
// type: moves and lines, circles, arcs and ellipses, solid, dashed or as axis
// lines, on the active output of the drawing layer.
#pragma once

#include <cstdint>

#include "korvane/plan/elem_outlines.h"

namespace korvane {

// Draws the point list with line type lt (11 to 20 and above 20 fold onto 1 to
// 10 for the straight sides: 1 and 4 solid, 2 dashed, 3 axis, others solid;
// curves take lt as it is). A first point of kind 2 becomes kind 1 in the list.
void DrawElemPolyligne(ElemPointList& points, int32_t lt);

}  // namespace korvane
