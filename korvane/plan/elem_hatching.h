// Hatch patterns of elements.
#pragma once

#include <cstdint>

namespace korvane {

// Fills the closed outline of n points with the hatch pattern of the fill code.
void HatchElem(int32_t code, const float* x, const float* y, int32_t n, float angle);

}  // namespace korvane
