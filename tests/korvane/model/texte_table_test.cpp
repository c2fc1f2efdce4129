/*
 * Checks the text table's slot rules: how a full table takes one more text, that the bulk clear
 * matches clearing slot by slot, how numbered accessory texts take their size from the plan scale,
 * how SetTexteChaine sets width, view and cut, and the copy, move and label queries. SetUp resets
 * the model; TearDown only puts the scale back to 0, since the scale test changes it.
 */
#include "korvane/model/texte_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"

using namespace korvane;

namespace {

class TexteTableTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override { gPlanSettings.scale = 0; }
};

TEST_F(TexteTableTest, TheText4001OverwritesText4000)
{
    // The table is made full by hand; NewTexte then reuses the last slot, clearing it, and the
    // count stays at kMaxTextes.
    gTexteTable.count = kMaxTextes;
    SetTexteChaine(kMaxTextes, "LAST", 4, 0.0f, 0, 1, 2.0f, 0);
    NewTexte();
    EXPECT_EQ(gTexteTable.count, kMaxTextes);
    EXPECT_EQ(gTexteTable.length[kMaxTextes], 0);
    EXPECT_TRUE(FieldEquals(gTexteTable.text[kMaxTextes], "", kTexteChars));

    // Scratch work keeps the last text of a full table.
    SetTexteChaine(kMaxTextes, "LAST", 4, 0.0f, 0, 1, 2.0f, 0);
    // The scratch slot lies past kMaxTextes, so writing to it leaves the last real text as it was.
    ClearTexte(kScratchTexte);
    SetTexteChaine(kScratchTexte, "TEMP", 4, 0.0f, 0, 1, 2.0f, 0);
    EXPECT_TRUE(FieldEquals(gTexteTable.text[kMaxTextes], "LAST", kTexteChars));
    EXPECT_MODEL_CONSISTENT();
}

// Clearing the whole table leaves every slot as clearing it slot by slot does,
// whatever the slots held, and leaves the scratch slots beyond it alone.
TEST_F(TexteTableTest, ClearAllTextesClearsEverySlotAsClearTexteDoes)
{
    gCurrentCalque.current = 3;
    // Fills the whole table with 0x5A bytes but keeps the count, so both clears start from the
    // same garbage.
    const auto dirty = [] {
        const int32_t count = gTexteTable.count;
        std::memset(static_cast<void*>(&gTexteTable), 0x5A, sizeof gTexteTable);
        gTexteTable.count = count;
    };
    dirty();
    for (int32_t t = 1; t <= kMaxTextes; ++t) ClearTexte(t);
    const auto expected = std::make_unique<TexteTable>(gTexteTable);
    dirty();
    ClearAllTextes();
    EXPECT_EQ(std::memcmp(&gTexteTable, expected.get(), sizeof gTexteTable), 0);
    // Slots past the table keep the fill, and each cleared slot takes the current view, 3.
    EXPECT_EQ(gTexteTable.status[kScratchTexte], 0x5A5A5A5A);
    EXPECT_EQ(gTexteTable.view[kMaxTextes], 3);
    gCurrentCalque.current = 0;
}

TEST_F(TexteTableTest, AccessoryNumberSizeFollowsTheScale)
{
    struct Case {
        int32_t scale;
        float height, width;
    } cases[] = {{50, 2.0f, 1.25f}, {75, 2.0f, 1.25f}, {76, 1.5f, 1.0f},
                 {100, 1.5f, 1.0f}, {150, 1.5f, 1.0f}, {200, 1.0f, 0.5f}};
    // Scales up to 75 give height 2 and width 1.25, 76 to 150 give 1.5 and 1, and 200 gives 1 and
    // 0.5.
    for (const Case& c : cases) {
        gPlanSettings.scale = c.scale;
        float t = AddTexteNumero("12  ", 4, 15);
        int32_t n = static_cast<int32_t>(t);
        EXPECT_EQ(n, gTexteTable.count);
        EXPECT_EQ(gTexteTable.height[n], c.height) << c.scale;
        EXPECT_EQ(gTexteTable.width[n], c.width) << c.scale;
        EXPECT_EQ(GetTexteHeightByScale(), c.height) << c.scale;
        EXPECT_EQ(gTexteTable.length[n], 2);  // trailing blanks not counted
        EXPECT_TRUE(FieldEquals(gTexteTable.code[n], "NUMC", 4));
        EXPECT_TRUE(FieldEquals(gTexteTable.anchor[n], "CC", 2));
        EXPECT_EQ(gTexteTable.frame[n], 4);
        EXPECT_EQ(gTexteTable.status[n], 15);
    }
}

TEST_F(TexteTableTest, SetTexteChaineWidthViewAndCut)
{
    int32_t t = NextTexteSlot();
    ClearTexte(t);
    gCurrentCalque.current = 4;
    SetTexteChaine(t, "abc", 3, 0.0f, 0, 1, 5.0f, 0);
    EXPECT_EQ(gTexteTable.width[t], 4.0f);
    EXPECT_EQ(gTexteTable.view[t], 4);
    // A last argument of 0 takes the current view; a nonzero one sets that view instead.
    SetTexteChaine(t, "abc", 3, 0.0f, 0, 1, 5.0f, 3);
    EXPECT_EQ(gTexteTable.view[t], 3);
    std::string longText(200, 'x');
    SetTexteChaine(t, longText.c_str(), 200, 0.0f, 0, 1, 5.0f, 0);
    // The 200 characters are cut to the field size.
    EXPECT_EQ(gTexteTable.length[t], kTexteChars);
    EXPECT_EQ(gTexteTable.view[t + 1], 0);  // nothing written past the field
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(TexteTableTest, CopyMoveAndLabels)
{
    int32_t a = fixtures::AddTestTexte("LCOQ", 1.0f, 2.0f, "label");
    int32_t b = fixtures::AddTestTexte("RESO", 0.0f, 0.0f);
    // Slot 0 is ignored by copy and move; b, copied from a at (1, 2), moves by (2, 3) to (3, 5).
    CopyTexteSlot(0, 5);
    CopyTexteSlot(a, b);
    EXPECT_TRUE(FieldEquals(gTexteTable.text[b], "label", kTexteChars));
    EXPECT_EQ(gTexteTable.x[b], 1.0f);
    MoveTexte(b, 2.0f, 3.0f);
    MoveTexte(0, 2.0f, 3.0f);
    float x, y;
    GetTextePosition(x, y, b);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 5.0f);
    // The LCOQ text is a label; the RESO and NUMC texts and slot 0 are not.
    EXPECT_EQ(IsTexteLabel(a), 1);
    int32_t c = fixtures::AddTestTexte("RESO", 0.0f, 0.0f);
    int32_t d = fixtures::AddTestTexte("NUMC", 0.0f, 0.0f);
    EXPECT_EQ(IsTexteLabel(c), 0);
    EXPECT_EQ(IsTexteLabel(d), 0);
    EXPECT_EQ(IsTexteLabel(0), 0);
}

}  // namespace
