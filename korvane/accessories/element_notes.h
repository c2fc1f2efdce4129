// Dimension notes of elements.
#pragma once

#include <cstdint>

namespace korvane {

// The dimension note of an element of sub-kind "P".
void DrawElemCoteNote(int32_t e);

}  // namespace korvane
