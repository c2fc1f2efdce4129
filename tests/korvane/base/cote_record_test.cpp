/*
 * Tests the dimension record held in gCoteBlock.current. ResetCote clears its content but keeps
 * where its text was placed. InitCote refuses numbers outside 1..count. MoveCote shifts the four
 * stored points. Each test starts from a model reset by the fixtures, and TearDown also sets the
 * plan unit field back to "MM".
 */
#include "korvane/base/cote_record.h"

#include <gtest/gtest.h>

#include "fixtures/model_builders.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "platform/app/message_box.h"

using namespace korvane;

namespace {

class CoteRecordTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override
    {
        SetField(gPlanSettings.unit, 2, "MM");
        fixtures::ResetModel();
    }
};

TEST_F(CoteRecordTest, ResetCoteKeepsTheTextPlacement)
{
    // c is a reference into the global block, so the checks below read what ResetCote wrote in
    // place.
    CoteRecord& c = gCoteBlock.current;
    c.movedText = 1;
    c.mainOffsetX = 12.0f;
    c.textAngle = 0.5f;
    c.secondHeight = 3.0f;
    c.sizeFactor = 0.0f;
    c.text1[0] = 'X';
    c.text1Length = 1;
    // The expected style 21 and view 6 show that ResetCote takes them from endStyle and the
    // current calque.
    gCoteBlock.endStyle = 21;
    gCurrentCalque.current = 6;
    ResetCote();
    EXPECT_EQ(c.movedText, 0);
    EXPECT_EQ(c.mainOffsetX, 12.0f);
    EXPECT_EQ(c.textAngle, 0.5f);
    EXPECT_EQ(c.secondHeight, 3.0f);
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.colour, 1);
    EXPECT_EQ(c.sizeFactor, 1.0f);
    EXPECT_EQ(c.style, 21);
    EXPECT_EQ(c.view, 6);
    EXPECT_TRUE(FieldEquals(c.text1, "", kCoteTextLong));
    EXPECT_EQ(c.text1Length, 0);
    // endStyle is set back to 0 so later code does not start from style 21.
    gCoteBlock.endStyle = 0;
}

TEST_F(CoteRecordTest, InitCoteOnlyForExistingDimensions)
{
    // The scripted boxes record each message box instead of showing it, so the refusal can be
    // checked by its text.
    plat::ScriptedBoxes boxes;
    gCoteBlock.count = 2;
    // 3 is past count 2, so nothing is stored and one box reports it. 0 is then refused without a
    // box, and 2 grows the store to three entries, 0 to 2.
    InitCote(3);
    EXPECT_EQ(CoteStoreSize(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Initialisation d'une cote qui n'existe pas!");
    InitCote(0);
    EXPECT_EQ(CoteStoreSize(), 0);
    InitCote(2);
    EXPECT_EQ(CoteStoreSize(), 3);
    GetCote(2);
    EXPECT_EQ(gCoteBlock.current.status, 1);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(CoteRecordTest, MoveCoteMovesTheFourPoints)
{
    // The values after the move imply the stored points before it: x[0] = 1, y[1] = 4 and x[3] =
    // 0.
    int32_t d = fixtures::AddTestCote(1, 1, 2, 3, 4);
    GetCote(d);
    gCoteBlock.current.attach1Elem = 7;
    gCoteBlock.current.mainOffsetX = 5.0f;
    PutCote(d);
    MoveCote(d, 10.0f, -10.0f);
    // Dimension 0 is moved in between so the checks can show that this leaves dimension d as it
    // was.
    MoveCote(0, 99.0f, 99.0f);
    GetCote(d);
    EXPECT_EQ(gCoteBlock.current.x[0], 11.0f);
    EXPECT_EQ(gCoteBlock.current.y[1], -6.0f);
    EXPECT_EQ(gCoteBlock.current.x[3], 10.0f);
    // Only the four points move; the attach element and the text offset are kept.
    EXPECT_EQ(gCoteBlock.current.attach1Elem, 7);
    EXPECT_EQ(gCoteBlock.current.mainOffsetX, 5.0f);
}

}  // namespace
