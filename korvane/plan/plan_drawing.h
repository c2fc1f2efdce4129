// The plan drawing (subsystem 4) as the drawing layer calls it: the dispatcher
// that draws the plan's objects and the page frame with its title block, and the
// drawing of single objects used by the pick feedback.
#pragma once

#include <cstdint>

namespace korvane {

// Kind 0 draws pictures, elements, texts and dimensions; 5, 1, 2, 3 one of them.
// Index 0: every object of the kind; a positive index: that one object.
void DrawPlanObjets(int32_t kind, int32_t index);

// The page frame and title block of the plan on show in the current output mode.
void DrawCadrePage(float sheetWidth, float sheetHeight, float scale, int32_t paperFormat,
                   int32_t titleBlockType, int32_t planKind, int32_t studyNumber, int32_t frameColour,
                   int32_t drawingLanguage);

void DrawElem(int32_t e);
void DrawTexte(int32_t t);
void DrawCote(int32_t d);
// Dimension d in its plain form whatever the associative setting: a dimension
// read from a symbol or a stored drawing has no element of the plan to attach
// to, and the associative forms would erase it.
void DrawCoteSimple(int32_t d);

// The four corners of the box that text t covers on the sheet, counter-clockwise
// from the start of its baseline.
void GetTexteContour(int32_t t, float* x, float* y);
// The contour of dimension d round its lines (not its texts): n points, 4 or 10
// (0 for none); the arrays hold 10.
inline constexpr int32_t kCoteContourPoints = 10;
void GetCoteContour(int32_t d, int32_t& n, float* x, float* y);

}  // namespace korvane
