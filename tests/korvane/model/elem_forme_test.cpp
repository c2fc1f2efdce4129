/*
 * Tests BuildElemForme, which turns a four-cornered element into a drawing chosen by a shape
 * number: a closed rectangle, added diagonals or a centre line, a hatch value, or a door leaf with
 * its swing arc placed by parameter word 4. Each case builds a fresh 1000 by 200 element through
 * Opening, so no build sees the output of an earlier one. ExpectVertex checks one vertex's
 * position to within 0.05 and its vertex kind.
 */
#include "korvane/model/elem_forme.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

namespace {

// A 1000 x 200 opening: vertices 1..4 counter-clockwise from the origin.
int32_t Opening(int32_t word4 = 0)
{
    // The model is reset for every call, so each case starts from an empty table with only the
    // four corners.
    fixtures::ResetModel();
    int32_t e = fixtures::AddTestElem("OUVM", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    // Word 4 of the parameters selects the door side; the default 0 leaves it unset for the other
    // shapes.
    gElemTable.params[e][4] = word4;
    return e;
}

void ExpectVertex(int32_t e, int32_t i, float x, float y, int32_t kind)
{
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_NEAR(gElemTable.x[e][i], x, 0.05f);
    EXPECT_NEAR(gElemTable.y[e][i], y, 0.05f);
    EXPECT_EQ(gElemTable.kind[e][i], kind);
}

}  // namespace

TEST(BuildElemForme, ClosedRectangleAndItsVariants)
{
    struct Case {
        int32_t shape;
        int32_t count;
        int32_t hatch;
    };
    // Shapes 0, 1, 6 and 8 only close the rectangle (vertex 5 back at the origin). Shape 7 also
    // sets hatch 102. Shape 2 reaches 8 vertices and shapes 4 and 5 reach 7. Shapes 9 and -1 leave
    // the four corners as they are.
    const Case cases[] = {{0, 5, 0}, {1, 5, 0}, {6, 5, 0}, {8, 5, 0}, {7, 5, 102},
                          {2, 8, 0}, {4, 7, 0}, {5, 7, 0}, {9, 4, 0}, {-1, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        int32_t e = Opening();
        BuildElemForme(c.shape, e);
        EXPECT_EQ(gElemTable.vertexCount[e], c.count);
        EXPECT_EQ(gElemTable.hatch[e], c.hatch);
        if (c.count >= 5) {
            ExpectVertex(e, 5, 0, 0, kVertexLine);
        }
    }
    int32_t e = Opening();
    // From the closing vertex at the origin, vertex 6 draws to the opposite corner. The pen then
    // moves to (1000, 0) and draws to (0, 200), which gives two separate diagonals.
    BuildElemForme(2, e);  // both diagonals
    ExpectVertex(e, 6, 1000, 200, kVertexLine);
    ExpectVertex(e, 7, 1000, 0, kVertexMove);
    ExpectVertex(e, 8, 0, 200, kVertexLine);
    // The assignment inside the argument runs before the call, so the build works on the fresh
    // element. Its centre line sits at y = 100, half of the 200 height.
    BuildElemForme(4, e = Opening());  // the centre line
    ExpectVertex(e, 6, 0, 100, kVertexMove);
    ExpectVertex(e, 7, 1000, 100, kVertexLine);
}

TEST(BuildElemForme, DoorSwingByParameterWord4)
{
    struct Case {
        int32_t word;
        float hx, hy;   // hinge
        float lx, ly;   // end of the leaf
        int32_t start;  // arc start vertex
        int32_t flag;
    };
    // The sides 1-2 and 3-4 run along X (length 1000): the leaf stands square to
    // the side at the hinge, on the outer side of the opening.
    const Case cases[] = {{1, 1000, 0, 1000, -1000, 1, 1},
                          {2, 0, 0, 0, -1000, 2, -1},
                          {3, 0, 200, 0, 1200, 3, 1},
                          {4, 1000, 200, 1000, 1200, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("word " + std::to_string(c.word));
        int32_t e = Opening(c.word);
        BuildElemForme(3, e);
        // ASSERT stops the case here, so the checks on vertices 6 to 11 never read entries that
        // were not built.
        ASSERT_EQ(gElemTable.vertexCount[e], 11);
        ExpectVertex(e, 6, c.hx, c.hy, kVertexMove);
        ExpectVertex(e, 7, c.lx, c.ly, kVertexLine);
        ExpectVertex(e, 8, c.hx, c.hy, kVertexMove);
        ExpectVertex(e, 9, c.hx, c.hy, kVertexArc);
        EXPECT_EQ(gElemTable.flag[e][9], c.flag);
        // The expected point is read back from the table after the build, so this checks that
        // vertex 10 repeats the corner the arc starts from.
        ExpectVertex(e, 10, gElemTable.x[e][c.start], gElemTable.y[e][c.start], kVertexMove);
        ExpectVertex(e, 11, c.lx, c.ly, kVertexMove);
    }
    // A word outside 1..4 gives no leaf or arc, only the 5-vertex closed outline.
    int32_t e = Opening(5);  // no swing: the closed rectangle stays
    BuildElemForme(3, e);
    EXPECT_EQ(gElemTable.vertexCount[e], 5);
}

TEST(BuildElemForme, ElementsWithoutFourCornersAreLeftAlone)
{
    fixtures::ResetModel();
    int32_t e = fixtures::AddTestElem("OUVM", {{0, 0}, {10, 0}});
    BuildElemForme(2, e);
    EXPECT_EQ(gElemTable.vertexCount[e], 2);
    // Element 0 and a number past the table are out of range. These calls only have to return,
    // since no expectation follows them.
    BuildElemForme(2, 0);
    BuildElemForme(2, kMaxElems + 1);
}
