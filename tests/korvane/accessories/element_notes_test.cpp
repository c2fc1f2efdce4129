// Dimension notes of posts and panels, written to the DXF output of the
// recording device, where each note is one TEXT entity in plan units.
#include "korvane/accessories/element_notes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class ElemNotesTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        gSortieMode = kSortieDxf;
        gElemNoteSwitch = 1;
        gPlanSettings.fontCode = 3;
    }
    void TearDown() override
    {
        gElemNoteSwitch = 0;
        fixtures::ResetModel();
        GraphicsTest::TearDown();
    }
    std::vector<DrawnPrimitive> Notes() const { return device.OfKind(DrawnPrimitive::DxfText); }
    // A post of 15 vertices along X from x1 to x2 (vertex 6 at x1, 15 at x2),
    // vertices 10 and 11 at the two ends, 100 above the line.
    static int32_t Post(const char* code, float x1, float x2)
    {
        const int32_t e = fixtures::AddTestElem(code, {{0, 0}});
        SetElemVertexCount(e, 15);
        for (int32_t i = 1; i <= 15; ++i) SetElemVertexXY(x1 + (x2 - x1) * (i - 1) / 14.0f, 0, i, e);
        SetElemVertexXY(x1, 0, 6, e);
        SetElemVertexXY(x2, 0, 15, e);
        SetElemVertexXY(x1, 100, 10, e);
        SetElemVertexXY(x2, 100, 11, e);
        return e;
    }
};

TEST_F(ElemNotesTest, SwitchedOffDrawsNothingAndLeavesTheFont)
{
    gElemNoteSwitch = 0;
    DrawElemCoteNote(Post("POSC", 0, 2400));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(gPlanSettings.fontCode, 3);
    gElemNoteSwitch = 2;  // only 1 draws
    DrawElemCoteNote(Post("POSC", 0, 2400));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(gPlanSettings.fontCode, 3);
}

TEST_F(ElemNotesTest, PostLengthAtTheAnchorOfItsDirection)
{
    // Left to right: the note at vertex 10, 75 above, along the post.
    DrawElemCoteNote(Post("POSC", 1000, 3400));
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0].text, "2400");
    EXPECT_NEAR(Notes()[0].x1, 1000.0f, 0.05f);
    EXPECT_NEAR(Notes()[0].y1, 175.0f, 0.05f);
    EXPECT_EQ(gPlanSettings.fontCode, 3);  // restored

    // Right to left: at vertex 11, turned by the reversed direction (never reading backwards).
    device.Clear();
    DrawElemCoteNote(Post("POPR", 3400, 1000));
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NEAR(Notes()[0].x1, 1000.0f, 0.05f);
    EXPECT_NEAR(Notes()[0].y1, 175.0f, 0.05f);
    EXPECT_EQ(Notes()[0].rotation, 0);
}

TEST_F(ElemNotesTest, PanelSidesByTheirParameterWord)
{
    struct Case {
        int32_t word;
        std::vector<std::string> notes;  // larger first
    };
    for (const Case& c : {Case{0, {"1200", " 600"}}, Case{2, {"1800", " 900"}}, Case{1, {"1800", "1800"}},
                          Case{21, {" 900", " 900"}}, Case{3, {}}}) {
        SCOPED_TRACE(c.word);
        device.Clear();
        const int32_t e = fixtures::AddTestElem("PANT", {{0, 0}, {600, 0}, {600, 1200}, {0, 1200}, {0, 0}});
        gElemTable.params[e][2] = c.word;
        DrawElemCoteNote(e);
        const auto notes = Notes();
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].text, c.notes[i]);
        if (!notes.empty()) {
            EXPECT_NEAR(notes[0].y1 - notes[1].y1, 200.0f, 0.05f);
        }
    }
}

TEST_F(ElemNotesTest, HeightFromTheScaleEvenWithoutOne)
{
    // 150 for panels at any scale; a missing paper factor or scale gives the same.
    for (float factor : {0.002f, 0.0f}) {
        device.Clear();
        gPlanSettings.scaleFactor = factor;
        gPlanSettings.currentScale = factor > 0 ? 50.0f : 0.0f;
        DrawElemCoteNote(fixtures::AddTestElem("PANT", {{0, 0}, {600, 0}, {600, 1200}, {0, 1200}}));
        ASSERT_EQ(Notes().size(), 2u);
        EXPECT_NEAR(Notes()[0].height, 150.0f, 0.01f);
    }
    device.Clear();
    DrawElemCoteNote(fixtures::AddTestElem("PANX", {{0, 0}, {600, 0}, {600, 1200}}));  // annotated, no note
    EXPECT_TRUE(Notes().empty());
}

}  // namespace
}  // namespace korvane
