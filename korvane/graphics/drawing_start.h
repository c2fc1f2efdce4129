// Where every whole drawing of the plan starts (a printed page, each time a job
// draws it; the plan on screen; a DXF file): the drawing layer's state set from
// the plan and the defaults, so that a drawing never takes on what an earlier
// one left behind (the pen width of the last element drawn, a dimension's font).
#pragma once

namespace korvane {

// Sets the state a drawing reads before it sets it itself: the pen (solid,
// width code 0 under the plan's thin-lines rule, colour 1) and the text colour
// 1 of the current output, its DC's other drawing attributes and the logical
// font as new, the text attributes and DXF pen position
// cleared, font code 1, no DXF layer or colour, and an element's stroke count
// at zero. Where the drawing lies (mapping, clip) is the caller's.
void ResetDrawingState();

}  // namespace korvane
