// The geometry kernel of the plan code: where two segments, a segment and a
// line, two circular arcs or a segment and an arc cross; where a point projects
// on a line; point-in-polygon and point-in-quadrilateral tests; the ellipse and
// length of an element; and the rest of the family (parametric and 3D crossings,
// perpendicular feet, prism volumes).
//
// Single precision in plan units (millimetres); angles in radians. Flags and
// kinds are set to 0 on entry; a point output is written only where a routine
// says so and otherwise keeps the caller's value. Inputs that are not finite
// give flag or kind 0. No routine keeps state or allocates.
//
// An arc is a centre, a radius and two angles in either order; it covers the
// angles from the smaller to the larger, so an arc through the direction 0 has
// its larger angle above 2 pi and a whole circle is (0, 2 pi). A side test is a
// quadrilateral X(4), Y(4) that a candidate crossing must lie in
// (TestPointInQuadrilatere).
#pragma once

#include <cstdint>

#include "korvane/model/vector_geometry.h"

namespace korvane {

inline constexpr int32_t kMaxPolygonePoints = 1000;

// Crossing of segments P1P2 and P3P4. x and y receive the lines' crossing
// whenever the lines are neither both vertical (X spans below 0.1) nor parallel
// (slopes within 0.001); flag 1 when that crossing lies on both segments
// (IsPointOnSegment). Of a near-vertical line and a line whose X span is
// exactly 0.1, the near-vertical one is taken as the vertical.
void IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       int32_t& flag, float& x, float& y);
// The same with P3P4 an unbounded line: flag 1 when the crossing lies on the segment.
void IntersectSegmentLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          int32_t& flag, float& x, float& y);
// The same with a vertical tolerance of 0.01: flag 1 when the crossing lies in
// the quadrilateral P1 P2 P3 P4 (LocatePointPolygone).
void IntersectSegmentsQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                           int32_t& flag, float& x, float& y);
// Parametric crossing: x, y cleared then the lines' crossing; flag 1 when both
// segment parameters lie in -0.001..1.001.
void IntersectSegmentsParam(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                            int32_t& flag, float& x, float& y);
// Crossing of two segments with heights. Mode 0 shortens each segment by 10 at
// both ends, other modes lengthen it by 1. kind 0 none, 1 proper crossing, 2 two
// ends coincide, 3 an end lies on the other segment; za and zb are the heights
// at the crossing on the first and second segment.
void IntersectSegmentsZ(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                        float z3, float x4, float y4, float z4, int32_t mode, int32_t& kind, float& x,
                        float& y, float& za, float& zb);
// Crossing of the lines P1P2 and P3P4 from their equations: x, y cleared, flag 1
// and the crossing when it lies within both segments' X ranges.
void IntersectLineEquations(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                            float& x, float& y, int32_t& flag);
// 1 when the segments have the same ends (either way round) within 0.05.
int32_t IsSameSegment(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Crossing of two arcs: kind 3 and the first accepted of the two candidates
// (on both arcs and in the side test), else kind 0. Centres with the same X
// within 0.01 or closer than 1.0, circles apart, nested circles (one inside the
// other by more than 0.01) and radii that are not positive give kind 0.
void IntersectArcs(float xc1, float yc1, float r1, float a1a, float a1b, float xc2, float yc2, float r2,
                   float a2a, float a2b, const float* qx, const float* qy, int32_t& kind, float& x, float& y);
// Crossing of the line of segment P1P2 with an arc: kind 2 and the first
// accepted candidate, else kind 0. The segment's own extent is not tested.
void IntersectSegmentArc(float x1, float y1, float x2, float y2, float xc, float yc, float r, float aa,
                         float ab, const float* qx, const float* qy, int32_t& kind, float& x, float& y);
// The same keeping both: kind = the number of accepted crossings, in x[0], y[0] and x[1], y[1].
void IntersectSegmentArcAll(float x1, float y1, float x2, float y2, float xc, float yc, float r, float aa,
                            float ab, const float* qx, const float* qy, int32_t& kind, float* x, float* y);

// F + k (P - F), F the foot of the perpendicular from P on the line P1P2 (the
// midpoint of P1P2 when that line is shorter than sqrt(0.1)). x and y may be px and py.
void ProjectPointOnLine(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                        float k);
// Foot of the perpendicular from P on the line P1P2, flag 1; flag 0 when P1 and
// P2 coincide, and "CALCUL NON FAISABLE " in an error box when it cannot be computed.
void FindPerpendicularFoot(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                           int32_t& flag);
// Signed volume of the prism under triangle P1P2P3 down to the height z0.
void GetPrismeVolume(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                     float z0, float& volume);

// 1 when p lies inside the polygon of n points (closed implicitly), on one of its
// edges or within sqrt(0.1) of a vertex; -1 otherwise. n above 1,000 is set to
// 1,000 in the caller's variable; n below 1 answers -1.
void LocatePointPolygone(const float* x, const float* y, int32_t& n, const float* p, int32_t& result);
// 1 when p lies inside the four corners, on a side or within sqrt(0.1) of a corner; else -1.
void TestPointInQuadrilatere(const float* x, const float* y, const float* p, int32_t& result);

// The winding test of a point P in the polygon of n points (closed implicitly):
// 1 when P lies inside, on an edge or within sqrt(0.1) of a vertex, else -1. The
// angles that P sees between consecutive vertices are summed; an edge whose ends
// P sees at a cosine below -cosTolerance goes through P (inside), and a vertex
// seen at a cosine above cosTolerance from the previous one is skipped.
int32_t WindingPointInPolygon(const float* x, const float* y, int32_t n, const float* p, float cosTolerance);

// The ellipse of element n (vertices 1 and 2 the ends of one axis, vertex 3 at
// the other half-axis's distance): centre, half-axes and the axis direction.
void GetElemEllipse(int32_t n, float& xc, float& yc, float& a, float& b, float& angle);
// Length in metres of element n's outline as it is drawn (circles, arcs and
// ellipses at the arc step, at most 9,999 points); 0 for a free slot.
void GetElemLongueur(int32_t n, float& length);

}  // namespace korvane
