/*
 * Exercises the calque table built by CreateDefaultCalques and the moves made by SelectCalque
 * between calques. Table and origin entries sit one above the calque number, so calque 0 reads
 * entry 1 and calque 2 reads entry 3. Selecting a calque shifts the structure's elements and texts
 * by the new origin less the structure's lower-left corner, leaves equipment and notes in place,
 * and loads that calque's scale, format and title block into the plan settings. Plan settings and
 * flags are saved in SetUp and restored in TearDown around each test.
 */
#include "korvane/base/calques.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/calque_choice.h"

using namespace korvane;
using fixtures::AddTestElem;

namespace {

class CalquesTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel();
        savedSettings_ = gPlanSettings;
        savedFlags_ = gPlanFlags;
        // Language 1, scale 50 and format 3 are what the default calques take, as DefaultCalques
        // checks.
        gPlanSettings.interfaceLanguage = 1;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.paperFormat = 3;
        gPlanSettings.titleBlockType = 0;
        gCalqueTable.capacity = kMaxCalques;
        CreateDefaultCalques();
    }
    void TearDown() override
    {
        gPlanSettings = savedSettings_;
        gPlanFlags = savedFlags_;
        // planKind is reset by hand because only settings and flags are saved, and one test sets
        // it to 2.
        gPlanIdentity.planKind = 0;
        fixtures::ResetModel();
    }
    PlanSettings savedSettings_;
    PlanFlags savedFlags_;
};

TEST_F(CalquesTest, DefaultCalques)
{
    EXPECT_EQ(gCalqueTable.count, 3);
    EXPECT_TRUE(FieldEquals(gCalqueTable.name[1], "Structure", kCalqueNameChars));
    EXPECT_TRUE(FieldEquals(gCalqueTable.name[2], "Ouvertures", kCalqueNameChars));
    EXPECT_TRUE(FieldEquals(gCalqueTable.name[3], "Phasage", kCalqueNameChars));
    EXPECT_EQ(gCalqueTable.scale[1], 50.0f);
    EXPECT_EQ(gCalqueTable.scale[2], -99.0f);
    EXPECT_EQ(gCalqueTable.paperFormat[1], 3);
    int32_t count;
    // CountCalques gives 0 while the three-calque state word is off and 3 once it is set; the word
    // is cleared again because TearDown does not restore gPlanState.
    CountCalques(count);
    EXPECT_EQ(count, 0);
    gPlanState.word[kPlanStateTroisCalques] = 1;
    CountCalques(count);
    EXPECT_EQ(count, 3);
    gPlanState.word[kPlanStateTroisCalques] = 0;

    // Both language 2 and language 5 give the English names; entry 1 is not checked here.
    for (int32_t language : {2, 5}) {
        gPlanSettings.interfaceLanguage = language;
        CreateDefaultCalques();
        EXPECT_TRUE(FieldEquals(gCalqueTable.name[2], "Openings", kCalqueNameChars));
        EXPECT_TRUE(FieldEquals(gCalqueTable.name[3], "Phasing", kCalqueNameChars));
    }
}

