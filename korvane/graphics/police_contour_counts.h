// Point counts of the outline font PoliceContour: for each of its 91 glyphs (characters 32 to 122),
// the number of points (0 to 49) of the glyph's fill polygon, contours and bridge points in one
// sequence. The font table itself is the resource BINARIES 103; the counts stay with the program.
#pragma once

#include <cstdint>

namespace korvane {

extern const int32_t kPoliceContourPointCounts[91];

}  // namespace korvane
