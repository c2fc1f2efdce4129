// Shapes of four-corner elements.
#include "korvane/model/elem_forme.h"

#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// Sets both the kind and the flag of vertex i, so a call without a flag resets any flag left on
// that vertex to 0.
void SetKind(int32_t e, int32_t i, int32_t kind, int32_t flag = 0)
{
    gElemTable.kind[e][i] = kind;
    gElemTable.flag[e][i] = flag;
}

// Vertex i becomes a copy of vertex j (position and height) with the given kind.
void CopyVertex(int32_t e, int32_t i, int32_t j, int32_t kind, int32_t flag = 0)
{
    CopyElemVertexXYZ(e, i, e, j);
    SetKind(e, i, kind, flag);
}

// Places vertex i halfway between vertices a and b in plan, taking only a's height; a at (0, 0)
// and b at (4, 2) put i at (2, 1).
void SetMidpoint(int32_t e, int32_t i, int32_t a, int32_t b, int32_t kind)
{
    const ElemTable& t = gElemTable;
    SetElemVertexXYZ((t.x[e][a] + t.x[e][b]) / 2, (t.y[e][a] + t.y[e][b]) / 2, t.z[e][a], i, e);
    SetKind(e, i, kind);
}

// The door leaf and its quarter-circle swing after the closed rectangle.
void BuildDoorSwing(int32_t e)
{
    struct Swing {
        int32_t i, j, hinge, start, flag;
        float turn;  // added to the side's direction for the leaf
    };
    const float half = Pi() / 2;
    // Word 1 takes side 1-2 with the hinge at corner 2, the swing starting at corner 1, a turn of
    // +pi/2 and flag 1. Word 2 swaps the two corners, turns by -pi/2 and uses flag -1. Words 3 and
    // 4 do the same on side 3-4.
    const Swing swings[4] = {
        {1, 2, 2, 1, 1, half}, {2, 1, 1, 2, -1, -half}, {3, 4, 4, 3, 1, half}, {4, 3, 3, 4, -1, -half}};
    const int32_t word = gElemTable.params[e][4];
    // Any other word leaves the five-vertex closed rectangle built by BuildElemForme.
    if (word < 1 || word > 4) return;
    const Swing& s = swings[word - 1];
    const float a = GetElemVertexAngle(s.i, e, s.j, e);
    const float length = static_cast<float>(GetElemSideLength(e, s.i, s.j));
    const float hx = gElemTable.x[e][s.hinge];
    const float hy = gElemTable.y[e][s.hinge];
    CopyVertex(e, 6, s.hinge, kVertexMove);
    CopyVertex(e, 7, s.hinge, kVertexLine);
    // Vertex 7 lies one side length from the hinge, turned a quarter turn from the side's
    // direction, so the leaf is as long as the opening.
    PlaceElemVertex(hx, hy, length, 0.0f, a + s.turn, 7, e);
    CopyVertex(e, 8, s.hinge, kVertexMove);
    CopyVertex(e, 9, s.hinge, kVertexArc, s.flag);
    CopyVertex(e, 10, s.start, kVertexMove);
    CopyVertex(e, 11, 7, kVertexMove);
    // The list now ends with the leaf (6-7), the hinge vertex marked as an arc with the swing's
    // flag (8-9), and move vertices at the swing start (10) and the leaf end (11).
    gElemTable.vertexCount[e] = 11;
}

}  // namespace

void BuildElemForme(int32_t shape, int32_t e)
{
    // Vertices 1 to 4 must already hold the corners; shape codes outside 0..8 and elements with
    // fewer than four vertices are left as they are.
    if (shape < 0 || shape > 8 || e < 1 || e > kMaxElems || gElemTable.vertexCount[e] < 4) return;
    ElemTable& t = gElemTable;
    // Vertex 5 repeats corner 1 as a line vertex, which closes the rectangle that every shape
    // starts from.
    CopyVertex(e, 5, 1, kVertexLine);
    t.vertexCount[e] = 5;
    switch (shape) {
        case 2:  // both diagonals
            CopyVertex(e, 6, 3, kVertexLine);
            CopyVertex(e, 7, 2, kVertexMove);
            CopyVertex(e, 8, 4, kVertexLine);
            t.vertexCount[e] = 8;
            break;
        case 3:
            BuildDoorSwing(e);
            break;
        case 4:
        case 5:  // the centre line
            // Vertex 5 repeats corner 1, so this takes the midpoint of side 4-1 and draws to the
            // midpoint of the opposite side 2-3.
            SetMidpoint(e, 6, 4, 5, kVertexMove);
            SetMidpoint(e, 7, 2, 3, kVertexLine);
            t.vertexCount[e] = 7;
            break;
        case 7:
            t.hatch[e] = 102;
            break;
        default:  // 0, 1, 6, 8: the closed rectangle only
            break;
    }
}

}  // namespace korvane
