// Shapes of four-corner elements (openings): the vertex list rebuilt from a shape code.
#pragma once

#include <cstdint>

namespace korvane {

// Rebuilds the vertex list of element e, whose vertices 1 to 4 are the corners,
// from shape code 0..8 (other codes, and elements with fewer than four vertices,
// change nothing). Shape 3 draws the door leaf and its swing by parameter word 4.
void BuildElemForme(int32_t shape, int32_t e);

}  // namespace korvane
