// The vector geometry library under the geometry kernel: the distance of a point
// from a line, projections, line equations and integer division on live paths;
// and the rest of the family (vectors, 3x3 matrices, planes through three points,
// faces in space) for completeness.
//
// Single precision; plane coordinates in plan units, angles in radians. A vector
// is three reals (X, Y, third coordinate); routines with a dimension argument use
// the first two components when it is 2 and all three otherwise. A 3x3 matrix is
// nine reals stored column by column: entry (i, j) (1-based) is m[(j - 1) * 3 + i - 1].
// A plane is four reals A, B, C, D of A x + B y + C z + D = 0. No routine keeps
// state or allocates.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

// Distance of A from the line through B and C; below 1.0 it answers 0.
float DistPointLine(float ax, float ay, float bx, float by, float cx, float cy);
// Length of the projection of BA on the line BC, never negative.
float GetProjectionLength(float ax, float ay, float bx, float by, float cx, float cy);
// The same signed: negative when A projects behind B; below 1.0 in size it answers 0.
float GetProjectionSigned(float ax, float ay, float bx, float by, float cx, float cy);

// Line through P1 and P2: kind 0 y = slope x + intercept, 1 horizontal y =
// intercept, 2 vertical x = intercept (two equal points give 2). The slope is
// written only for kind 0.
void GetLineEquation(float x1, float y1, float x2, float y2, float& slope, float& intercept, int32_t& kind);

// q = a / b truncated toward zero, r = a - q b. A divisor of 0 gives q = 0 and r = a;
// a quotient beyond the 32-bit range is saturated.
void DivideInteger(int32_t a, int32_t b, int32_t& q, int32_t& r);

float DotProduct(const float* a, const float* b, int32_t n);
float VectorNorm(const float* a, int32_t n);
// c = a x b divided by its length when that length is at least 2000.0, else (0, 0, 0).
void CrossProductUnit(const float* a, const float* b, float* c);
// a . (b x c).
float Determinant3(const float* a, const float* b, const float* c);
// 1.0 when the components are exactly equal (three when n is 3, else two), else 0.0.
float IsSameVector(const float* a, const float* b, int32_t n);

// Mean of the characteristic points of element n: side vertices not taken by a
// curve, circle centres, and for an arc the mean of its centre and two ends.
// (0, 0) for an element with no such point.
void GetElemCentroid(int32_t n, float& x, float& y);
// DistPointLine of vertex i of element n from the line through vertex j of
// element m and vertex k of element p.
float DistVertexLine(int32_t i, int32_t n, int32_t j, int32_t m, int32_t k, int32_t p);
float GetVertexProjectionSigned(int32_t i, int32_t n, int32_t j, int32_t m, int32_t k, int32_t p);
// Unit direction u and unit normal nrm of the line P1P2, and its sense (+1 or -1).
void GetLineFrame(float x1, float y1, float x2, float y2, float* u, float* nrm, int32_t& sense);
// Plane through three points (vectors). In the general case e1 and e2 receive
// 1.0 in their first and second component; points collinear in plan give the
// vertical plane through their line.
void GetPlaneEquation(float* e1, float* e2, float* plane, const float* p1, const float* p2, const float* p3);
// Greatest distance in space from p to the vertices of element n; flag 1 when all
// of them have the third coordinate of vertex 1.
float GetElemMaxDistance(const float* p, int32_t n, int32_t& flag);

// Faces in space that only the three routines below read; nothing fills the table.
inline constexpr int32_t kMaxFacettes = 100;
inline constexpr int32_t kMaxFacettePoints = 1000;
struct FacetteTable {
    int32_t count;
    int32_t pointCount[kMaxFacettes + 1];
    float x[kMaxFacettes + 1][kMaxFacettePoints + 1];
    float y[kMaxFacettes + 1][kMaxFacettePoints + 1];
    float z[kMaxFacettes + 1][kMaxFacettePoints + 1];
};
static_assert(std::is_trivially_default_constructible_v<FacetteTable>);
extern FacetteTable gFacetteTable;

// 1 unless mode (two characters) is "l"; for "l", 0 as soon as a point of face m
// lies on the plane of face n or on the side away from (-7000, -7000, -7000).
float IsFaceBeyondFace(int32_t n, int32_t m, const char* mode);
float GetFaceMinZ(int32_t n);
float GetFaceMaxZ(int32_t n);
// The same test with the first three vertices of element n and the vertices of
// element m, all with third coordinate 0.
float IsElemBeyondElem(int32_t n, int32_t m);

// (A, B, C) = CrossProductUnit (P2 - P1, P3 - P1), D = -(A x1 + B y1 + C z1), flag
// 0; flag 1 and A to D unchanged when that product is zero.
void GetPlaneThreePoints(float& a, float& b, float& c, float& d, float x1, float y1, float z1, float x2,
                         float y2, float z2, float x3, float y3, float z3, int32_t& flag);
// z of the plane at (x, y), flag 0; flag 1 (and 0.0) when |C| < 0.01.
float GetPlaneZ(float a, float b, float c, float d, float x, float y, int32_t& flag);
void GetElemPlaneZ(float x, float y, int32_t n, float& z, int32_t& flag);
// 1 when -(A x + B y + C z) equals D exactly.
int32_t IsPointOnPlane(float x, float y, float z, float d, float a, float b, float c);

void BuildMatrix3(const float* a, const float* b, const float* c, float* m);
void MatrixDeterminant3(const float* m, float& det);
void CofactorMatrix3(const float* m, float* c);
void TransposeMatrix3(const float* m, float* t);
// r = the inverse of m; r is left as it was when m is singular.
void InvertMatrix3(const float* m, float* r);
void MultiplyMatrixVector3(const float* m, const float* v, float* r);
// x = [A B C]^-1 r; (0, 0, 0) when the matrix is singular. The second argument is not read.
void SolveLinear3(const float* r, const float* unused, const float* a, const float* b, const float* c,
                  float* x);
// c = a x b for mode 0, else its unit vector.
void CrossProductOpt(const float* a, const float* b, float* c, int32_t mode);
// v = (a - d, b - e, c - f) divided by its length; v unchanged when that length is 0.
void UnitDifference(float a, float b, float c, float d, float e, float f, float* v);
// Unit vector from vertex j of element m to vertex i of element n; (0, 0) when they coincide.
void GetVertexDirection(int32_t i, int32_t n, int32_t j, int32_t m, float& ux, float& uy);

}  // namespace korvane
