// Offset contours: the outline of a band of a given width that follows a line
// element (straight pieces and circular arcs, mitred at their joins), the ring
// outline of a wide circle or ellipse, and the parallel of an element at a
// distance. The outline is written back into the element itself.
//
// Side distances from the width W and the mode: mode 0 W / 2 on each side, mode
// 1 the whole width on the left (the right distance 0), mode 2 the whole width
// on the right. Right and left are taken along the direction of travel from
// vertex 1 towards the last vertex.
//
// The routines share module storage (the piece table and the work lists) and
// are not reentrant. An outline that would not fit (more than 100 pieces, more
// than 200 vertices) leaves the element unchanged.
#pragma once

#include <cstdint>

namespace korvane {

// The pieces of the line being outlined, 1-based. Points P1..P6 of a piece are
// entries 1..6 of its rows: a straight piece holds its right-hand offset in
// P1-P2 and its left-hand one in P4-P3; an arc piece its centre in P1 and P4,
// the right-hand offset arc from P2 to P3 and the left-hand one from P6 to P5.
struct TronconTable {
    static constexpr int32_t kCapacity = 100;
    int32_t count;
    int32_t kind[kCapacity + 1];  // 1 straight, 4 arc
    int32_t flag[kCapacity + 1];  // turning flag of an arc (-1 clockwise)
    float x[kCapacity + 1][7];
    float y[kCapacity + 1][7];
};
using TronconPoints = float[TronconTable::kCapacity + 1][7];
extern TronconTable gTronconTable;

// Rewrites line element e as the outline of a band of the given width (0.0 is
// taken as 10.0): mode 0 both sides in place of the vertex list, modes 1 and 2
// one side behind the line's own vertices. Circles and ellipses get their ring
// (BuildContourCercle). Elements numbered below 1, with fewer than 2 or more
// than 125 vertices, or whose outline would not fit, are left unchanged.
void BuildContourDecale(int32_t& e, float& width, int32_t& mode);

// The ring outline of circle or ellipse element e (width already replaced when
// 0): the inner figure shrunk by the right distance, the outer one grown by the
// left distance. An unusable ellipse is refused (ReportContourRefus) unchanged.
void BuildContourCercle(int32_t e, float width, int32_t mode);

// Replaces element e by its parallel at the right distance (mode 0 W / 2, mode 1
// W to the left, mode 2 W to the right), vertex for vertex, keeping its vertex
// count. Elements of more than 50 vertices are left unchanged.
void OffsetElemParallele(int32_t e, float width, int32_t mode);

// Piece i from its two vertices in P1, P2: the right-hand offset P1-P2 at dR and
// the left-hand one P4-P3 at dL.
void OffsetSegment(int32_t i, TronconPoints& x, TronconPoints& y, float dR, float dL);
// Arc piece i from its centre, start and end in P1, P2, P3: the offset arcs
// (P2-P3 at dR, P6-P5 at dL) and the centre copied into P4.
void OffsetArc(int32_t i, TronconPoints& x, TronconPoints& y, const int32_t* flags, float dL, float dR);
// The two points at distance d from P on the line through C and P: A the one
// nearer C. status 2, or 0 (A = B = 0) when none was found.
void GetPointsRayon(float cx, float cy, float px, float py, float d, float& ax, float& ay, float& bx,
                    float& by, int32_t& status);
// Real roots of a u^2 + b u + c = 0: count 2 (u1 <= u2 for a > 0) or 0 (u1 = u2 = 0).
void SolveSecondDegre(float a, float b, float c, float& u1, float& u2, int32_t& count);
// A crossing of the line through P1, P2 with the circle (C, r), the candidate
// nearest P2; status above 0 when one was found, 0 when the line misses.
void IntersectLineCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, float& x,
                         float& y, int32_t& status);

}  // namespace korvane
