// Symbolic line types: an element whose hatch code lies in 1000..1999 is drawn
// in that line type instead of its plain outline. Marks along each segment
// (waves, semicircle chains, hooks, crosses, squares, circles, slope ticks),
// network lines with their labels in gaps, prop lines (handed once to the
// prop-line generators, which make the props as new elements), and the types
// of the whole element (wide single and double lines, semicircle bands,
// slope-tick strips, dashed inner lines, rosettes).
//
// Curves are walked in chords of 2,000 plan units, and in at least eight chords
// to the whole turn; mark and tick counts are capped per segment, and no
// spacing drawn from a parameter word is shorter than 0.1 mm on paper.
#pragma once

#include <cstdint>

#include "korvane/plan/elem_outlines.h"

namespace korvane {

// The pen of network lines: line-width code, line type (1 solid, 2 dashed, 3
// axis, above 1000 a symbolic type) and colour. A line type of 0 lets the first
// element drawn in a symbolic type set it.
struct PlumeReseau {
    int32_t width = 0;
    int32_t lineType = 0;
    int32_t colour = 0;
};
extern PlumeReseau gPlumeReseau;

// Empties the network pen: called as a whole-plan drawing starts, so that what
// is drawn does not depend on what was drawn before.
void ResetPlumeReseau();

// Draws element e in the symbolic line type code (1000 to 1999) from its point list.
void DrawElemTrait(int32_t e, int32_t code, ElemPointList& points);
// One segment P1P2 of element e in line type code.
void DrawSegmentTrait(int32_t e, int32_t code, float x1, float y1, float x2, float y2);
// One network segment with its label of count characters in gaps, in the
// given line-width code, line type and colour.
void DrawTraitReseau(int32_t e, const char* label, int32_t count, float x1, float y1, float x2, float y2,
                     int32_t width, int32_t lineType, int32_t colour);
// The types drawn from the whole element.
void DrawTraitLarge(int32_t e, int32_t code);
// Slope ticks in the band A B C D, standing on the base side B-C.
void DrawTalusBande(int32_t e, float ax, float ay, float bx, float by, float cx, float cy, float dx,
                    float dy);

}  // namespace korvane
