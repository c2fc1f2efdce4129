// Small point, angle and list routines that live with the element table:
// turning a point about another, rotating and walking closed vertex lists,
// opening angles, degree normalisation and the standard panel lengths.
//
// List arguments are C++ arrays whose entry [0] holds list entry 1.
#pragma once

#include <cstdint>

namespace korvane {

// outx = x0 + dx cos a - dy sin a; outy = y0 + dx sin a + dy cos a (a in radians).
void RotatePoint(float x0, float y0, float dx, float dy, float a, float& outx, float& outy);

// Starts a 4- or 5-point rectangle at its old second vertex when side 1-2 is not
// longer than side 2-3; x and y need room for n + 1 entries. A 5-point list stays closed.
void RotateVertexList(int32_t n, float* x, float* y);

// Walking a closed list whose vertex n repeats vertex 1.
int32_t PrevVertexIndex(int32_t i, int32_t n);
int32_t NextVertexIndex(int32_t i, int32_t n);

void ReverseEntiers(int32_t* list, int32_t n);
void SwapEntiers(int32_t& a, int32_t& b);

// Angle at (x0, y0) between the directions to (x1, y1) and (x2, y2), in 0..pi.
void GetOpeningAngle(float x1, float y1, float x0, float y0, float x2, float y2, float& angle);

// Brings an angle in degrees into -360..360 (inclusive): 720 gives 360, -725 gives -5.
// A value that is not finite gives 0.
float NormalizeAngleDegres(float a);

// Position 1..6 of length in the panel lengths 625, 1250, 2500, 3750, 5000, 6250; 0 when absent.
void FindBancheLengthIndex(int32_t length, int32_t& index);

}  // namespace korvane
