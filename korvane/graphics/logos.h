// The two built-in logos of the title blocks, drawn with pen moves in every
// output, with their outline-only forms, and the small utilities kept beside
// them: a message with a number, a digit counter and a left-to-right
// evaluator of short arithmetic texts.
#pragma once

#include <cstdint>

namespace korvane {

// The logos at (x0, y0), sized by size (1 is their natural size on paper) and
// turned by angle (radians). Fill mode 0 outlines, 1 fills, 2 hatches; the
// outlines are drawn at the width code.
void DrawLogoA(float x0, float y0, float size, float angle, int32_t fillMode, int32_t widthCode);
void DrawLogoB(float x0, float y0, float size, float angle, int32_t fillMode, int32_t widthCode);
// The same point sets as plain polylines at their natural size.
void DrawLogoATrait(float x0, float y0, float angle);
void DrawLogoBTrait(float x0, float y0, float angle);

// A message box captioned "Message": the first n characters of the text, then
// the value right-aligned in 15 characters with 5 decimals (real) or in 10
// characters (integer).
void ShowMessageReel(const char* text, int32_t length, int32_t n, float value);
void ShowMessageEntier(const char* text, int32_t length, int32_t n, int32_t value);

// The number of decimal digits of the integer part of |value| (0 below 1).
void CountChiffres(float value, int32_t& count);

// Left-to-right arithmetic (+ - x /, no precedence) over the first 80
// characters of the text; a division by zero sets the error flag to 1 and
// leaves the value as it was. Without an operator the value is 0.
void EvaluateExpression(const char* text, int32_t length, float& value, int32_t& error);

}  // namespace korvane
