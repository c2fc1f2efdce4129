// The drawing extents: the box that the visible drawing covers, over the drawn
// outlines of the elements (with the openings of slabs), the boxes of texts
// and dimensions and the placed pictures; used to centre the plan on its sheet
// and by the zoom and calque code.
//
// Searches start from 1.0e7 for the minima and -1.0e7 for the maxima and a
// search that finds nothing leaves them, except the element extents of an
// empty table, which give (0, 1, 0, 1).
#pragma once

#include <cstdint>

namespace korvane {

inline constexpr int32_t kMaxContourTypePoints = 9999;
inline constexpr int32_t kMaxContourTypeWork = 300;

// The outline of element e for the extents, as n points (at most 9,999) with X,
// Y, third coordinate and kind (1 starts a piece, 2 joins the previous point):
// circles at steps of pi / 24, arcs of pi / 20, ellipses at the arc step; a
// "DALL" slab with the outlines of its openings (its vertices and its openings'
// points together at most 300). Along the way, a wall or slab opening of status
// below 10 takes its host's phase (0 when none holds it) and a slab opening
// loses its fill code. The arrays hold kMaxContourTypePoints entries.
void GetElemContourType(int32_t e, int32_t& n, float* x, float* y, float* z, int32_t* kind);

// Extents of the elements shown in the current view, over their outlines.
void GetElemsExtents(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin, float& zmax);
// Extents of elements, texts, dimensions and pictures together; nothing is
// written when the plan holds none of them.
void GetDrawingExtents(float& xmin, float& xmax, float& ymin, float& ymax);
// Box of element e's drawn outline; the start values for an element with fewer
// than 2 vertices, status 0 or 50..59 or colour -1.
void GetElemContourBox(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax);
// flag 1 when the outline box of element n and the box of the quadrilateral X(4), Y(4) overlap.
void ElemBoxOverlapsQuad(int32_t n, const float* x, const float* y, int32_t& flag);

}  // namespace korvane
