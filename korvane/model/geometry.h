// The plane geometry of the plan code: distance of a point from a line, the
// projection of a point on a line, the crossing of a segment with a line, and
// the ellipse and bounding box of an element. Single precision; angles in radians.
#pragma once

#include <cstdint>

namespace korvane {

// Distance of A from the line through B and C; below 1.0 it answers 0.
float DistPointLine(float ax, float ay, float bx, float by, float cx, float cy);
// Length of the projection of BA on the line BC, never negative.
float GetProjectionLength(float ax, float ay, float bx, float by, float cx, float cy);

// F + k (P - F), F the foot of the perpendicular from P on the line P1P2 (the
// midpoint of P1P2 when that line is shorter than sqrt(0.1)). x and y may be px and py.
void ProjectPointOnLine(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                        float k);

// Crossing of segment P1P2 with the line through P3 and P4: x and y receive the
// crossing whenever the lines are neither both vertical nor parallel (left as
// they were otherwise); flag 1 when the crossing lies on the segment, else 0.
void IntersectSegmentLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          int32_t& flag, float& x, float& y);

// The winding test of a point P in the polygon of n points (closed implicitly):
// 1 when P lies inside, on an edge or within sqrt(0.1) of a vertex, else -1. The
// angles that P sees between consecutive vertices are summed; an edge whose ends
// P sees at a cosine below -cosTolerance goes through P (inside), and a vertex
// seen at a cosine above cosTolerance from the previous one is skipped.
int32_t WindingPointInPolygon(const float* x, const float* y, int32_t n, const float* p, float cosTolerance);

// The ellipse of element n (vertices 1 and 2 the ends of one axis, vertex 3 at
// the other half-axis's distance): centre, half-axes and the axis direction.
void GetElemEllipse(int32_t n, float& xc, float& yc, float& a, float& b, float& angle);

// Bounding box of element e from its vertices, starting from 1.0e7 / -1.0e7: a
// first vertex of kind 3 or 5 gives the box of that circle or ellipse; a vertex
// of kind 4 adds the box of the circle through the next vertex about it.
void GetElemExtents(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax);

}  // namespace korvane
