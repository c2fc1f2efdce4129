// Symbolic line types: elements drawn as prop lines and other symbols.
#pragma once

#include <cstdint>

#include "korvane/plan/elem_outlines.h"

namespace korvane {

// Draws element e in the symbolic line type code (1000 to 1999) from its point list.
void DrawElemTrait(int32_t e, int32_t code, ElemPointList& points);

}  // namespace korvane
