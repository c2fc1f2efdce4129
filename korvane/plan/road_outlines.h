// Clean-up of outlines that are polygons of straight edges: an outline cut at
// its self-crossings with the edges inside it penned up, and the road outlines
// ("VOIE") that overlap made to meet at their crossings, so that crossing roads
// read as one paved area. To pen up an edge, the vertex that ends it becomes a
// move (kind 1): the polygon keeps its vertices.
//
// Both work in lists of their own (at most 200 vertices an outline, 1,000 edges
// a road) and write an element back only when the result fits in it.
#pragma once

#include <cstdint>

namespace korvane {

// Cuts outline e at each point where it crosses itself (the point is inserted
// into both edges) and pens up the edges whose two sides both lie inside the
// outline. An outline with arcs, or that would pass 200 vertices, is left as it is.
void SplitContourCroisements(int32_t& e);

// Makes every pair of overlapping live road outlines meet at their crossings and
// pens up the parts of each that lie inside the other. Arcs are flattened first;
// a road of more than ten arc vertices is passed over.
void MergeContoursVoies();

}  // namespace korvane
