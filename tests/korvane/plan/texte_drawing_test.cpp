// Text drawing through the recording device: upright texts at every quarter
// turn, anchors, the unit rewriting of label texts, frames, package labels of
// a proposal, the window test when zoomed in, code pages on screen and in DXF,
// and the half-turn rules of labels.
#include "korvane/plan/texte_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "fixtures/scoped_seam.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class TexteDrawingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        gPlanSettings.scaleFactor = 0.002f;  // 1:50: a paper millimetre is 50 plan units
        // "MM" is a unit that leaves label numbers as written.
        gPlanSettings.unit[0] = 'M', gPlanSettings.unit[1] = 'M';
        gPlanIdentity.proposalNumber = 0;
        gSortieMode = kSortieDxf;
    }
    void TearDown() override
    {
        gPlanSettings.drawingLanguage = 0;
        GraphicsTest::TearDown();
    }
    // Adds a text at (x, y) with the given turn, two-letter anchor, code and flag1. Style is 1 and
    // height is 2 mm, which is 100 plan units at 1:50.
    static int32_t Add(const char* text, float x, float y, int32_t angle, const char* anchor = "BG",
                       const char* code = "TEXT", char flag = 'O')
    {
        const int32_t t = fixtures::AddTestTexte(code, x, y, text);
        gTexteTable.angle[t] = angle;
        gTexteTable.angleReal[t] = static_cast<float>(angle);
        gTexteTable.anchor[t][0] = anchor[0], gTexteTable.anchor[t][1] = anchor[1];
        gTexteTable.flag1[t] = flag;
        gTexteTable.style[t] = 1;
        gTexteTable.height[t] = 2.0f;  // 100 plan units
        return t;
    }
    std::vector<DrawnPrimitive> Texts() const { return device.OfKind(DrawnPrimitive::DxfText); }
    // The measured width of a text's string, as the drawing measures it.
    static float Width(int32_t t)
    {
        float w = 0.0f;
        int32_t zero = 0;
        GetTexteLargeur(gTexteTable.text[t], 128, gTexteTable.length[t], 1, 100.0f, w, zero);
        return w;
    }
};

TEST_F(TexteDrawingTest, TextsAreTurnedUprightAtEveryQuarterTurn)
{
    // Each case gives: the angle set, the flag, the angle stored after drawing, the rotation
    // drawn, and the anchor's move as multiples of width w and height h.
    struct Case {
        int32_t angle;
        char flag;
        int32_t storedAngle;
        int32_t rotation;          // as drawn, in whole degrees
        float dxW, dxH, dyW, dyH;  // anchor move in widths and heights
    };
    // At 180 with 'O', the text is stored at 0 and moved by (-w, -h). At 270 it is stored at 90
    // and moved by (+h, -w). -90 and -89 snap to 90 in place. With 'N', 180 is kept.
    const Case cases[] = {
        {0, 'O', 0, 0, 0, 0, 0, 0},       {90, 'O', 90, 90, 0, 0, 0, 0},
        {-90, 'O', 90, 90, 0, 0, 0, 0},                                    // snapped, not moved
        {-89, 'O', 90, 90, 0, 0, 0, 0},   {180, 'O', 0, 0, -1, 0, 0, -1},  // to the former top-right corner
        {270, 'O', 90, 90, 0, 1, -1, 0},  {-180, 'O', -360, 0, -1, 0, 0, -1},
        {180, 'N', 180, 180, 0, 0, 0, 0},  // not to be turned: upside down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + c.flag);
        device.Clear();
        const int32_t t = Add("NIVEAU R+1", 5000, 3000, c.angle, "BG", "TEXT", c.flag);
        const float w = Width(t), h = 100.0f;
        DrawTexte(t);
        EXPECT_EQ(gTexteTable.angle[t], c.storedAngle);
        const float x = 5000 + c.dxW * w + c.dxH * h, y = 3000 + c.dyW * w + c.dyH * h;
        EXPECT_NEAR(gTexteTable.x[t], x, 0.5f);
        EXPECT_NEAR(gTexteTable.y[t], y, 0.5f);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ((texts[0].rotation + 360) % 360, c.rotation);
        EXPECT_NEAR(texts[0].x1, x, 0.5f);
        EXPECT_NEAR(texts[0].y1, y, 0.5f);
        // Drawn again, it stays where it is.
        DrawTexte(t);
        EXPECT_EQ(gTexteTable.angle[t], c.storedAngle);
        EXPECT_NEAR(gTexteTable.x[t], x, 0.5f);
    }
}

