/*
 * Tests the copy and move routines of the model's global tables: elements, texts, dimensions
 * (cotes), blocks and pictures. Each routine is called with a shift and, for turning copies, a
 * quarter or half turn, and the expected coordinates are traced by hand in the test bodies.
 * MovePlan is tested twice: once with a shift given by the caller, and once through scripted point
 * input and a counted redraw, both installed as seams by MovePlanByPointsTest. With a zero shift,
 * MovePlan asks for two points and the move is the difference between them.
 */
#include "korvane/accessories/copy_move.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "fixtures/scoped_seam.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/image_store.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

using namespace korvane;
using fixtures::AddTestElem;
using fixtures::AddTestTexte;

namespace {

// Turned coordinates carry float rounding, so they are compared within 1e-4.
constexpr float kPi = 3.1415927f;

class CopyMoveTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override { fixtures::ResetModel(); }
};

TEST_F(CopyMoveTest, CopyElemInPlaceAndToAnotherSlot)
{
    gCurrentCalque.vueCount = 3;
    int32_t e = AddTestElem("CP3P", {{1, 2}, {3, 4}, {5, 6}}, 15);
    gElemTable.z[e][2] = 7.0f;
    gElemTable.flag[e][3] = -1;
    gElemTable.kind[e][3] = 4;
    gElemTable.params[e][20] = 33;
    gElemTable.vueWord[e][3] = 21;
    gElemTable.phase[e] = 6;
    gElemTable.value[e] = 1.5f;

    // Shift (10, 20): x1 goes from 1 to 11 and y3 from 6 to 26, while z and the vertex count stay.
    CopyElem(e, e, 10.0f, 20.0f);  // in place
    EXPECT_EQ(gElemTable.x[e][1], 11.0f);
    EXPECT_EQ(gElemTable.y[e][3], 26.0f);
    EXPECT_EQ(gElemTable.z[e][2], 7.0f);
    EXPECT_EQ(gElemTable.vertexCount[e], 3);

    int32_t p = NextElemSlot();
    // Copied from the already moved source: x1 = 11 - 11 = 0 and y1 = 2 + 20 = 22, with the code,
    // status, per-vertex words, params, phase and value carried over.
    CopyElem(e, p, -11.0f, 0.0f);
    EXPECT_EQ(gElemTable.x[p][1], 0.0f);
    EXPECT_EQ(gElemTable.y[p][1], 22.0f);
    EXPECT_TRUE(FieldEquals(gElemTable.code[p], "CP3P", 4));
    EXPECT_EQ(gElemTable.status[p], 15);
    EXPECT_EQ(gElemTable.kind[p][3], 4);
    EXPECT_EQ(gElemTable.flag[p][3], -1);
    EXPECT_EQ(gElemTable.params[p][20], 33);
    EXPECT_EQ(gElemTable.vueWord[p][3], 21);
    EXPECT_EQ(gElemTable.phase[p], 6);
    EXPECT_EQ(gElemTable.value[p], 1.5f);
    EXPECT_EQ(gElemTable.x[e][1], 11.0f);  // the source stays

    int32_t q = NextElemSlot();
    // The third shift adds 3 to z: 7 + 3 = 10.
    CopyElem3D(e, q, 0.0f, 0.0f, 3.0f);
    EXPECT_EQ(gElemTable.z[q][2], 10.0f);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(CopyMoveTest, TurningCopies)
{
    int32_t e = AddTestElem("GCMU", {{10, 0}, {20, 0}});
    gElemTable.vueWord[e][1] = 5;
    int32_t p = NextElemSlot();
    CopyElemRotation(e, p, 0.0f, 0.0f, 0.0f, 5.0f, kPi / 2);  // moved to (10, 5), turned about the origin
    // Vertex 1 (10, 0) is moved to (10, 5), and a quarter turn about the origin takes it to (-5,
    // 10).
    EXPECT_NEAR(gElemTable.x[p][1], -5.0f, 1e-4);
    EXPECT_NEAR(gElemTable.y[p][1], 10.0f, 1e-4);
    EXPECT_EQ(gElemTable.vueWord[p][1], 0);  // turning copies carry no per-view words
    int32_t r = NextElemSlot();
    CopyElemRotationPropre(e, r, 1.0f, 1.0f, kPi / 2);  // about its own moved vertex 1 (11, 1)
    // After the shift of (1, 1) the vertices are (11, 1) and (21, 1); turning about the first
    // leaves it in place and takes the second to (11, 11).
    EXPECT_NEAR(gElemTable.x[r][1], 11.0f, 1e-4);
    EXPECT_NEAR(gElemTable.x[r][2], 11.0f, 1e-4);
    EXPECT_NEAR(gElemTable.y[r][2], 11.0f, 1e-4);

    int32_t t = AddTestTexte("NUMC", 10, 0);
    gTexteTable.angle[t] = 10;
    gTexteTable.angleReal[t] = 10.0f;
    int32_t u = NextTexteSlot();
    CopyTexteRotation(t, u, 0.0f, 0.0f, 0.0f, 0.0f, kPi / 2);
    // The whole-number angle gains 90 for the quarter turn (10 becomes 100), while angleReal keeps
    // 10; the text point (10, 0) goes to (0, 10).
    EXPECT_EQ(gTexteTable.angle[u], 100);
    EXPECT_EQ(gTexteTable.angleReal[u], 10.0f);
    EXPECT_NEAR(gTexteTable.x[u], 0.0f, 1e-4);
    EXPECT_NEAR(gTexteTable.y[u], 10.0f, 1e-4);

    int32_t v = NextTexteSlot();
    CopyTexte(t, v, 1.0f, 2.0f);
    EXPECT_EQ(gTexteTable.x[v], 11.0f);
    EXPECT_EQ(gTexteTable.y[v], 2.0f);
}

TEST_F(CopyMoveTest, DimensionCopies)
{
    int32_t d = fixtures::AddTestCote(11, 1, 1, 2, 2);
    GetCote(d);
    gCoteBlock.current.attach1Elem = 4;
    gCoteBlock.current.attach2Elem = 5;
    gCoteBlock.current.x[2] = 3.0f;
    PutCote(d);
    IncCoteCount();
    CopyCote(d, 2, 10.0f, 10.0f, 0);
    GetCote(2);
    // In type 11, point 1 is not shifted, while points 2 and 3 move by 10: 2 becomes 12 and 3
    // becomes 13.
    EXPECT_EQ(gCoteBlock.current.x[0], 1.0f);  // a marker keeps its point 1
    EXPECT_EQ(gCoteBlock.current.x[1], 12.0f);
    EXPECT_EQ(gCoteBlock.current.x[2], 13.0f);
    EXPECT_EQ(gCoteBlock.current.attach1Elem, 4);
    // The last argument set to 1 clears both attachments; with 0 they were copied.
    CopyCote(d, 2, 0.0f, 0.0f, 1);
    GetCote(2);
    EXPECT_EQ(gCoteBlock.current.attach1Elem, 0);
    EXPECT_EQ(gCoteBlock.current.attach2Elem, 0);
    // Dimension 0 as source or target is only run here, with no result checked.
    CopyCote(0, 2, 1.0f, 1.0f, 0);
    CopyCote(d, 0, 1.0f, 1.0f, 0);

    int32_t k = fixtures::AddTestCote(1, 10, 0, 20, 0);
    IncCoteCount();
    CopyCoteRotation(k, gCoteBlock.count, 0.0f, 0.0f, 0.0f, 0.0f, kPi);
    GetCote(gCoteBlock.count);
    // A half turn about the origin negates x: 10 becomes -10 and 20 becomes -20.
    EXPECT_NEAR(gCoteBlock.current.x[0], -10.0f, 1e-4);
    EXPECT_NEAR(gCoteBlock.current.x[1], -20.0f, 1e-4);
}

TEST_F(CopyMoveTest, RepeatBlocMakesOneBlockPerStep)
{
    int32_t e = AddTestElem("GCMU", {{0, 0}, {10, 0}});
    int32_t t = AddTestTexte("NUMC", 5, 5);
    int32_t d = fixtures::AddTestCote(1, 0, 0, 10, 0);
    NewBloc();
    int32_t b = gBlocTable.count;
    AddBlocElem(b, e);
    AddBlocTexte(b, t);
    AddBlocCote(b, d);
    RepeatBloc(b, 3, 100.0f, 0.0f, 0.0f);
    // Three steps make blocks b+1 to b+3, and step k shifts each member by 100·k, keeping the
    // order element, text, dimension.
    ASSERT_EQ(gBlocTable.count, 4);
    for (int32_t k = 1; k <= 3; ++k) {
        int32_t nb = b + k;
        ASSERT_EQ(gBlocTable.memberCount[nb], 3);
        int32_t ce = gBlocTable.memberIndex[nb][1];
        EXPECT_EQ(gElemTable.x[ce][1], 100.0f * k);
        EXPECT_EQ(gTexteTable.x[gBlocTable.memberIndex[nb][2]], 5.0f + 100.0f * k);
        GetCote(gBlocTable.memberIndex[nb][3]);
        EXPECT_EQ(gCoteBlock.current.x[1], 10.0f + 100.0f * k);
    }
    // One source and three copies give 4 elements and 4 dimensions.
    EXPECT_EQ(gElemTable.count, 4);
    EXPECT_EQ(gCoteBlock.count, 4);

    // Nested blocks are repeated into a next block of their own.
    NewBloc();
    int32_t outer = gBlocTable.count;
    AddBlocSousBloc(outer, b);
    int32_t before = gBlocTable.count;
    RepeatBloc(outer, 1, 0.0f, 50.0f, 0.0f);
    // The outer block's copy is at before+1, and its only member points at the copy of b, made at
    // before+2 with b's three members.
    EXPECT_EQ(gBlocTable.count, before + 2);
    EXPECT_EQ(gBlocTable.memberIndex[before + 1][1], before + 2);
    EXPECT_EQ(gBlocTable.memberCount[before + 2], 3);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(CopyMoveTest, MovePlanWithAShift)
{
    gCurrentCalque.current = 1;
    int32_t own = AddTestElem("GCMU", {{0, 0}});
    int32_t hidden = AddTestElem("GCMU", {{0, 0}}, 105);
    int32_t kept = AddTestElem("GCMU", {{0, 0}}, 110);
    int32_t t5 = AddTestTexte("NOTE", 0, 0, "T", 5);
    int32_t t1 = AddTestTexte("NOTE", 0, 0);
    int32_t marker = fixtures::AddTestCote(11, 1, 1, 2, 2);
    int32_t line = fixtures::AddTestCote(1, 1, 1, 2, 2);
    gCurrentCalque.current = 2;
    int32_t otherWall = AddTestElem("MUR", {{0, 0}});
    int32_t otherPanel = AddTestElem("GCMU", {{0, 0}});
    int32_t otherCote = fixtures::AddTestCote(1, 1, 1, 2, 2);
    gCurrentCalque.current = 1;

    // View 1 is on show: statuses 105 and text view 5 stay, the default status and 110 move by (5,
    // -5), and of view 2 only the MUR element moves. The type 11 dimension keeps point 1 at 1 and
    // moves point 2 from 2 to 7.
    MovePlan(5.0f, -5.0f, 0);
    EXPECT_EQ(gElemTable.x[own][1], 5.0f);
    EXPECT_EQ(gElemTable.y[own][1], -5.0f);
    EXPECT_EQ(gElemTable.x[hidden][1], 0.0f);
    EXPECT_EQ(gElemTable.x[kept][1], 5.0f);
    EXPECT_EQ(gTexteTable.x[t5], 0.0f);
    EXPECT_EQ(gTexteTable.x[t1], 5.0f);
    EXPECT_EQ(gElemTable.x[otherWall][1], 5.0f);  // the concrete structure of every view
    EXPECT_EQ(gElemTable.x[otherPanel][1], 0.0f);
    GetCote(marker);
    EXPECT_EQ(gCoteBlock.current.x[0], 1.0f);
    EXPECT_EQ(gCoteBlock.current.x[1], 7.0f);
    GetCote(line);
    EXPECT_EQ(gCoteBlock.current.x[0], 6.0f);
    GetCote(otherCote);
    EXPECT_EQ(gCoteBlock.current.x[0], 1.0f);

    // Mode 1 leaves objects above 200 in place; a proposal on show moves every view.
    gElemTable.status[kept] = 201;
    gPlanIdentity.proposalNumber = 1;
    MovePlan(1.0f, 0.0f, 1);
    // The element with status 201 stays at 5, while view 2's panel now moves from 0 to 1.
    EXPECT_EQ(gElemTable.x[kept][1], 5.0f);
    EXPECT_EQ(gElemTable.x[otherPanel][1], 1.0f);
}

// Scripted point input: the answers in order, then cancels; each request is logged.
struct PointStep {
    int32_t code;
    int32_t transfo;
    float x, y;
};
// What each request passed in: the shape and the x and y it was given.
struct PointRequestSeen {
    int32_t shape;
    float x, y;
};
std::deque<PointStep> gPointSteps;
std::vector<PointRequestSeen> gPointRequests;
int32_t gRedraws = 0;

void ScriptedPointInput(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list)
{
    gPointRequests.push_back({shape, x, y});
    // Code and list are zeroed before the script is read, so a request after the last step answers
    // code 0, which the cancel tests use.
    list = 0;
    code = 0;
    if (gPointSteps.empty()) return;
    const PointStep step = gPointSteps.front();
    gPointSteps.pop_front();
    code = step.code;
    transfo = step.transfo;
    x = step.x;
    y = step.y;
}

void CountingRedraw()
{
    ++gRedraws;
}

// Clears the script, the request log, the redraw count and the pictures at both ends of each test.
// The two seam members send point input and plan redraws to the scripted functions above.
class MovePlanByPointsTest : public CopyMoveTest {
   protected:
    void SetUp() override
    {
        CopyMoveTest::SetUp();
        gPointSteps.clear();
        gPointRequests.clear();
        gRedraws = 0;
        ClearImages();
    }
    void TearDown() override
    {
        ClearImages();
        CopyMoveTest::TearDown();
    }
    // A picture of a view and state, its lower corner at (x, y).
    static int32_t AddPicture(int32_t calque, int32_t state, float x, float y)
    {
        // The count is raised first, so the new picture goes in the last slot; it is a 10 by 10
        // box from (x, y).
        const int32_t n = ++gImageArea.count;
        gImageArea.current = ImageRecord{};
        gImageArea.current.calque = calque;
        gImageArea.current.state = state;
        gImageArea.current.x1 = x;
        gImageArea.current.y1 = y;
        gImageArea.current.x2 = x + 10.0f;
        gImageArea.current.y2 = y + 10.0f;
        PutImage(n);
        return n;
    }
    static float PictureX(int32_t n)
    {
        // GetImage loads the record into gImageArea.current, from which x1 is read.
        GetImage(n);
        return gImageArea.current.x1;
    }

   private:
    fixtures::ScopedSeam<SetPointInputRoutine> pointInput_{ScriptedPointInput};
    fixtures::ScopedSeam<SetPlanRedraw> redraw_{CountingRedraw};
};

TEST_F(MovePlanByPointsTest, AnEmptyPlanAsksNothing)
{
    // With no elements in the plan, MovePlan asks for no points and does not redraw.
    MovePlan(0.0f, 0.0f, 0);  // only the silent message
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_TRUE(gPointRequests.empty());
    EXPECT_EQ(gRedraws, 0);
}

TEST_F(MovePlanByPointsTest, ACancelAtEitherPointMovesAndRedrawsNothing)
{
    int32_t e = AddTestElem("MUR", {{3, 4}});
    // The first script cancels at the first point (one request); the second gives a point and
    // cancels at the second (two requests); neither moves the wall nor redraws.
    for (const std::deque<PointStep>& steps :
         {std::deque<PointStep>{{0, 1, 50, 50}}, std::deque<PointStep>{{1, 1, 50, 50}, {0, 1, 90, 90}}}) {
        gPointSteps = steps;
        gPointRequests.clear();
        MovePlan(0.0f, 0.0f, 0);
        EXPECT_EQ(gPointRequests.size(), steps.size());
        EXPECT_EQ(gElemTable.x[e][1], 3.0f);
        EXPECT_EQ(gRedraws, 0);
    }
}

TEST_F(MovePlanByPointsTest, TwoPointsGiveTheShiftAndMoveThePicturesOfTheViewOnShow)
{
    gCurrentCalque.current = 1;
    int32_t e = AddTestElem("GCMU", {{3, 4}});
    int32_t t = AddTestTexte("NOTE", 0, 0);
    const int32_t shown = AddPicture(1, 1, 0, 0);
    const int32_t hidden = AddPicture(1, 101, 0, 0);
    const int32_t other = AddPicture(2, 1, 0, 0);
    // A point outside the plan (a panel, or a view key served under the request)
    // is asked again.
    gPointSteps = {{1, 0, 7, 7}, {1, 1, 100, 100}, {1, 1, 130, 80}};
    MovePlan(0.0f, 0.0f, 0);
    ASSERT_EQ(gPointRequests.size(), 3u);
    EXPECT_EQ(gPointRequests[0].shape, 2);
    EXPECT_EQ(gPointRequests[1].shape, 2);
    // The second point is asked with a line from the first.
    EXPECT_EQ(gPointRequests[2].shape, 4);
    EXPECT_EQ(gPointRequests[2].x, 100.0f);
    EXPECT_EQ(gPointRequests[2].y, 100.0f);
    EXPECT_EQ(gElemTable.x[e][1], 33.0f);
    EXPECT_EQ(gElemTable.y[e][1], -16.0f);
    EXPECT_EQ(gTexteTable.x[t], 30.0f);
    EXPECT_EQ(PictureX(shown), 30.0f);
    EXPECT_EQ(PictureX(hidden), 0.0f);
    EXPECT_EQ(PictureX(other), 0.0f);
    EXPECT_EQ(gRedraws, 1);

    // A shift given by the caller asks nothing and leaves the pictures in place.
    gPointRequests.clear();
    MovePlan(5.0f, 0.0f, 0);
    EXPECT_TRUE(gPointRequests.empty());
    // The element goes from 33 to 38, while the picture stays at 30.
    EXPECT_EQ(gElemTable.x[e][1], 38.0f);
    EXPECT_EQ(PictureX(shown), 30.0f);
}

}  // namespace
