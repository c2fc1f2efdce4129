// Drawing primitives on top of the pen layer: rectangles by style code, text
// frames, dashed and axis lines, dimension and leader arrowheads, circles and
// arcs in a line style, chord ellipses, a four-corner
// point test, segment angles and a four-corner symbol. Everything is in world
// coordinates of the current transformation; sizes that must look the same on
// paper at every scale are written k / f, f being the paper factor of
// PlanSettings (0.1 divided by the scale).
//
// Line styles of circles, arcs and ellipses: 1 and 4 solid, 2 dashed, 3 axis;
// 11 to 14 the same with a centre cross; styles above 20 fold by 20 as the
// straight sides of an element do; any other style draws nothing.
#pragma once

#include <cstdint>

#include "korvane/model/geometry.h"  // TestPointInQuadrilatere

namespace korvane {

// k / f in plan units (a missing paper factor reads as the scale 1/50).
float PaperLength(float k);

void DrawRectangleCode(float x, float y, float width, float height, float angle, int32_t code);
void DrawCadreTexte(float x, float y, float width, float height, float angle, int32_t fill);
void DrawCadreArrondi(float x, float y, float height, int32_t length, float angle, int32_t mode);
void DrawCadreBiseaute(float x, float y, float height, float angle, int32_t mode);
void DrawCadreLosange(float x, float y, float height, float angle, int32_t mode);

void DrawLigneTiret(float x1, float y1, float x2, float y2, float dash);
void DrawLigneAxe(float x1, float y1, float x2, float y2, float dash);

void DrawFlecheCote(float x, float y, float angle, float room, float& length);
void DrawFlecheCotePleine(float x, float y, float angle, float room, float& length);
void DrawFlecheLigne(float x, float y, float length, float angle);
void DrawFlecheDoubleSegment(float x1, float y1, float x2, float y2);

void DrawCercleArc(float xc, float yc, float radius, int32_t style, float start, float sweep, int32_t penUp);
void DrawCerclePas(float xc, float yc, float radius, float step, float start);
void DrawDemiCerclePas(float xc, float yc, float radius, float step, float start);
// The ellipse whose axis is the chord P1P2 and whose other half-axis is h.
void DrawSegmentArc(float x1, float y1, float x2, float y2, float h, int32_t style, float start, float sweep);

void GetAnglesSegment(float x1, float y1, float x2, float y2, float& xa, float& ya, float& xb, float& yb,
                      float& slope, float& direction);
void DrawQuadrilatereCode(int32_t code, const float* x, const float* y);

// The arc step of the plan settings made safe for a walk: a step that is not a
// finite angle of at least 0.02 degrees reads as 10 degrees.
float SafeArcStep(float step);

}  // namespace korvane

namespace korvane {

// Crossings with ellipses given by centre, half-axes a (along the ellipse's own
// x axis) and b, and the angle of that axis. Q is a four-corner area that a
// crossing must lie in (TestPointInQuadrilatere); flag, x and y are left as
// they are when nothing is found.

// A segment and an ellipse: flag 2 and the point (the second candidate wins).
void IntersectSegmentEllipse(float x1, float y1, float x2, float y2, float xc, float yc, float a, float b,
                             float angle, const float* qx, const float* qy, int32_t& flag, float& x,
                             float& y);
// An ellipse and a circular arc: the first crossing in Q and within the arc's
// angles (flag 2). The distance A-B sets the search step; the caller's arc
// start and end become 0 and 2 pi.
void IntersectArcEllipse(const float* pa, const float* pb, float xc, float yc, float a, float b, float angle,
                         float cx, float cy, float radius, float& arcStart, float& arcEnd, const float* qx,
                         const float* qy, int32_t& flag, float& x, float& y);
// Two ellipses: the last crossing in Q (flag 1). The caller's second centre and
// angle become those seen from the first ellipse's frame.
void IntersectEllipses(const float* pa, const float* pb, float xc1, float yc1, float a1, float b1,
                       float angle1, float& xc2, float& yc2, float a2, float b2, float& angle2,
                       const float* qx, const float* qy, int32_t& flag, float& x, float& y);

}  // namespace korvane
