/*
 * Tests the element table and the helpers that share it: slot allocation and reuse when the table
 * is full, scratch slots, clearing and initialising elements, per-element rows that grow when
 * written and are freed by the model reset, out-of-range access, pointer stability, vertex
 * accessors, code-based classifiers, vertex lookup and a few small geometry routines. The fixture
 * resets the model before each test, so every test starts with an empty count, empty rows and
 * default globals.
 */
#include "korvane/model/elem_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_geometry.h"

using namespace korvane;
using fixtures::AddTestElem;

namespace {

class ElemTableTest : public ::testing::Test {
   protected:
    // The tests read and write the global table, so this reset keeps one test's elements and rows
    // from reaching the next.
    void SetUp() override { fixtures::ResetModel(); }
};

// Fills element e as a 10-vertex wall so that a later clear is visible.
void FillWall(int32_t e)
{
    // Ten vertices at height 3.0; the scratch-slot test later checks for z = 3.0 on vertex 1.
    InitElem(e, 5, 7, 10, "MUR ", 3.0f);
    SetElemAttribs(e, 2, 3, 4, 5, 'A');
    // Vertex i lands at (i, -i), so vertex 10 reads x = 10 in the later checks.
    for (int32_t i = 1; i <= 10; ++i) SetElemVertexXY(float(i), float(-i), i, e);
    // A non-zero view word and parameter make a later clear visible in these fields too.
    gElemTable.vueWord[e][4] = 22;
    gElemTable.params[e][3] = 9;
}

TEST_F(ElemTableTest, NewElemOnFullTableClearsAndReusesTheLastSlot)
{
    // With the count one below the maximum, this first NewElem takes the last real slot.
    gElemTable.count = kMaxElems - 1;
    NewElem();
    EXPECT_EQ(gElemTable.count, kMaxElems);
    FillWall(kMaxElems);

    // On a full table NewElem does not grow the count. It clears the last slot and hands it out
    // again: blank code, no vertices, status 1, and colour, view words and parameters set back to
    // 0.
    NewElem();  // element 50,001
    EXPECT_EQ(gElemTable.count, kMaxElems);
    EXPECT_TRUE(FieldEquals(gElemTable.code[kMaxElems], "    ", 4));
    EXPECT_EQ(gElemTable.vertexCount[kMaxElems], 0);
    EXPECT_EQ(gElemTable.status[kMaxElems], 1);
    EXPECT_EQ(gElemTable.colour[kMaxElems], 0);
    EXPECT_EQ(gElemTable.vueWord[kMaxElems][4], 0);
    EXPECT_EQ(gElemTable.params[kMaxElems][3], 0);
    EXPECT_EQ(NextElemSlot(), kMaxElems);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(ElemTableTest, ScratchSlotsLeaveTheLastElementsOfAFullTableIntact)
{
    // On a full table the two scratch slots are filled with 200 vertices each. The last two real
    // elements must keep their code, vertex count and coordinates, and the count must not change.
    gElemTable.count = kMaxElems;
    FillWall(kMaxElems - 1);
    FillWall(kMaxElems);
    for (int32_t s : {kScratchElem1, kScratchElem2}) {
        ClearElem(s);
        InitElem(s, 1, 0, 200, "GRCO", 0.0f);
        for (int32_t i = 1; i <= 200; ++i) SetElemVertexXYZKind(i, s, 1e5f, 1e5f, 9.0f, 2);
    }
    for (int32_t e : {kMaxElems - 1, kMaxElems}) {
        EXPECT_TRUE(FieldEquals(gElemTable.code[e], "MUR", 4));
        EXPECT_EQ(gElemTable.vertexCount[e], 10);
        EXPECT_EQ(gElemTable.x[e][10], 10.0f);
        EXPECT_EQ(gElemTable.z[e][1], 3.0f);
    }
    EXPECT_EQ(gElemTable.count, kMaxElems);
}

TEST_F(ElemTableTest, ClearElemKeepsOldCoordinatesButNoVertices)
{
    int32_t e = NextElemSlot();
    FillWall(e);
    // The current view is set to 6 so the check below can show that ClearElem copies it into the
    // element.
    gCurrentCalque.current = 6;
    // The clear sets the vertex count to 0 but leaves x untouched (x[10] still 10). It sets z to
    // 0, makes vertex 1 a move, copies the current view and blanks the sub-kind.
    ClearElem(e);
    EXPECT_EQ(gElemTable.vertexCount[e], 0);
    EXPECT_EQ(gElemTable.x[e][10], 10.0f);
    EXPECT_EQ(gElemTable.z[e][10], 0.0f);
    EXPECT_EQ(gElemTable.kind[e][1], kVertexMove);
    EXPECT_EQ(gElemTable.view[e], 6);
    EXPECT_EQ(gElemTable.subKind[e], ' ');
}

TEST_F(ElemTableTest, InitElemSetsVertexKindsAndCutsTheCountAt200)
{
    int32_t e = NextElemSlot();
    // Vertex 1 gets kind 1 and later vertices kind 2, and every vertex takes the given height.
    InitElem(e, 3, 4, 5, "POTO", 2.5f);
    EXPECT_EQ(gElemTable.kind[e][1], 1);
    EXPECT_EQ(gElemTable.kind[e][5], 2);
    EXPECT_EQ(gElemTable.z[e][5], 2.5f);
    // A request for 250 vertices is cut to kMaxElemVertices.
    InitElem(e, 3, 4, 250, "POTO", 2.5f);
    EXPECT_EQ(gElemTable.vertexCount[e], kMaxElemVertices);
    // Writes beyond the vertex slots of an element never reach the next one.
    ClearElem(e + 1);
    // Index 201 lies one past the last vertex slot, so this write must land nowhere and leave
    // vertex 0 of element e + 1 at 0.
    SetElemVertexXY(7.0f, 7.0f, 201, e);
    EXPECT_EQ(gElemTable.x[e + 1][0], 0.0f);
    EXPECT_MODEL_CONSISTENT();
}

// Storage follows the vertices and view words an element really has, and the
// new-plan reset gives it back.
TEST_F(ElemTableTest, RowsAreSizedToTheElementsAndFreedByTheReset)
{
    // Four-vertex elements use entries 0..4, so each takes at most 5 fields times 5 entries times
    // 4 bytes. For 1000 elements the bound is 100,000 bytes. The empty-table size is taken first
    // so that only the growth is measured.
    const size_t empty = gElemVertexRows.Bytes();
    for (int32_t k = 0; k < 1000; ++k) AddTestElem("MUR", {{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    const size_t small = gElemVertexRows.Bytes() - empty;
    EXPECT_LE(small, 1000u * 5 * 5 * 4);  // 5 fields of entries 0..4, 4 bytes each
    EXPECT_EQ(gElemVueRows.Bytes(), 0u);  // no view word was set

    // An element created with no vertices and then initialised to 200 gets a row of exactly 200.
    // The four-vertex element before it keeps a capacity of 4.
    const int32_t e = AddTestElem("DAL", {});
    InitElem(e, 1, 0, kMaxElemVertices, "DAL ", 0.0f);
    EXPECT_EQ(gElemVertexRows.Capacity(e), kMaxElemVertices);
    EXPECT_EQ(gElemVertexRows.Capacity(e - 1), 4);
    SetElemVueWord(e, 7, 22);
    // Writing a view word at index 7 grows the view row to 7. Writing 0 at index 150 leaves the
    // capacity at 7.
    SetElemVueWord(e, 150, 0);  // a word of 0 past the row takes nothing
    EXPECT_EQ(gElemVueRows.Capacity(e), 7);
    // The last slot of the table (the motif's) is freed too.
    gElemTable.x[kMotifElem][3] = 2.0f;
    SetElemVueWord(kMotifElem, 2, 5);

    fixtures::ResetModel();
    EXPECT_EQ(gElemVertexRows.Bytes(), empty);
    EXPECT_EQ(gElemVueRows.Bytes(), 0u);
    // std::as_const selects the read-only access, which returns 0 without growing a row, so these
    // checks cannot refill what the reset freed.
    EXPECT_EQ(std::as_const(gElemTable).x[1][1], 0.0f);
    EXPECT_EQ(std::as_const(gElemTable).x[kMotifElem][3], 0.0f);
    EXPECT_EQ(gElemVertexRows.Capacity(kMotifElem), 0);
    EXPECT_EQ(gElemVueRows.Capacity(kMotifElem), 0);
}

// Entries past a row read 0 and grow it when written; the written values and
// the earlier vertices stay, whatever order the writes come in.
TEST_F(ElemTableTest, RowsGrowWhenWrittenPastTheirCapacity)
{
    const int32_t e = AddTestElem("MUR", {{1, 2}, {3, 4}});
    // Reading through the const reference returns 0 past a row's end and never changes its
    // capacity.
    const ElemTable& read = gElemTable;
    EXPECT_EQ(read.x[e][150], 0.0f);  // reading does not grow the row
    EXPECT_EQ(gElemVertexRows.Capacity(e), 2);

    struct Write {
        int32_t i;
        float x, z;
        int32_t kind, flag;
    };
    // The writes come in order 3, 150, 200, then 4, below earlier ones. Each sets y to -x and
    // writes the view word equal to the kind, so every field can be checked from the same record.
    const Write writes[] = {{3, 5, 1, 2, 0}, {150, 7, 2, 4, -1}, {200, 9, 3, 3, 1}, {4, 11, 4, 2, 0}};
    for (const Write& w : writes) {
        SetElemVertexAll(e, w.i, w.x, -w.x, w.z, w.kind, w.flag);
        SetElemVueWord(e, w.i, w.kind);
    }
    for (const Write& w : writes) {
        float x, y, z;
        GetElemVertexXYZ(x, y, z, w.i, e);
        EXPECT_EQ(x, w.x) << w.i;
        EXPECT_EQ(y, -w.x) << w.i;
        EXPECT_EQ(z, w.z) << w.i;
        EXPECT_EQ(read.kind[e][w.i], w.kind) << w.i;
        EXPECT_EQ(read.flag[e][w.i], w.flag) << w.i;
        EXPECT_EQ(read.vueWord[e][w.i], w.kind) << w.i;
    }
    EXPECT_EQ(read.x[e][1], 1.0f);
    EXPECT_EQ(read.y[e][2], 4.0f);
    EXPECT_EQ(read.x[e][100], 0.0f);  // never written
    // Writing index 200 took the row to its maximum.
    EXPECT_EQ(gElemVertexRows.Capacity(e), kMaxElemVertices);

    // Numbers outside the table or the rows read 0 and write nowhere.
    const int32_t nextCapacity = gElemVertexRows.Capacity(e + 1);
    // These indexes lie past the vertex limit, the view limit and the table. The writes are
    // dropped, and reads of them, and of element -1, give 0.
    gElemTable.x[e][kMaxElemVertices + 1] = 5.0f;
    gElemTable.vueWord[e][kMaxVues + 1] = 5;
    gElemTable.x[kElemSlots][1] = 5.0f;
    EXPECT_EQ(read.x[e][kMaxElemVertices + 1], 0.0f);
    EXPECT_EQ(read.vueWord[e][kMaxVues + 1], 0);
    EXPECT_EQ(read.x[kElemSlots][1], 0.0f);
    EXPECT_EQ(read.x[-1][1], 0.0f);
    EXPECT_EQ(gElemVertexRows.Capacity(e + 1), nextCapacity);
    EXPECT_EQ(read.x[e + 1][0], 0.0f);
}

// A pointer into one element's row stays valid while other elements' rows grow
// and move, and while its own row is written below its capacity.
TEST_F(ElemTableTest, PointersIntoARowSurviveTheGrowthOfOtherRows)
{
    const int32_t e = AddTestElem("MUR", {{1, 2}, {3, 4}, {5, 6}});
    // Reserve returns the row's storage, indexed by vertex number, with room for at least 3
    // vertices.
    const float* xs = gElemTable.x[e].Reserve(3);
    int32_t* kinds = gElemTable.kind[e].Reserve(3);
    // Each of these elements is filled to the full 200 vertices, which forces their rows to grow.
    // The element before e is used when it exists, otherwise a scratch slot.
    for (int32_t other : {e - 1 > 0 ? e - 1 : kScratchElem1, e + 1, kScratchElem2}) {
        ClearElem(other);
        for (int32_t i = 1; i <= kMaxElemVertices; ++i) SetElemVertexXYKind(i, other, 9.0f, 9.0f, 2);
    }
    // Index 3 is within the reserved capacity, so the write goes through the same storage that xs
    // points to.
    SetElemVertexXY(7.0f, 8.0f, 3, e);
    EXPECT_EQ(xs[1], 1.0f);
    EXPECT_EQ(xs[3], 7.0f);
    EXPECT_EQ(kinds[1], kVertexMove);
    EXPECT_EQ(kinds[2], kVertexLine);
    // No growth was needed, so Reserve returns the same pointer as before.
    EXPECT_EQ(xs, gElemTable.x[e].Reserve(3));
}

TEST_F(ElemTableTest, VertexAccessors)
{
    int32_t e = AddTestElem("MUR", {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
    SetElemVertexZ(4.0f, 2, e);
    // Vertex 5 gets (1, 2, 3) with kind 4 and flag -1. The swap then exchanges only coordinates,
    // so vertex 2 takes (1, 2, 3) while the kind and flag stay on vertex 5.
    SetElemVertexAll(e, 5, 1, 2, 3, 4, -1);
    SwapElemVertices(e, 2, 5);
    float x, y, z;
    GetElemVertexXYZ(x, y, z, 2, e);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 3.0f);
    EXPECT_EQ(gElemTable.kind[e][5], 4);  // kinds and flags stay
    EXPECT_EQ(gElemTable.flag[e][5], -1);
    GetElemVertexXYZ(x, y, z, 5, e);
    EXPECT_EQ(z, 4.0f);

    // The shift moves every vertex by (1, 2): vertex 3 at (10, 5) becomes (11, 7).
    MoveElem(e, 1.0f, 2.0f);
    GetElemVertex(x, y, 3, e);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(y, 7.0f);
    // Element 0 is not a real element, and vertex 0 of e still reads 0 afterwards.
    MoveElem(0, 5.0f, 5.0f);  // nothing
    GetElemVertex(x, y, 0, e);
    EXPECT_EQ(x, 0.0f);

    // For these arguments the vertex ends at (10, 5). The tolerance absorbs the float error of the
    // quarter-turn angle.
    PlaceElemVertex(10.0f, 0.0f, 5.0f, 0.0f, 3.1415927f / 2.0f, 1, e);
    GetElemVertex(x, y, 1, e);
    EXPECT_NEAR(x, 10.0f, 1e-4);
    EXPECT_NEAR(y, 5.0f, 1e-4);
}

TEST_F(ElemTableTest, FamilyClassifiers)
{
    struct Case {
        const char* code;
        int32_t piece, famille, gamme;
    } cases[] = {{"GCMU", 1, 0, 0}, {"CP3P", 5, 1, 0}, {"CPHQ", 7, 4, 0}, {"CPBD", 0, 0, 0},
                 {"CPXX", 0, 0, 1}, {"PRM1", 0, 2, 2}, {"SCPP", 6, 0, 3}, {"CHB ", 0, 0, 4},
                 {"P3D ", 0, 8, 0}, {"MUR ", 0, 0, 0}};
    // Each code gets its own one-vertex element. Codes with no match, such as "MUR ", give 0 from
    // all three classifiers, and so does element 0.
    for (const Case& c : cases) {
        int32_t e = AddTestElem(c.code, {{0, 0}});
        EXPECT_EQ(GetElemPieceClass(e), c.piece) << c.code;
        EXPECT_EQ(GetElemFamille(e), c.famille) << c.code;
        EXPECT_EQ(GetElemGamme(e), c.gamme) << c.code;
    }
    EXPECT_EQ(GetElemGamme(0), 0);
}

TEST_F(ElemTableTest, FindElemVertexAtTakesTheFirstShownVertex)
{
    gCurrentCalque.current = 2;
    // The third argument 55 gives an element that is not drawn. It shares the point (5, 5) with
    // the next element, so the lookup must skip it and report element e, vertex 2.
    AddTestElem("GCMU", {{1, 1}, {5, 5}}, 55);  // not drawn
    int32_t e = AddTestElem("GCMU", {{3, 3}, {5, 5}});
    int32_t f, i;
    FindElemVertexAt(5.0f, 5.0f, f, i);
    EXPECT_EQ(f, e);
    EXPECT_EQ(i, 2);
    // A point 0.1 away from the vertex is not found, and the element number comes back as 0.
    FindElemVertexAt(5.0f, 5.1f, f, i);
    EXPECT_EQ(f, 0);
}

TEST_F(ElemTableTest, MidHeightsOfWallsAndPosts)
{
    // The three heights 4, -2 and 1 give a mid height of 1 for walls and 0 for posts.
    int32_t e = AddTestElem("MURX", {{0, 0}, {1, 0}, {2, 0}});
    SetElemVertexZ(4.0f, 1, e);
    SetElemVertexZ(-2.0f, 2, e);
    SetElemVertexZ(1.0f, 3, e);
    EXPECT_FLOAT_EQ(GetMurMidZ(e), 1.0f);
    EXPECT_FLOAT_EQ(GetPotoMidZ(e), 0.0f);
}

TEST(ElemGeometry, NormalizeAngleDegres)
{
    // The sign is kept and whole turns are removed, but ±360 stays as it is: 720 gives 360, -725
    // gives -5 and 725 gives 5.
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(720.0f), 360.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(-725.0f), -5.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(725.0f), 5.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(-720.0f), -360.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(360.0f), 360.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleDegres(-45.0f), -45.0f);
    // Huge and infinite values answer at once.
    float big = NormalizeAngleDegres(3.6e30f);
    EXPECT_GE(big, -360.0f);
    EXPECT_LE(big, 360.0f);
    EXPECT_EQ(NormalizeAngleDegres(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(NormalizeAngleDegres(-std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(ElemGeometry, VertexListsAndSmallRoutines)
{
    // The indexes wrap inside a closed list of 5 whose last entry repeats the first, so entry 5 is
    // skipped: before 1 comes 4, and after 4 comes 1.
    EXPECT_EQ(PrevVertexIndex(1, 5), 4);
    EXPECT_EQ(NextVertexIndex(4, 5), 1);
    EXPECT_EQ(NextVertexIndex(2, 5), 3);

    // A closed rectangle whose side 2-3 is the longer starts at its old vertex 2.
    float x[6] = {0, 0, 100, 100, 0, 0};
    float y[6] = {0, 10, 10, 0, 0, 0};
    // The side from entry 1 (0, 10) to entry 2 (100, 10) is 100 long against 10 for the first
    // side. The list therefore starts at the old entry 1, and the closing entry repeats the new
    // first point.
    RotateVertexList(5, x, y);
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_EQ(y[0], 10.0f);
    EXPECT_EQ(x[1], 100.0f);
    EXPECT_EQ(x[4], x[0]);
    EXPECT_EQ(y[4], y[0]);
    float x2[5] = {0, 100, 100, 0, 0};
    float y2[5] = {0, 0, 10, 10, 0};
    RotateVertexList(4, x2, y2);  // side 2-3 shorter: unchanged
    EXPECT_EQ(x2[1], 100.0f);

    int32_t list[5] = {1, 2, 3, 4, 5};
    // The list is reversed in place, so the middle entry of an odd count stays where it is.
    ReverseEntiers(list, 5);
    EXPECT_EQ(list[0], 5);
    EXPECT_EQ(list[2], 3);
    EXPECT_EQ(list[4], 1);

    int32_t index;
    // A length of 2500 gives index 3; 2501 gives 0.
    FindBancheLengthIndex(2500, index);
    EXPECT_EQ(index, 3);
    FindBancheLengthIndex(2501, index);
    EXPECT_EQ(index, 0);

    float a;
    // The first angle is between the directions from (0, 0) to (10, 0) and to (0, 10), which is
    // π/2. The second pair lies on each side of the zero direction. The result is the small angle
    // 2·atan(0.1), not a full turn minus it.
    GetOpeningAngle(10, 0, 0, 0, 0, 10, a);
    EXPECT_NEAR(a, 3.1415927f / 2, 1e-5);
    GetOpeningAngle(10, -1, 0, 0, 10, 1, a);  // across the zero direction
    EXPECT_NEAR(a, 2 * std::atan(0.1f), 1e-4);
}

}  // namespace
