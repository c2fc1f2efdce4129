// The number of decimals of a dimension's value in plans drawn in centimetres
// or metres, chosen from its measured length.
#pragma once

#include <cstdint>

namespace korvane {

// Leaves decimals as they are when set; otherwise 1 to 3 when the length is not
// a whole number of the plan's unit (beyond 2 mm).
void ChooseCoteDecimales(int32_t kind, float x1, float y1, float x2, float y2, int32_t& decimals);

}  // namespace korvane
