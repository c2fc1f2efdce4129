// The centre of an element's outline: the centre of a circle, or the mean of
// the points of a regular grid over the outline's box that fall inside it.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/plan/elem_outlines.h"

namespace korvane {

// The centres of the cells of an n by n grid over the box (xmin, ymin) -
// (xmax, ymax), in rows from the lower-left cell, that lie inside the outline
// or on its edge (closed implicitly); xs and ys are cleared first.
void SampleInsidePoints(const ElemPointList& outline, float xmin, float ymin, float xmax, float ymax,
                        int32_t n, std::vector<float>& xs, std::vector<float>& ys);

// The centre of element e: for a circle its first vertex; otherwise the mean of
// the inside points of a 50 by 50 grid over its outline (drawn with arcs at 2
// degrees), or of a 10 by 10 grid with arcs at 10 degrees when closed is 0.
// With closed set, an outline whose ends lie more than 1.5 apart gives the
// notice "Ligne non Fermée" and no centre. Answers 1 with a centre in
// (x, y), 0 without (x and y unchanged).
int32_t GetElemCentre(int32_t e, float& x, float& y, int32_t closed);

}  // namespace korvane
