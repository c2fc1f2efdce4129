// Pen moves, polylines and fill areas: the geometric output of the
// drawing layer. MovePlume (pen up: move, pen down: draw a straight segment)
// carries every line of the system; FillZone fills a polygon with a fill code
// (RemplissageCode) or hatches it with lines (line_hatches.h) where the output
// cannot fill.
//
// Fill codes: -2 the colour that contrasts with the background; -1 the
// background; 0..21 palette colours; 22..1999 pattern bitmaps "B%02u";
// 2000..2999 pattern bitmaps sized with the plan; 3000..9999 pattern bitmaps
// "B%04u"; 10000 and above direct colours.
#pragma once

#include <cstdint>

namespace korvane {

void MovePlume(int32_t code, float x, float y);
void DrawPolyligne(int32_t n, const float* x, const float* y);
void FillZone(int32_t n, const float* x, const float* y, int32_t code, float angle);
void SetRemplissage(int32_t code);
void GetLongueurMot(const char* text, int32_t length, int32_t& count);
void DrawPointMonde(float x, float y, int32_t colour);

// Routines kept with the layer that nothing calls.
extern int32_t gMarqueCroixFlag;  // the X markers are drawn only while it is set
void DrawMarqueCroix(float x, float y);
void DrawMarqueCroixCouleur(float x, float y, int32_t widthCode, int32_t colour);
void DrawCercleEcran(float x, float y, float r);
void DrawArcEcran(float x, float y, float r, float start, float sweep);
void DrawBitmapMonde(const char* name, int32_t length, float x, float y);
void TerminerTexte(char* text, int32_t length);

}  // namespace korvane