TEST_F(TexteDrawingTest, AnchorsPlaceTheBaseline)
{
    struct Case {
        const char* anchor;
        float dxW, dyH;
    };
    // The first letter sets the vertical move (B 0, C -h/2, H -h) and the second the horizontal
    // move (G 0, C -w/2, D -w). "GC" moves like "CG", and the unknown "XY" is not moved, like
    // "BG". For "CC" the text starts at (1000 - w/2, 2000 - 50).
    const Case cases[] = {{"BG", 0, 0},      {"CG", 0, -0.5f}, {"GC", 0, -0.5f}, {"CC", -0.5f, -0.5f},
                          {"CD", -1, -0.5f}, {"BC", -0.5f, 0}, {"BD", -1, 0},    {"HG", 0, -1},
                          {"HC", -0.5f, -1}, {"HD", -1, -1},   {"XY", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        device.Clear();
        const int32_t t = Add("COUPE A-A", 1000, 2000, 0, c.anchor);
        const float w = Width(t);
        DrawTexte(t);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].x1, 1000 + c.dxW * w, 0.5f);
        EXPECT_NEAR(texts[0].y1, 2000 + c.dyH * 100.0f, 0.5f);
        // The box: "GC" is bottom left there.
        float x[4], y[4];
        // The box is w by 100 from its first corner. That corner is where the text is drawn,
        // except for "GC", where it is the stored point.
        GetTexteContour(t, x, y);
        const bool gc = std::string(c.anchor) == "GC";
        EXPECT_NEAR(x[0], gc ? 1000 : texts[0].x1, 0.5f);
        EXPECT_NEAR(y[0], gc ? 2000 : texts[0].y1, 0.5f);
        EXPECT_NEAR(x[2] - x[0], w, 0.5f);
        EXPECT_NEAR(y[2] - y[0], 100.0f, 0.5f);
    }
}

TEST_F(TexteDrawingTest, LabelNumbersAreWrittenInTheDrawingUnit)
{
    struct Case {
        const char* unit;
        const char* code;
        const char* text;
        const char* drawn;
    };
    const std::string digits128(128, '7');
    // CM divides whole numbers by 10 (2500 gives 250, 2505 gives 250.5) and ME divides by 1000
    // (500 gives 0.5; " 1250" gives 1.25). Only the drawn string changes: the stored text and
    // length are checked unchanged below.
    const Case cases[] = {
        {"CM", "TDIM", "2500", "250"},
        {"CM", "TDIM", "2505", "250.5"},
        {"ME", "TDIM", "500", "0.5"},
        {"ME", "LCOQ", " 1250", "1.25"},
        {"CM", "TCP3", "-300", "-30"},
        {"CM", "TDIM", "12.5", "12.5"},    // not a whole number: unchanged
        {"CM", "TDIM", "2x500", "2x500"},  // not numeric
        {"CM", "TDIM", "+-5", "+-5"},
        {"CM", "TDIM", "99999999999", "99999999999"},  // past the 32-bit range: unchanged
        {"CM", "TDIM", digits128.c_str(), digits128.c_str()},
        {"CM", "TEXT", "2500", "2500"},  // not a label code
        {"MM", "TDIM", "2500", "2500"},  // not a unit that rewrites
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.code + " " + c.text);
        device.Clear();
        gPlanSettings.unit[0] = c.unit[0], gPlanSettings.unit[1] = c.unit[1];
        const int32_t t = Add(c.text, 100, 100, 0, "BG", c.code);
        const std::string stored(gTexteTable.text[t], 128);
        const int32_t length = gTexteTable.length[t];
        DrawTexte(t);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn);
        EXPECT_EQ(std::string(gTexteTable.text[t], 128), stored);
        EXPECT_EQ(gTexteTable.length[t], length);
    }
}

