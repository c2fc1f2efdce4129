// Texts drawn with the two vector fonts of the program, pen move by pen move, so
// that they look the same on screen, on paper and in a DXF file (where every
// stroke is a LINE): the stroke font PoliceTrait (single strokes) and the
// outline font PoliceContour (closed outlines, drawn as outlines, filled or
// cross-hatched).
//
// Both take the left end of the baseline of the first character (x0, y0), the
// text with its length and the number n of characters to draw, the character
// width w and height h in tenths of world units (a glyph is 10 w wide and each
// character advances the origin by 10 w), the angle in radians about (x0, y0)
// and the slant in whole degrees (positive leans the glyphs to the right).
// Accented letters à é è ç ù â ê (code page 1252) are drawn as their plain
// letters; characters outside 32 to 122 have no glyph.
#pragma once

#include <cstdint>

namespace korvane {

// Stroke font. "@23", "@17", "@27", "@13" and "@14" draw the diameter,
// plus-minus, raised square, less-or-equal and greater-or-equal signs in one
// character place; any other "@" and the two characters after it draw "@".
void DrawTexteTrait(float x0, float y0, const char* text, int32_t length, int32_t n, float w, float h,
                    float angle, int32_t slant);

// Outline font. Fill mode 0 outlines, 1 fills, 2 cross-hatches in the fill
// colour; the outline colour 0 keeps the fill colour for the outline. On screen
// and printer a fill colour of 1 becomes -2 (the colour that contrasts with the
// background), in the caller's variable. At most 80 characters are drawn.
void DrawTexteContour(float x0, float y0, const char* text, int32_t length, int32_t n, float w, float h,
                      float angle, int32_t fillMode, int32_t slant, int32_t& fillColour,
                      int32_t outlineColour);

}  // namespace korvane
