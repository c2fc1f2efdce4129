// Geometry of single elements over their drawn outlines: perimeter and area,
// the crossing of a segment with an element's plane, a circle against a
// quadrilateral, and the two tools that build elements (a regular polygon, the
// pieces of a strip). They sit above the model because they flatten, locate or
// draw through the plan drawing.
#pragma once

#include <cstdint>

namespace korvane {

// Perimeter (metres), area (square metres) and shortest side (plan units) of
// element n; all 0 for a free slot. Circles and ellipses by their formulas,
// other elements over their flattened outline (closed for the area).
void GetElemPerimetreSurface(int32_t n, float& perimeter, float& area, float& shortest);
// The area of element n in square metres.
float GetElemSurface(int32_t n);

// The crossing of segment P1P2 (with heights) with the plane of vertices 1 to 3
// of element n, when it lies in 0..1.01 along the segment: the point, and
// result = where it lies in the element (LocatePointElem: 0 outside, 1 inside,
// 2 on a side); result 0 and the point untouched otherwise.
void IntersectSegmentElemPlane(float x1, float y1, float z1, float x2, float y2, float z2, int32_t n,
                               float& x, float& y, float& z, int32_t& result);

// 1 when the centre of circle element n lies in the quadrilateral X(4), Y(4),
// else 2 when a side of the quadrilateral (the fourth closing on the first point)
// crosses the circle within the quadrilateral's box widened by 10, else 0.
void LocateCercleQuad(int32_t n, const float* x, const float* y, int32_t& result);

// A regular polygon of k corners (3..40) about P1, P2 a corner (mode 0) or the
// middle of a side (mode 1), written into element n (a new element, drawn, for
// n = 0) with the code (codeLength characters).
void GenPolygoneRegulier(int32_t n, int32_t k, const char* code, int32_t codeLength, float x1, float y1,
                         float x2, float y2, int32_t mode);
// Splits a straight strip outline (more than 5 vertices; its first side from
// vertex 1 forward, its second from the last backward) into four-sided pieces,
// new elements drawn one by one; the strip is shown highlighted and deleted.
void SplitElemRuban(int32_t n, int32_t mode);

}  // namespace korvane
