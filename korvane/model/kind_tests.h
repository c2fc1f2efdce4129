// Small routines on single elements: tests on their four-letter kind codes, on
// points and segments, and tools that clean, reorder or rebuild an element's
// vertex list (PurgeElemVertices removes coincident vertices from an outline).
//
// Codes are compared exactly; a test on the first three letters compares only
// letters 1 to 3. Kind classes: 2 for BCH1, PSTL, PASB, ANG1, ANG2, PAS1, PAS2,
// P2MP, P2MT, P2M1, P2G1..P2G4; 1 for MUR (first three letters), POTO and PLOT;
// 0 for every other code. Polygon arrays are C++ arrays whose entry [0] holds
// point 1.
#pragma once

#include <cstdint>

namespace korvane {

// Compacts the vertex list of element n in place: a vertex within 0.1 (in space)
// of its successor is dropped (both first vertices when they coincide), and a
// last vertex that repeats vertex 1 with the same kind goes too.
void PurgeElemVertices(int32_t n);
// PurgeElemVertices for walls and slabs (MUR, DAL by their first three letters), POTO and POUT.
void PurgeElemVerticesByCode(int32_t n);

// 1 when element n is live and shown in the current view, as the viewer mode and
// the requested phase have it.
int32_t IsElemShownInVue(int32_t n);
int32_t GetElemKindClass(int32_t n);
// The number two elements share by their classes (parameter word 2 or the
// current view's word / 10); -1 when they share none.
int32_t GetElemsCommonNumber(int32_t n, int32_t m);
// flag 1 when a and b both lie more than 2.0 above c and d, or both more than 2.0 below.
void AreIntervalsApart(float a, float b, float c, float d, int32_t& flag);
// The box of the two elements' vertex boxes together.
void GetElemsPairBox(int32_t n, int32_t m, float& xmin, float& ymin, float& xmax, float& ymax);

// 1 when P lies on segment P1P2: within tol of its line in Y (segments shorter
// than 0.8 in X or Y are taken as vertical or horizontal) and inside its span.
int32_t IsPointOnSegmentCoarse(float px, float py, float x1, float y1, float x2, float y2);  // tol 0.2
int32_t IsPointOnSegmentTol(float px, float py, float x1, float y1, float x2, float y2, float tol);
// 1 when P lies on one of the segments i to i + 1 of the n points (IsPointOnSegmentCoarse).
int32_t IsPointOnPolyline(float px, float py, const float* x, const float* y, int32_t n);
// 1 when p (an X, Y pair) lies inside the polygon of n points or within 1.0e-9
// squared of one of them; n above 1,000 is set to 1,000 in the caller's variable.
int32_t IsPointInPolygon(const float* x, const float* y, int32_t& n, const float* p);
// 1 when the turn V1 -> V2 -> V3 of element n is counter-clockwise (or too small to tell), else -1.
int32_t GetElemTurnSense(int32_t n);

// Exchanges vertices i and j of element n (X, Y and third coordinate).
void ExchangeElemVertices(int32_t n, int32_t i, int32_t j);
// For mode 0 or 1 and k above 2: vertices i0..i0 + k - 1 of element e on the
// circle about P1 through P2, from P2's direction in steps of pi / k (mode 0
// counter-clockwise, 1 clockwise).
void PlaceArcVertices(int32_t e, int32_t i0, int32_t k, float x1, float y1, float x2, float y2, int32_t mode);
// Every vertex of element n turned by angle about the origin, then moved by (x0, y0).
void TransformElem(int32_t n, float x0, float y0, float angle);
// 1 when the first and last vertices differ by less than 0.1 in X and in Y.
int32_t IsElemClosed(int32_t n);
int32_t IsSameElemVertexTol(int32_t n, int32_t i, int32_t m, int32_t j, float tol);
// Removes vertex i of element n: X, Y, kind and flag of the vertices after it
// move down one place (the third coordinates stay where they are).
void DeleteElemVertex(int32_t i, int32_t n);
// The last arc centre (kind 4) among vertices 1..count - 2; 0 when none.
int32_t FindLastCentreVertex(int32_t n);
// How beam n rests on the end of wall m (side 1 or the other): d, the length
// over the wall end, with flag A for the wall's first end and flag B for its second.
void GetPoutreOverMur(int32_t n, int32_t m, int32_t side, float& d, int32_t& flagA, int32_t& flagB);

}  // namespace korvane
