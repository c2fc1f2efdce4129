// Line hatches: parallel lines inside a closed polygon, drawn with the pen
// layer where the output cannot fill (DXF file, large-format printers), and
// the banded hatches of the plan drawing.
#pragma once

#include <cstdint>

namespace korvane {

// Parallel lines at the angle and spacing inside the polygon, in the width code.
void HatchLignes(const float* x, const float* y, int32_t n, float angle, float spacing, int32_t widthCode);
// Parallel lines at the angle and spacing inside a closed polygon (width code 3, then 0).
void HatchPolygone(const float* x, const float* y, int32_t n, float angle, float spacing);
// Bands of lines in the width code: bandCount families at the spacing
// spacing[0], the k-th shifted by spacing[1] + ... + spacing[k], each drawn
// solid (style 1), dashed (2) or as an axis line (3) in the plan's transformation.
void HatchBandes(const float* x, const float* y, int32_t n, float angle, int32_t bandCount,
                 const float* spacing, const int32_t* style, int32_t widthCode);

}  // namespace korvane
