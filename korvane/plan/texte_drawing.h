// The drawing of the plan's texts beyond DrawTexte and GetTexteContour
// (plan_drawing.h): the half turns that keep texts and labels upright, the
// window test, the numeric-string test of the unit rewriting, and the
// highlight of a picked text.
//
// Upright: a text whose angle, reduced to whole degrees in -269..270, lies
// outside -89..90 reads upside down; it is turned by half a turn about the
// middle of its box, so that it reads from the bottom or the right of the sheet.
#pragma once

#include <cstdint>

namespace korvane {

// Turns text t upright in the table (anchor point and whole-degree angle) when
// its first flag letter is "O".
void TurnTexte(int32_t t);
// An angle in radians turned by half a turn when it would read upside down.
void TurnAngle(float& a);
// A label of height h (paper millimetres) and width w (plan units) at (x, y)
// and angle a, turned upright: the point and angle that cover the same box.
void TurnLabel(float h, float w, float x, float y, float a, float& outX, float& outY, float& outA);
// 1 when the box of text t reaches into the window of transformation 1, else 0.
int32_t IsTexteInFenetre(int32_t t);
// 1 when one of the first n characters is not a digit, ".", "+", "-" or a blank.
int32_t IsChaineNonNumerique(const char* s, int32_t n);
// 1 when the box of the n points reaches into the window of transformation 1
// (inside or on it), else 0: the window test of texts and dimensions.
int32_t IsBoxInFenetre(const float* x, const float* y, int32_t n);
// Redraws text t highlighted (nothing for t < 1).
void HighlightTexte(int32_t t);

// The whole number written in the first n characters (blanks ignored, an
// optional sign before the digits); false when they hold no digit, anything
// else, or a value outside the 32-bit range.
bool ReadEntierChamp(const char* s, int32_t n, int32_t& value);

}  // namespace korvane
