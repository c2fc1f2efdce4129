// Element outlines: an element's vertex list, which mixes points with circles,
// arcs and ellipses, turned into a flat list of moves and lines (with or without
// the openings of walls and slabs); the standard vertex lists of four-corner
// elements built from their shape code; and small outline helpers.
//
// Flat lists hold at most 9,999 points; the walk stops silently when full.
// Curve vertices whose following vertices lie past the end of the list are
// treated as degenerate curves (passed over, or the end of an ellipse walk).
#pragma once

#include <cstdint>
#include <vector>

namespace korvane {

inline constexpr int32_t kMaxPolylignePoints = 9999;

// A list of points with their vertex kinds and direction flags.
struct ElemPointList {
    std::vector<float> x, y;
    std::vector<int32_t> kind, flag;

    int32_t Count() const { return static_cast<int32_t>(x.size()); }
    void Clear() { x.clear(), y.clear(), kind.clear(), flag.clear(); }
    void Add(float px, float py, int32_t k, int32_t f = 0)
    {
        x.push_back(px), y.push_back(py), kind.push_back(k), flag.push_back(f);
    }
    // Appends vertices 1..vertex count of element e as they are stored.
    void AddElemVertices(int32_t e);
};

// The sweep of an arc about (cx, cy) from (sx, sy) to (ex, ey), turning
// clockwise for flag -1 and counter-clockwise otherwise: the walk runs from the
// direction from to the direction to (ends that coincide make a whole turn).
void GetArcSweep(float cx, float cy, float sx, float sy, float ex, float ey, int32_t flag, float& from,
                 float& to);

// Walks a vertex list into a flat list of kinds 1 (move) and 2 (line), curves
// as chords at the plan's arc step (GetArcStepAngle). out is cleared first.
void FlattenVertexList(const ElemPointList& in, ElemPointList& out);

// The flat point list of element e.
void GetElemPolyligne(int32_t e, ElemPointList& out);
// The flat outline of element e: its own vertices when it has no curve; for a
// curved element the walk of its vertices, with the openings of a wall or slab
// of status below 10 joined in, each reached by a move from the element's first
// vertex (a curved opening takes its host's phase).
void GetElemContour(int32_t e, ElemPointList& out);

// Replaces the curves of element e by chords of 6 degrees, dropping points
// within 0.05 of the point before them; at most 200 vertices are kept.
void FlattenElemArcs(int32_t e);

// 1 when |x1 - x2| < 0.05 and |y1 - y2| < 0.05, else 0.
int32_t TestPointsProches(float x1, float y1, float x2, float y2);

// Centre (vertex 1) and radius (distance to vertex 2) of a circle element.
void GetElemCercle(int32_t e, float& x, float& y, float& r);

// The slot outline of a wide segment P1P2 of half width w: a half circle about
// each end and the two sides, eight vertices (arc centres of kind 4).
void BuildContourOblong(float x1, float y1, float x2, float y2, float w, ElemPointList& out);
// The same written into element e, cleared first.
void BuildElemOblong(int32_t e, float x1, float y1, float x2, float y2, float w);

}  // namespace korvane