TEST_F(TexteDrawingTest, FramesAndTheirTexts)
{
    struct Case {
        int32_t frame;
        size_t texts;
        bool lines;
    };
    // Frames 1 to 7 draw the text; 8 and above and -1 do not. Lines appear for frames 2 to 7 and
    // for 11, 12, 14 and 17.
    const Case cases[] = {{1, 1, false}, {2, 1, true},  {3, 1, true},  {4, 1, true},   {5, 1, true},
                          {6, 1, true},  {7, 1, true},  {8, 0, false}, {10, 0, false}, {11, 0, true},
                          {12, 0, true}, {14, 0, true}, {17, 0, true}, {18, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        device.Clear();
        const int32_t t = Add("P12", 3000, 3000, 0);
        gTexteTable.frame[t] = c.frame;
        DrawTexte(t);
        EXPECT_EQ(Texts().size(), c.texts);
        EXPECT_EQ(!device.OfKind(DrawnPrimitive::DxfLine).empty(), c.lines);
    }
    // Two underlines under a frame of kind 3, 1.5 and 3 mm below the baseline.
    device.Clear();
    const int32_t t = Add("P12", 3000, 3000, 0);
    gTexteTable.frame[t] = 3;
    DrawTexte(t);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 2u);
    // 1.5 mm and 3 mm at 50 units a millimetre are 75 and 150 units.
    EXPECT_NEAR(lines[0].y1, 3000 - 75.0f, 0.01f);
    EXPECT_NEAR(lines[1].y1, 3000 - 150.0f, 0.01f);
    EXPECT_NEAR(lines[0].x2 - lines[0].x1, Width(t), 0.5f);
}

TEST_F(TexteDrawingTest, PackageLabelsOfAProposal)
{
    gPlanIdentity.proposalNumber = 3;
    // A label with code "NUMC", turned 45, is held by package 1's block in proposal 3.
    const int32_t t = Add("12", 1000, 1000, 45, "CC", "NUMC");
    // A package of no family holds the label.
    gColisTable.count = 1;
    NewBloc();
    const int32_t b = gBlocTable.count;
    AddBlocTexte(b, t);
    gColisTable.block[1] = b;
    // With numberSwitch 0 the label is not drawn. With 1 it is drawn flat, and its stored real
    // angle goes from 45 to 0.
    gColisTable.numberSwitch = 0;
    DrawTexte(t);
    EXPECT_TRUE(Texts().empty());
    gColisTable.numberSwitch = 1;
    DrawTexte(t);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rotation, 0);  // labels lie flat
    EXPECT_EQ(gTexteTable.angleReal[t], 0.0f);
    gPlanIdentity.proposalNumber = 0;
}

TEST_F(TexteDrawingTest, StatusAndViews)
{
    const int32_t t = Add("A", 10, 10, 0);
    // None of the statuses 0, 101 or -1 draws the text, nor does a slot past kTexteSlots.
    for (int32_t status : {0, 101, -1}) {
        gTexteTable.status[t] = status;
        DrawTexte(t);
    }
    DrawTexte(kTexteSlots + 4);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TexteDrawingTest, ATextAcrossTheWindowIsDrawnWhenZoomedIn)
{
    // A window a tenth of the sheet wide: the window test is on.
    SetFenetre(1, 400.0f, 500.0f, 300.0f, 375.0f);
    const int32_t across = Add("A VERY LONG LINE OF TEXT ACROSS THE WHOLE WINDOW", -1000, 320, 0);
    gTexteTable.height[across] = 1.0f;
    float x[4], y[4];
    GetTexteContour(across, x, y);
    ASSERT_LT(x[0], 400.0f);
    ASSERT_GT(x[1], 500.0f);
    const int32_t away = Add("AWAY", 5000, 5000, 0);
    DrawTexte(across);
    DrawTexte(away);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, -1000.0f);
    EXPECT_EQ(IsTexteInFenetre(across), 1);
    EXPECT_EQ(IsTexteInFenetre(away), 0);
}

