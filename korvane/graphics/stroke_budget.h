// The bound on the strokes the drawing layer generates itself: hatch lines, the
// dashes of dashed and axis lines, the dots of dot grids, the segments of tiled
// motifs and the chords of arcs. However dense a file makes them, one element
// generates at most kMaxElemStrokes and one whole-plan drawing at most
// kMaxPlanStrokes; past that the generators stop and the drawing keeps what it
// drew (the element outlines and texts are not counted and always drawn). A
// whole-plan drawing that cut strokes says so once it ends, in a notice of the
// drawing (contour_refusals.h): once per plan on screen, once per print or export.
//
// The figures leave real plans untouched: the densest hatching (code 150, seven
// bands 1.2 mm apart) over a whole A0 sheet is about 10,000 lines, a dot grid
// over a whole sheet at printer resolution about 4 million dots (32 dots count as
// one stroke), and the demo plans generate at most 3,200 strokes each. A plan
// that reaches the bound exports a DXF file of about 100 MB in a few seconds.
#pragma once

#include <cstdint>

namespace korvane {

inline constexpr int64_t kMaxElemStrokes = 250000;
inline constexpr int64_t kMaxPlanStrokes = 1000000;

// Starts the count of one element's strokes (the element drawing calls it).
void BeginElemStrokes();

// A whole-plan drawing: while one lasts (the outermost, when they nest), the
// strokes of all its elements count against kMaxPlanStrokes. Outside one, only
// the element bound holds.
class PlanStrokes {
   public:
    PlanStrokes();
    ~PlanStrokes();
    PlanStrokes(const PlanStrokes&) = delete;
    PlanStrokes& operator=(const PlanStrokes&) = delete;
};

// Takes count strokes: false (and nothing taken) once the element or the plan
// has no room left for them.
bool TakeStrokes(int64_t count = 1);
// Whether another stroke would still be drawn.
bool StrokesLeft();

// The strokes taken by the current (or last) whole-plan drawing.
int64_t PlanStrokesTaken();
// Whether the current (or last) whole-plan drawing left strokes out.
bool PlanStrokesCut();

}  // namespace korvane
