// Routines that the element drawing calls and that other parts of the plan
// drawing and of the accessory generators provide: the hatch patterns, the
// phase display, the symbolic line types and the dimension notes of elements,
// and the boxes of texts and dimensions.
// Their temporary bodies live in pending_stubs.cpp until those parts are in place.
#pragma once

#include <cstdint>

#include "korvane/plan/elem_outlines.h"

namespace korvane {

// Fills the closed outline of n points with the hatch pattern of the fill code.
void HatchElem(int32_t code, const float* x, const float* y, int32_t n, float angle);

// The phased display and the cell display: may change the pen colour c and the
// fill code h of element e (ph is the phase the drawing works with) and select
// the pen; false when the element is not to be drawn.
bool ApplyElemPhaseRules(int32_t e, int32_t ph, int32_t& c, int32_t& h);

// Draws element e in the symbolic line type code (1000 to 1999) from its point list.
void DrawElemTrait(int32_t e, int32_t code, ElemPointList& points);

// The dimension note of an element of sub-kind "P".
void DrawElemCoteNote(int32_t e);

// The four corners of the box that text t covers on the sheet, counter-clockwise
// from the start of its baseline.
void GetTexteContour(int32_t t, float* x, float* y);
// The corner points (n, at most 4) of the area that dimension d covers on the sheet.
void GetCoteContour(int32_t d, int32_t& n, float* x, float* y);

}  // namespace korvane