TEST_F(CalquesTest, SelectingACalqueMovesTheStructureAndBack)
{
    int32_t wall = AddTestElem("MUR", {{100, 50}, {300, 50}, {300, 70}});
    int32_t panel = AddTestElem("GCMU", {{100, 50}, {200, 50}});
    int32_t label = fixtures::AddTestTexte("TBET", 150, 60);
    int32_t note = fixtures::AddTestTexte("NOTE", 150, 60);
    gCalqueTable.scale[2] = 20.0f;
    gCalqueTable.paperFormat[2] = 4;
    gCalqueTable.titleBlockType[2] = 1;
    SetField(gCalqueTable.title1[2], "TITLE ONE");
    gVueTable.originX[2] = 1000.0f;
    gVueTable.originY[2] = 2000.0f;

    // Going from calque 0 to 1 shifts by origin (1000, 2000) less the structure's lower-left
    // corner (100, 50), so the wall's x of 100 becomes 1000 and its third y of 70 becomes 2020.
    SelectCalque(0, 1, -1);
    EXPECT_EQ(gElemTable.x[wall][1], 1000.0f);
    EXPECT_EQ(gElemTable.y[wall][3], 2020.0f);
    EXPECT_EQ(gElemTable.x[panel][1], 100.0f);  // equipment stays
    EXPECT_EQ(gTexteTable.x[label], 1050.0f);
    EXPECT_EQ(gTexteTable.x[note], 150.0f);
    EXPECT_EQ(gVueTable.originX[1], 100.0f);  // the calque left keeps its origin
    EXPECT_EQ(gCalqueTable.scale[1], 50.0f);
    EXPECT_EQ(gPlanSettings.currentScale, 20.0f);
    EXPECT_EQ(gPlanSettings.currentScaleCopy, 20.0f);
    EXPECT_EQ(gPlanSettings.paperFormat, 4);
    EXPECT_EQ(gPlanSettings.titleBlockType, 1);
    EXPECT_TRUE(FieldEquals(gCartoucheFields.designation1, "TITLE ONE", 40));
    EXPECT_EQ(gPlanFlags.phasedDisplay, 0);
    EXPECT_EQ(gCurrentCalque.current, 1);

    // Going back reverses the shift, because calque 0's origin entry was just stored as (100, 50).
    SelectCalque(1, 0, -1);
    EXPECT_EQ(gElemTable.x[wall][1], 100.0f);
    EXPECT_EQ(gElemTable.y[wall][3], 70.0f);
    EXPECT_EQ(gTexteTable.x[label], 150.0f);
    EXPECT_EQ(gPlanSettings.currentScale, 50.0f);
    EXPECT_EQ(gCurrentCalque.current, 0);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(CalquesTest, UnsetCalqueZeroOriginAndPhasedDisplay)
{
    int32_t wall = AddTestElem("MUR", {{100, 50}, {300, 50}});
    gVueTable.originX[1] = 40.0f;
    gVueTable.originY[1] = 30.0f;
    // Calque 2 is unset: it takes scale, format, title-block type and origin of calque 0.
    SelectCalque(0, 2, -1);
    EXPECT_EQ(gCalqueTable.scale[3], 50.0f);
    EXPECT_EQ(gCalqueTable.paperFormat[3], 3);
    EXPECT_EQ(gCalqueTable.titleBlockType[3], 0);
    EXPECT_EQ(gVueTable.originX[3], 40.0f);
    EXPECT_EQ(gPlanFlags.phasedDisplay, 1);  // the third calque
    // Its origin was (40, 30) and the left calque's origin is now the structure's (100, 50).
    EXPECT_EQ(gElemTable.x[wall][1], 40.0f);

    // A calque whose origin is (0, 0) causes no shift.
    gCalqueTable.scale[2] = 10.0f;
    // Calque 1's origin entry was never set in this test, so it stays (0, 0); the third argument,
    // 7, goes straight into phasedDisplay, where -1 let the calque choose.
    SelectCalque(2, 1, 7);
    EXPECT_EQ(gElemTable.x[wall][1], 40.0f);
    EXPECT_EQ(gPlanFlags.phasedDisplay, 7);

    // Reselecting the calque on show changes no coordinates; plans with the works
    // title block keep their title data.
    gPlanIdentity.planKind = 2;
    gPlanSettings.titleBlockType = 9;
    SelectCalque(1, 1, -1);
    EXPECT_EQ(gElemTable.x[wall][1], 40.0f);
    EXPECT_EQ(gPlanSettings.titleBlockType, 9);
    // The scale is still 10, the value just given to calque 1.
    EXPECT_EQ(gPlanSettings.currentScale, 10.0f);
}

TEST_F(CalquesTest, ComboItems)
{
    int32_t selected;
    // With every entry unlisted, the list holds only the placeholder "--" with data -1, and item 0
    // is selected.
    std::vector<CalqueComboItem> items = CalqueComboItems(selected);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "--");
    EXPECT_EQ(items[0].data, -1);
    EXPECT_EQ(selected, 0);

    gCalqueTable.unlisted[1] = 0;
    gCalqueTable.unlisted[3] = 0;
    // Entries 1 and 3 are calques 0 and 2; data carries the calque number, so current calque 2
    // selects the second item.
    gCurrentCalque.current = 2;
    items = CalqueComboItems(selected);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "Structure");
    EXPECT_EQ(items[1].name, "Phasage");
    EXPECT_EQ(items[1].data, 2);
    EXPECT_EQ(selected, 1);
}

}  // namespace