TEST_F(TexteDrawingTest, TextsKeepTheirCodePageBytes)
{
    // "Plan" in Cyrillic, code page 1251, in a plan drawn in Russian.
    const char russian[] = "\xCF\xEB\xE0\xED";
    // Language 4 draws screen text with the Russian character set and language 1 with the default
    // set. The bytes stay the same in both.
    gPlanSettings.drawingLanguage = 4;
    const int32_t t = Add(russian, 100, 100, 0);
    DrawTexte(t);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, russian);  // the DXF TEXT carries the bytes as they are
    gSortieMode = kSortieEcran;
    device.Clear();
    DrawTexte(t);
    auto screen = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].text, russian);
    EXPECT_EQ(screen[0].font.charSet, plat::kGdiRussianCharSet);
    gPlanSettings.drawingLanguage = 1;
    device.Clear();
    DrawTexte(t);
    screen = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].font.charSet, plat::kGdiDefaultCharSet);
}

TEST_F(TexteDrawingTest, TurnRules)
{
    struct Angle {
        float degrees;
        bool turned;
    };
    // Turning subtracts pi. As the table checks: 91, 180, 269, -89 and -269 turn; 0, 90, -88, -271
    // and 450 do not.
    for (const Angle& a :
         {Angle{0, false}, Angle{90, false}, Angle{-88, false}, Angle{-89, true}, Angle{91, true},
          Angle{180, true}, Angle{269, true}, Angle{-269, true}, Angle{-271, false}, Angle{450, false}}) {
        SCOPED_TRACE(a.degrees);
        float r = a.degrees * 3.1415927f / 180.0f;
        const float before = r;
        TurnAngle(r);
        EXPECT_NEAR(r, a.turned ? before - 3.1415927f : before, 1e-5f);
    }
    // A label upside down moves to the far corner of its box.
    float x, y, angle;
    // Upside down at pi, the 800-wide, 100-high label moves from (100, 200) to (-700, 100) and
    // lies at angle 0. At pi/2 nothing changes.
    TurnLabel(2.0f, 800.0f, 100.0f, 200.0f, 3.1415927f, x, y, angle);
    EXPECT_NEAR(x, 100.0f - 800.0f, 0.01f);
    EXPECT_NEAR(y, 200.0f - 100.0f, 0.01f);
    EXPECT_NEAR(angle, 0.0f, 1e-5f);
    TurnLabel(2.0f, 800.0f, 100.0f, 200.0f, 1.5707964f, x, y, angle);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(angle, 1.5707964f);
    TurnLabel(2.0f, 800.0f, 100.0f, 200.0f, -1.5707964f, x, y, angle);
    // At -pi/2 the angle has pi taken away, giving -3pi/2.
    EXPECT_NEAR(angle, -1.5707964f - 3.1415927f, 1e-5f);

    // Only the first n characters are checked, so "12a" with n 2 counts as numeric, and n 0
    // returns 0.
    EXPECT_EQ(IsChaineNonNumerique(" +12.5 ", 7), 0);
    EXPECT_EQ(IsChaineNonNumerique("12a", 3), 1);
    EXPECT_EQ(IsChaineNonNumerique("12a", 2), 0);
    EXPECT_EQ(IsChaineNonNumerique("x", 0), 0);
}

// Holds the last pick number the highlight hook received.
int32_t gHighlighted = 0;

TEST_F(TexteDrawingTest, HighlightGoesThroughThePickNumber)
{
    ModelDrawingHooks hooks;
    hooks.highlightObjet = [](int32_t pick) { gHighlighted = pick; };
    const fixtures::ScopedSeam<SetModelDrawingHooks> seam(hooks);
    // Text 0 leaves gHighlighted at 0. Text 7 reaches the hook as the text base plus 7.
    HighlightTexte(0);
    EXPECT_EQ(gHighlighted, 0);
    HighlightTexte(7);
    EXPECT_EQ(gHighlighted, gPickNumberBases.texte + 7);
}

}  // namespace
}  // namespace korvane
