// Element picking: the element that lies under a point of the plan, and where a
// point lies with respect to one element's outline.
//
// A code pattern is four characters: "TOUT" matches any code, a pattern whose
// fourth character is "*" matches the codes that begin with its first three,
// any other must equal the code. Candidates have a status other than 0 and 50,
// below 101 (statuses 51 to 59, never drawn, are candidates).
#pragma once

#include <cstdint>

namespace korvane {

// The first candidate element, in table order, whose code matches and whose
// flattened outline holds (x, y): found 1 and e; else e and found 0.
void FindElemAtPoint(float x, float y, const char* pattern, int32_t& e, int32_t& found);
// The same from element number start on.
void FindElemAtPointFrom(float x, float y, const char* pattern, int32_t& e, int32_t start, int32_t& found);
// 1 when (x, y) lies inside or on element e's flattened outline, else 0.
void IsPointInElem(int32_t e, float x, float y, int32_t& result);
// 2 when (x, y) lies on a side of element e's drawn outline (its closing side
// aside), 1 inside it, 0 outside.
void LocatePointElem(int32_t e, float x, float y, int32_t& result);
// The point-in-polygon test of LocatePointPolygone, but a point within sqrt(0.1)
// of a vertex gives 0: 1 inside or on an edge, -1 outside.
void LocatePointContour(const float* x, const float* y, int32_t& n, const float* p, int32_t& result);

}  // namespace korvane
