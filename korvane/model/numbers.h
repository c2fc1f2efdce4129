// The numeric core of the plan code: pi, vector directions with the tolerances
// of the plan's millimetre geometry, distances, element side lengths snapped onto
// the standard panel lengths, the arc step, list extremes and point tests.
//
// Everything is single precision; angles are radians. List arguments are C++
// arrays whose entry [0] holds list entry 1. Element and vertex numbers out of
// range read as zero coordinates.
#pragma once

#include <cstdint>

namespace korvane {

// 3.1415927, the single-precision value nearest to pi.
float Pi();
// Brings an angle (radians) into 0..pi in place.
void NormalizeAnglePi(float& angle);

// Direction of (dx, dy): components below 0.1 count as zero, so the special
// cases answer in 0..2 pi and the general case in -pi..pi.
float GetVectorAngle(float dy, float dx);
// Direction of the vector from vertex j of element m to vertex i of element n.
float GetElemVertexAngle(int32_t i, int32_t n, int32_t j, int32_t m);
float GetDistance(float x1, float y1, float x2, float y2);
float GetDistance3D(float x1, float y1, float z1, float x2, float y2, float z2);
float GetElemVertexDistance(int32_t i, int32_t n, int32_t j, int32_t m);
// Distance between vertices i and j of element n, rounded, then 624/626, 1249/1251
// and 2499/2501 snapped onto 625, 1250 and 2500.
int32_t GetElemSideLength(int32_t n, int32_t i, int32_t j);
void GetElemVertexMidpoint(int32_t i, int32_t n, int32_t j, int32_t m, float& x, float& y);
// Twice the arc step of the plan settings, in radians.
float GetArcStepAngle();
// Smallest / largest of a[0..n-1]; n <= 0 answers a[0].
float ArrayMin(int32_t n, const float* a);
float ArrayMax(int32_t n, const float* a);
// 1 when P lies on segment AB: within 10.0 of its line and projecting inside it.
int32_t IsPointOnSegment(float px, float py, float ax, float ay, float bx, float by);

// Measures of one element.
float GetElemSideSquare(int32_t n, int32_t i, int32_t j);
int32_t GetElemSide23Rounded(int32_t n);
int32_t SumElemSideLengths(int32_t n);
float GetElemVertexMidX(int32_t n, int32_t i, int32_t j);
float GetElemVertexMidY(int32_t n, int32_t i, int32_t j);
float GetElemXMin(int32_t n);
float GetElemXMax(int32_t n);
float GetElemYMin(int32_t n);
float GetElemYMax(int32_t n);
float GetElemZMin(int32_t n);
float GetElemZMax(int32_t n);
int32_t GetElemEpaisseur(int32_t n);

// Angles and steps.
// The arc step once; finer than 200 steps a turn it answers the step of 200 a turn.
float GetArcStepAngleLimited();
float GetPointsAngle(float x1, float y1, float x2, float y2);
// For a below 0.1 or b below 1.0e-6 it answers 0.1.
float GetRelativeStep(float a, float b);
int32_t GetPointSide(float ax, float ay, float bx, float by, float px, float py);
int32_t GetElemVertex3Side(int32_t n);
int32_t GetElemVertex3SideRev(int32_t n);

// Values and lists.
// Truncation toward zero, saturated to the 32-bit range; NaN gives 0.
int32_t TruncateReal(float x);
float AddHalf(float& x);
float SumEntiers(int32_t n, const int32_t* a);
int32_t SnapNearFive(int32_t n);

// Point tests (1 or 0).
int32_t IsSamePoint(float x1, float y1, float x2, float y2);
int32_t IsSamePointTol(float x1, float y1, float x2, float y2, float t);
int32_t IsSameElemVertex(int32_t n, int32_t i, int32_t m, int32_t j);
int32_t IsNearValue(float a, float b);
int32_t IsNearPoint(float x1, float y1, float x2, float y2);
int32_t IsPointBetween(float px, float py, float ax, float ay, float bx, float by);
int32_t IsPointOnSegmentLoose(float px, float py, float ax, float ay, float bx, float by);
// As IsPointOnSegmentLoose for a point that is neither end of the segment; 0 at either end.
int32_t IsPointOnSegmentEnds(float px, float py, float ax, float ay, float bx, float by);

}  // namespace korvane
