// The whole plan on screen: the redraw of the page frame, the plan's objects and
// the text zones (which the captured drawing records and replays), and the pick
// feedback. Pick numbers: element e is 200 + e, text t is 50200 + t, dimension d
// is 54200 + d.
#pragma once

#include <cstdint>

namespace korvane {

inline constexpr int32_t kPickElemBase = 200;
inline constexpr int32_t kPickTexteBase = 50200;
inline constexpr int32_t kPickCoteBase = 54200;

void RedrawPlan();
// The redraw with fine arcs, flushed to the window.
void RedrawPlanPrecis();
// Draws the picked object in the background colour, then as it was.
void HighlightObjet(int32_t pick);
// The pick feedback of every element, text and dimension member of block b
// (nested blocks are left as they are); for a dressing proposal on show (viewer
// mode 1) each of those members that is shown (status 1 to 99) is then kept
// hidden by adding 100 to its status.
void HighlightBloc(int32_t b);

}  // namespace korvane
