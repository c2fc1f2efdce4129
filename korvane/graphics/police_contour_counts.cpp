// Number of points of the fill polygon of each glyph of the outline font (characters 32 to
// 122), the contours and the bridge points between them in one sequence.
// Generated with the font table by tools/make_fonts.sh: do not edit.
#include "korvane/graphics/police_contour_counts.h"

namespace korvane {

// clang-format off
const int32_t kPoliceContourPointCounts[91] = {
    0, 12, 10, 34, 46, 44, 47, 5, 34, 33, 19, 13, 7,
    5, 5, 5, 47, 12, 48, 48, 16, 48, 47, 8, 46, 47,
    10, 12, 8, 10, 8, 47, 47, 13, 46, 48, 47, 13, 11,
    48, 13, 5, 28, 12, 7, 14, 11, 47, 47, 47, 47, 48,
    9, 48, 8, 14, 13, 10, 11, 9, 5, 9, 8, 5, 5,
    47, 47, 48, 47, 47, 31, 47, 43, 10, 30, 12, 5, 48,
    43, 47, 47, 47, 27, 48, 32, 44, 8, 14, 13, 24, 11,
};
// clang-format on

}  // namespace korvane
