// Shared helpers of the vector font generators: polyline simplification to a point budget,
// the cell fitting of glyph coordinates, and the little-endian table writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonttools {

struct Pt {
    double x = 0;
    double y = 0;
};

// A stroke (open polyline, ends kept) or a closed outline (ring: its last vertex joins its first,
// stored without repeating the first vertex).
struct Path {
    std::vector<Pt> pts;
    bool ring = false;
};

// Number of table points a path takes: a ring repeats its first vertex at its end.
int PathCost(const Path& path);

// Removes vertices, the one whose removal moves the shape least first (the largest distance of the
// original points it stood for from the new edge), until the total cost is at most `budget` and no
// vertex can be removed with an error below `tolerance`. Open paths keep their ends and at least 2
// points, rings at least 3 vertices, so the budget may stay out of reach: returns the cost reached.
int Simplify(std::vector<Path>& paths, int budget, double tolerance);

// Drops consecutive repeated points (and a ring's last point equal to its first).
void DropRepeats(Path& path);

// Distance of p from the segment a-b.
double DistanceToSegment(const Pt& p, const Pt& a, const Pt& b);

// Signed area of a ring (positive when counter-clockwise with y up).
double SignedArea(const std::vector<Pt>& ring);

// Fits glyph coordinates into the cell: x is scaled by sx about the centre of the glyph's extent and
// centred on cellWidth / 2, narrowing a glyph wider than the cell to the cell; y is scaled by sy and
// the parts above yMax or below yMin are squeezed towards the baseline so that the glyph stays inside.
void FitIntoCell(std::vector<Path>& paths, double sx, double sy, double cellWidth, double yMin, double yMax);

// Rounds every coordinate to a multiple of 1/64 of a unit (exact in a 32-bit real).
void RoundCoordinates(std::vector<Path>& paths);

// Table output, little-endian whatever the host.
void AppendFloat32(std::string& out, float value);
void AppendInt32(std::string& out, int32_t value);

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so that a failed run
// leaves the previous file whole. Returns false (with a message on stderr) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace fonttools
