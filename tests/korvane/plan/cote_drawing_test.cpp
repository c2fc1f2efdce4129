// Dimension drawing through the recording device, in DXF output so that every
// line, arc and text comes out in plan units: a table per dimension kind (end
// marks, text placement, units and second units), the window test, the
// associative forms and the contours.
#include "korvane/plan/cote_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "fixtures/plan_builder.h"
#include "fixtures/symbole_builder.h"
#include "korvane/base/cote_store.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/stored_drawings.h"
#include "korvane/plan/symbole_file.h"
#include "support/test_support.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// Single-precision pi, used to place angle points in degrees and to check atan2 results.
constexpr float kPi = 3.14159265f;

// Everything a test sets on a dimension before storing it: the kind, the points P1 to P4, style,
// value, decimals, symbol and the four texts. The defaults give a linear dimension whose value of
// 1 draws the measured length.
struct CoteSpec {
    int32_t kind = 1;
    std::array<float, 4> x{}, y{};
    int32_t style = 0;
    float value = 1.0f;
    int32_t decimals = 0;
    int32_t symbol = 0;
    std::string text1, text2, text3, text4;
};

class CoteDrawingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        // The window spans 200000 units and the sheet is just as wide, so the zoom is 1, well
        // under the threshold of five that turns the window test on.
        gPlanSettings.scaleFactor = 0.001f;  // 1:100: a paper centimetre is 1000 plan units
        SetUnit("MM");
        gCoteBlock.textHeight = 2.5f;
        gCoteBlock.associative = 0;
        gCoteBlock.extensionLines = 0;
        // Zero trimming is on, so decimals that end in zeros are cut, as in 1.2 for 1200 in
        // metres.
        gCoteBlock.zeroTrim = 1;
        gCoteBlock.precision = 0;
        gCoteBlock.secondUnit[0] = gCoteBlock.secondUnit[1] = ' ';
        // A window far wider than the sheet: no window test unless a test zooms in.
        SetFenetre(1, -100000.0f, 100000.0f, -75000.0f, 75000.0f);
        gPlanFlags.sheetWidth = 200000.0f;
        // In DXF output every line, arc and text is recorded in plan units, which is how the
        // expected coordinates below are written.
        gSortieMode = kSortieDxf;
    }
    // Only the two characters of the unit field are written; nothing after them is touched.
    static void SetUnit(const char* unit)
    {
        gPlanSettings.unit[0] = unit[0], gPlanSettings.unit[1] = unit[1];
    }
    // The field is first filled with blanks, 10 bytes for short texts and 64 for longer ones, and
    // the text is copied without a terminator; the length field marks where the text ends.
    static void SetText(char* field, int32_t& length, const std::string& text)
    {
        std::memset(field, ' ', text.size() > 10 ? 64 : 10);
        std::memcpy(field, text.data(), text.size());
        length = static_cast<int32_t>(text.size());
    }
    // Creates a dimension through the fixture, loads it into gCoteBlock.current, overwrites all
    // four points and the other fields, and stores it back. GetCote must come before the edits and
    // PutCote after, because the current record is shared global state. Returns the dimension's
    // index for DrawCote.
    static int32_t Add(const CoteSpec& s)
    {
        const int32_t d = fixtures::AddTestCote(s.kind, s.x[0], s.y[0], s.x[1], s.y[1]);
        GetCote(d);
        CoteRecord& c = gCoteBlock.current;
        for (int k = 0; k < 4; ++k) c.x[k] = s.x[k], c.y[k] = s.y[k];
        c.style = s.style, c.value = s.value, c.decimals = s.decimals, c.symbol = s.symbol;
        SetText(c.text1, c.text1Length, s.text1);
        SetText(c.text2, c.text2Length, s.text2);
        SetText(c.text3, c.text3Length, s.text3);
        SetText(c.text4, c.text4Length, s.text4);
        PutCote(d);
        return d;
    }
    // Only DXF text primitives recorded since the last device.Clear count.
    std::vector<DrawnPrimitive> Texts() const { return device.OfKind(DrawnPrimitive::DxfText); }
    std::vector<std::string> Strings() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts()) out.push_back(t.text);
        return out;
    }
    size_t Lines() const { return device.OfKind(DrawnPrimitive::DxfLine).size(); }
    // Reads a dimension back after drawing, to see what drawing wrote into it: status, moved
    // points, text offsets and sizes.
    static CoteRecord Stored(int32_t d)
    {
        GetCote(d);
        return gCoteBlock.current;
    }
};

// P3 and P4 are left at the origin, so the dimension line lies along y = 0 for the horizontal
// cases that follow.
CoteSpec Linear(float x1, float y1, float x2, float y2, int32_t style = 0)
{
    CoteSpec s;
    s.kind = 1;
    s.x = {x1, x2, 0, 0}, s.y = {y1, y2, 0, 0};
    s.style = style;
    return s;
}

TEST_F(CoteDrawingTest, LinearDimensionTexts)
{
    struct Case {
        const char* name;
        const char* unit;
        CoteSpec spec;
        std::vector<std::string> texts;
    };
    // Copies a base spec and applies one change to it, so each case reads as a plain dimension
    // plus its difference.
    auto with = [](CoteSpec s, auto change) {
        change(s);
        return s;
    };
    // A negative value is a fixed value written as its magnitude, and 0 writes no text. Decimals
    // of -1 take the unit's default: 3 in metres, so 12 mm writes 0.012 while 8 mm writes nothing.
    // In inches, 1000 mm is 39.37 inches, which is 3 feet and 3 3/8 inches.
    const std::vector<Case> cases = {
        {"measured", "MM", Linear(0, 0, 1234, 0), {"1234"}},
        {"fixed value", "MM", with(Linear(0, 0, 500, 0), [](CoteSpec& s) { s.value = -1500; }), {"1500"}},
        {"no value", "MM", with(Linear(0, 0, 500, 0), [](CoteSpec& s) { s.value = 0; }), {}},
        {"metres, too short", "ME", Linear(0, 0, 8, 0), {}},
        {"metres", "ME", with(Linear(0, 0, 12, 0), [](CoteSpec& s) { s.decimals = -1; }), {"0.012"}},
        {"metres trimmed", "ME", with(Linear(0, 0, 1200, 0), [](CoteSpec& s) { s.decimals = -1; }), {"1.2"}},
        {"metres default",
         "ME",
         with(Linear(0, 0, 1234, 0), [](CoteSpec& s) { s.decimals = -1; }),
         {"1.234"}},
        // 9.94 rounds to 10: two digits wide, so a blank before 9.9.
        {"centimetres", "CM", with(Linear(0, 0, 99.4f, 0), [](CoteSpec& s) { s.decimals = -1; }), {" 9.9"}},
        {"diameter",
         "MM",
         with(Linear(0, 0, 1234, 0), [](CoteSpec& s) { s.symbol = 1; }),
         {"\xD8"
          "1234"}},
        {"diameter after text 1",
         "MM",
         with(Linear(0, 0, 1234, 0),
              [](CoteSpec& s) {
                  // Text 1 comes first, then the symbol, then the value.
                  s.symbol = 1;
                  s.text1 = "2 HA";
              }),
         {"2 HA \xD8"
          "1234"}},
        {"prefix", "MM", with(Linear(0, 0, 1234, 0), [](CoteSpec& s) { s.text1 = "L="; }), {"L= 1234"}},
        {"suffix and trailing text",
         "MM",
         with(Linear(0, 0, 1234, 0),
              [](CoteSpec& s) {
                  s.text4 = "ml";
                  s.text2 = "env.";
              }),
         {"1234 ml env."}},
        {"trailing text alone",
         "MM",
         with(Linear(0, 0, 1234, 0), [](CoteSpec& s) { s.text2 = "env."; }),
         {"1234 env."}},
        {"upper text",
         "MM",
         with(Linear(0, 0, 1234, 0), [](CoteSpec& s) { s.text3 = "HSP"; }),
         {"1234", "HSP"}},
        {"feet and inches", "IN", Linear(0, 0, 1000, 0), {"3'-3 3/8\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUnit(c.unit);
        device.Clear();
        // Each case clears the device, so only that case's texts are compared, in the order they
        // were drawn.
        DrawCote(Add(c.spec));
        EXPECT_EQ(Strings(), c.texts);
    }
}

TEST_F(CoteDrawingTest, LinearPlacementByTensDigitAndEndMarksByUnits)
{
    const float H = 250.0f;  // 2.5 mm at 1:100
    struct Case {
        int32_t style;
        size_t lines;  // dimension line pieces and end marks
        float dy;      // text baseline above the line
        int side;      // -1 text before P1, 0 centred, 1 beyond P2
    };
    // The tens digit of the style places the text and the units digit picks the end marks. In
    // style 13, for example, the 1 puts the text before P1 and the 3 draws no marks. Offsets are
    // in plan units: 25 is a tenth of H, and 2H - 50 is 450.
    const Case cases[] = {
        {0, 1 + 2 * 4, 25.0f, 0},         // arrowheads: a stroke and three sides each
        {1, 1 + 2 * (1 + 17), 25.0f, 0},  // strokes and circles of 16 sides, closed
        {2, 1 + 2 * 2, 25.0f, 0},         // strokes and oblique strokes
        {13, 1, 25.0f, -1},               // no marks, text before P1
        {23, 1, 25.0f, 1},                // beyond P2
        {33, 1, 2 * H - 50.0f, 0},        // raised
        {43, 1, -2 * H + 50.0f, 0},       // below
        {53, 2, 25.0f, 0},                // line broken round the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        device.Clear();
        // The line is 4000 long, so a centred text is centred on x = 2000.
        const int32_t d = Add(Linear(0, 0, 4000, 0, c.style));
        DrawCote(d);
        EXPECT_EQ(Lines(), c.lines);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        const CoteRecord r = Stored(d);
        EXPECT_NEAR(texts[0].y1, c.dy, 0.5f);
        EXPECT_EQ(texts[0].rotation, 0);
        const float W = r.mainWidth;
        EXPECT_GT(W, 0.0f);
        // A centred text starts half its width left of 2000. A text before P1 ends 100 short of
        // it, which is 1 mm on paper at 1:100, and a text beyond P2 starts 100 past it, at 4100.
        const float expectedX = c.side < 0 ? -W - 100.0f : c.side > 0 ? 4100.0f : 2000.0f - W / 2.0f;
        EXPECT_NEAR(texts[0].x1, expectedX, 0.5f);
        // Where the text went is written back, relative to P1.
        EXPECT_NEAR(r.mainOffsetX, texts[0].x1, 0.01f);
        EXPECT_NEAR(r.mainOffsetY, texts[0].y1, 0.01f);
        // The stored text height is the 2.5 mm height in plan units.
        EXPECT_NEAR(r.mainHeight, H, 0.01f);
    }
}

TEST_F(CoteDrawingTest, DirectionOfTheLineDoesNotTurnTheText)
{
    // Drawn from right to left the picture is the same; a vertical drawn downward
    // has its text on the left reading upward, like one drawn upward.
    DrawCote(Add(Linear(0, 0, 1234, 0)));
    DrawCote(Add(Linear(1234, 0, 0, 0)));
    DrawCote(Add(Linear(0, 0, 0, 1000)));
    DrawCote(Add(Linear(0, 1000, 0, 0)));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    // The line drawn right to left puts its text exactly where the left-to-right one does.
    EXPECT_NEAR(texts[0].x1, texts[1].x1, 0.01f);
    EXPECT_NEAR(texts[0].y1, texts[1].y1, 0.01f);
    EXPECT_EQ(texts[1].rotation, 0);
    EXPECT_EQ(texts[2].rotation, 90);
    // A rotation of -270 or 450 both describe the same upright reading. Adding 720 and taking the
    // remainder by 360 brings either one to 90.
    EXPECT_EQ((texts[3].rotation + 720) % 360, 90);
    // The downward vertical keeps its text left of the line at x = 0, in the same place as the
    // upward one.
    EXPECT_LT(texts[3].x1, 0.0f);
    EXPECT_NEAR(texts[2].x1, texts[3].x1, 0.01f);
}

TEST_F(CoteDrawingTest, SecondUnitBelowTheLine)
{
    // A second unit of CM adds a second text below the line. 1234 mm is 123.4 cm, written with the
    // one decimal that CM takes by default.
    gCoteBlock.secondUnit[0] = 'C', gCoteBlock.secondUnit[1] = 'M';
    CoteSpec s = Linear(0, 0, 1234, 0);
    s.decimals = -1;
    const int32_t d = Add(s);
    DrawCote(d);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1234");
    EXPECT_EQ(texts[1].text, "123.4");
    EXPECT_GT(texts[0].y1, 0.0f);
    // Minus 2H plus 50 is -450, the same offset as the "below" placement in the style table.
    EXPECT_NEAR(texts[1].y1, -2 * 250.0f + 50.0f, 0.5f);
    const CoteRecord r = Stored(d);
    EXPECT_NEAR(r.secondOffsetY, texts[1].y1, 0.01f);
    EXPECT_NEAR(r.secondHeight, 250.0f, 0.01f);

    device.Clear();
    // With the second unit I8, the second text writes the same 1000 mm in feet and inches, as the
    // IN unit does.
    gCoteBlock.secondUnit[0] = 'I', gCoteBlock.secondUnit[1] = '8';
    DrawCote(Add(Linear(0, 0, 1000, 0)));
    EXPECT_EQ(Strings(), (std::vector<std::string>{"1000", "3'-3 3/8\""}));
}

TEST_F(CoteDrawingTest, EmphasisRaisesTheHeightOnlyInThePlainForm)
{
    const int32_t e1 = fixtures::AddTestElem("MUR ", {{0, 0}, {3000, 0}});
    CoteSpec s = Linear(0, 0, 3000, 0);
    const int32_t d = Add(s);
    GetCote(d);
    // Emphasis and the attachments are set on the stored record. The dimension is drawn once in
    // the plain form and once in the associative form.
    gCoteBlock.current.emphasis = 1;
    gCoteBlock.current.attach1Elem = gCoteBlock.current.attach2Elem = e1;
    gCoteBlock.current.attach1Vertex = 1, gCoteBlock.current.attach2Vertex = 2;
    PutCote(d);
    DrawCote(d);
    gCoteBlock.associative = 1;
    DrawCote(d);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // 375 is 1.5 times the 250 base height, and only the plain draw gets it.
    EXPECT_NEAR(texts[0].height, 375.0f, 0.01f);
    EXPECT_NEAR(texts[1].height, 250.0f, 0.01f);
}

TEST_F(CoteDrawingTest, AssociativeDimensionsFollowTheirVerticesOrAreErased)
{
    gCoteBlock.associative = 1;
    gCoteBlock.extensionLines = 1;
    // Vertices 1 and 2 lie at (100, 50) and (2100, 80). Vertex 3 exists so that vertex 4 can be
    // out of range below.
    const int32_t e = fixtures::AddTestElem("MUR ", {{100, 50}, {2100, 80}, {2100, 600}});
    CoteSpec s = Linear(0, 0, 10, 0);
    s.y[2] = -1000;  // the line through P3
    const int32_t d = Add(s);
    GetCote(d);
    CoteRecord& c = gCoteBlock.current;
    // The dimension is attached to vertices 1 and 2 of the same element. Its own P1 and P2 at 0
    // and 10 are replaced when it is drawn.
    c.attach1Elem = c.attach2Elem = e;
    c.attach1Vertex = 1, c.attach2Vertex = 2;
    PutCote(d);
    DrawCote(d);
    CoteRecord r = Stored(d);
    // Status 1 marks the dimension kept. P1 and P2 took the vertices' X and the Y of the line
    // through P3, and the measured value is 2100 - 100 = 2000.
    EXPECT_EQ(r.status, 1);
    EXPECT_FLOAT_EQ(r.x[0], 100.0f);
    EXPECT_FLOAT_EQ(r.x[1], 2100.0f);
    EXPECT_FLOAT_EQ(r.y[0], -1000.0f);
    EXPECT_EQ(Strings(), std::vector<std::string>{"2000"});
    // Two extension lines stop 3 mm on paper (300) short of the vertices.
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    bool found = false;
    for (const auto& l : lines)
        if (l.x1 == 100.0f && l.y1 == -1000.0f && std::fabs(l.y2 - (50.0f - 300.0f)) < 0.5f) found = true;
    EXPECT_TRUE(found);

    struct Broken {
        const char* name;
        int32_t elem1, vertex1, elem2, vertex2;
    };
    // The invalid attachments are element 0, element 7 when the table holds one element, vertex 4
    // of a three-vertex element, and a negative element.
    const Broken broken[] = {
        {"no second element", e, 1, 0, 2},
        {"element past the table", e, 1, 7, 2},
        {"vertex past the element", e, 1, e, 4},
        {"negative element", -3, 1, e, 2},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        device.Clear();
        const int32_t n = Add(s);
        GetCote(n);
        gCoteBlock.current.attach1Elem = b.elem1, gCoteBlock.current.attach1Vertex = b.vertex1;
        gCoteBlock.current.attach2Elem = b.elem2, gCoteBlock.current.attach2Vertex = b.vertex2;
        PutCote(n);
        DrawCote(n);
        // Status 0 marks the dimension erased. A second draw still draws nothing, so the erasure
        // lasts beyond the first draw.
        EXPECT_EQ(Stored(n).status, 0);
        EXPECT_EQ(Lines(), 0u);
        DrawCote(n);
        EXPECT_EQ(Lines(), 0u);
    }

    // An erased element erases its dimensions.
    device.Clear();
    // Clearing the element's status in the table erases a dimension that drew correctly before.
    gElemTable.status[e] = 0;
    DrawCote(d);
    EXPECT_EQ(Stored(d).status, 0);
    EXPECT_EQ(Lines(), 0u);
}

TEST_F(CoteDrawingTest, StatusViewAndOtherKinds)
{
    const int32_t hidden = Add(Linear(0, 0, 1000, 0));
    GetCote(hidden);
    // A status of 101 is enough to keep the dimension off the drawing, as are index 0, a negative
    // index and one past the count.
    gCoteBlock.current.status = 101;
    PutCote(hidden);
    DrawCote(hidden);
    DrawCote(0);
    DrawCote(-4);
    DrawCote(gCoteBlock.count + 3);
    EXPECT_EQ(Lines(), 0u);
    // Kinds outside 1 to 11 draw as linear dimensions.
    for (int32_t kind : {0, 12, -5}) {
        SCOPED_TRACE(kind);
        device.Clear();
        CoteSpec s = Linear(0, 0, 1000, 0);
        s.kind = kind;
        DrawCote(Add(s));
        EXPECT_EQ(Strings(), std::vector<std::string>{"1000"});
    }
}

TEST_F(CoteDrawingTest, WindowTestFromAZoomAboveFive)
{
    // The sheet 1000 wide; a window of 200 is a zoom of 5, one of 199 just above.
    gPlanFlags.sheetWidth = 1000.0f;
    const int32_t outside = Add(Linear(5000, 5000, 6000, 5000));
    // The zoom is 1000 / 200 = 5, which is not above five. No window test runs, and the dimension
    // far outside the window is still drawn.
    SetFenetre(1, 0.0f, 200.0f, 0.0f, 150.0f);
    DrawCote(outside);
    EXPECT_GT(Lines(), 0u);
    device.Clear();
    // The zoom is 1000 / 199, about 5.03, which is above five. The window test now runs and drops
    // the dimension at x 5000 to 6000.
    SetFenetre(1, 0.0f, 199.0f, 0.0f, 149.25f);
    DrawCote(outside);
    EXPECT_EQ(Lines(), 0u);
    // A long dimension across the window: none of its contour points lies in
    // the window, but it crosses it and is drawn.
    const int32_t across = Add(Linear(-10000, 75, 10000, 75));
    DrawCote(across);
    EXPECT_GT(Lines(), 0u);
    int32_t inside = -1;
    // The result comes back through the out parameter, 1 inside and 0 outside, and matches whether
    // DrawCote drew anything.
    IsCoteInFenetre(across, inside);
    EXPECT_EQ(inside, 1);
    IsCoteInFenetre(outside, inside);
    EXPECT_EQ(inside, 0);
}

TEST_F(CoteDrawingTest, RunningDimensionTexts)
{
    struct Case {
        const char* name;
        int32_t kind, style;
        float x2, y2, x4, y4;
        float tx, ty;
        int32_t rotation;
    };
    // Kind 8 measures along X and writes its text turned 90 degrees at x 2700, which is P2 plus
    // 200. With P4 below the line the text sits at y 200, and above the line at -800. A tens digit
    // of 1 sends it back to 200, and 7 acts as 0. Kind 9 is the vertical form: its text is not
    // turned and stands level with P2.
    const Case cases[] = {
        {"P4 below", 8, 0, 2500, 0, 0, -500, 2700, 200, 90},
        {"P4 above", 8, 0, 2500, 0, 0, 500, 2700, -800, 90},
        {"tens 1, P4 above", 8, 10, 2500, 0, 0, 500, 2700, 200, 90},
        {"tens 7 as 0", 8, 70, 2500, 0, 0, 500, 2700, -800, 90},
        {"vertical", 9, 0, 0, 1200, 0, 0, -800, 1200, 0},
        {"vertical, P4 left", 9, 0, 0, 1200, -10, 0, 200, 1200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Clear();
        CoteSpec s;
        s.kind = c.kind;
        s.style = c.style;
        s.x = {0, c.x2, 0, c.x4}, s.y = {0, c.y2, 0, c.y4};
        const int32_t d = Add(s);
        DrawCote(d);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.kind == 8 ? "2500" : "1200");
        EXPECT_NEAR(texts[0].x1, c.tx, 0.5f);
        EXPECT_NEAR(texts[0].y1, c.ty, 0.5f);
        EXPECT_EQ(texts[0].rotation, c.rotation);
        const CoteRecord r = Stored(d);
        // Running dimensions write no text width and no text angle back into the record.
        EXPECT_EQ(r.mainWidth, 0.0f);
        EXPECT_EQ(r.textAngle, 0.0f);
    }
    // Origin mark: a closed circle of 16 sides and two strokes; the line; a filled arrowhead.
    EXPECT_EQ(Lines(), 17u + 2u + 1u + 1u + 3u + 4u);
}

TEST_F(CoteDrawingTest, RunningDimensionsWithoutText)
{
    CoteSpec s;
    s.kind = 8;
    s.x = {0, 2500, 0, 0};
    // A value of 0 writes no text, but the dimension's lines are still drawn.
    s.value = 0;
    DrawCote(Add(s));
    EXPECT_TRUE(Texts().empty());
    EXPECT_GT(Lines(), 0u);

    device.Clear();
    // In metres, a run of 150 writes no text, like the short metric linear dimension.
    SetUnit("ME");
    s.value = 1;
    s.x = {0, 150, 0, 0};
    DrawCote(Add(s));
    EXPECT_TRUE(Texts().empty());

    // Equal whole points draw nothing and clear the text fields.
    device.Clear();
    // Cut to whole numbers, both points are (10, 5).
    s.x = {10.2f, 10.9f, 0, 0}, s.y = {5.7f, 5.1f, 0, 0};
    const int32_t d = Add(s);
    GetCote(d);
    // mainWidth is set to 7 first, so the test can see drawing put it back to 0.
    gCoteBlock.current.mainWidth = 7.0f;
    PutCote(d);
    DrawCote(d);
    EXPECT_EQ(Lines(), 0u);
    EXPECT_EQ(Stored(d).mainWidth, 0.0f);
}

// An angle dimension of kind 4 with its vertex P1 at the origin and arms through P2 and P3. P4
// sets the arc radius and which of the two openings is measured. Decimals of -1 take the default.
CoteSpec Angle(float x2, float y2, float x3, float y3, float x4, float y4)
{
    CoteSpec s;
    s.kind = 4;
    s.x = {0, x2, x3, x4}, s.y = {0, y2, y3, y4};
    s.decimals = -1;
    return s;
}

TEST_F(CoteDrawingTest, AngleDimensions)
{
    struct Case {
        const char* name;
        CoteSpec spec;
        float start, end;  // degrees of the DXF arc
        std::string text;
    };
    auto styled = [](CoteSpec s, int32_t style, int32_t decimals) {
        s.style = style, s.decimals = decimals;
        return s;
    };
    // P3 lies 1000 from the origin at 30.5 degrees, which is 30 degrees and 30 minutes in the
    // degree-and-minute style.
    const float c30 = 1000.0f * std::cos(30.5f * kPi / 180.0f),
                s30 = 1000.0f * std::sin(30.5f * kPi / 180.0f);
    // By default an angle has two decimals and a width of three digits before the point, so 90
    // gets a leading blank. A request for four decimals writes three. P4 at (-500, -500) picks the
    // opening from 90 to 360, which is 270 degrees.
    const std::vector<Case> cases = {
        {"quarter", Angle(1000, 0, 0, 1000, 500, 500), 0, 90, " 90.00\xB0"},
        {"the other opening", Angle(1000, 0, 0, 1000, -500, -500), 90, 360, "270.00\xB0"},
        {"degrees and minutes", styled(Angle(1000, 0, c30, s30, 800, 200), 1, 0), 0, 30.5f,
         " 30\xB0"
         "30"},
        {"whole degrees", styled(Angle(1000, 0, 1000, 1000, 800, 200), 1, 0), 0, 45, " 45\xB0"},
        {"no decimals", styled(Angle(1000, 0, 0, 1000, 500, 500), 0, 0), 0, 90, " 90\xB0"},
        {"one decimal", styled(Angle(1000, 0, 0, 1000, 500, 500), 0, 1), 0, 90, " 90.0\xB0"},
        {"four decimals as three", styled(Angle(1000, 0, 0, 1000, 500, 500), 0, 4), 0, 90, " 90.000\xB0"},
        {"a straight angle", Angle(1000, 0, -1000, 0, 0, 500), 0, 180, "180.00\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Clear();
        const int32_t d = Add(c.spec);
        DrawCote(d);
        const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
        ASSERT_EQ(arcs.size(), 1u);
        // The DXF arc's height field holds its radius, which must equal the distance from the
        // origin to P4.
        EXPECT_NEAR(arcs[0].height, GetDistance(0, 0, c.spec.x[3], c.spec.y[3]), 0.1f);
        EXPECT_NEAR(arcs[0].startDegrees, c.start, 0.05f);
        EXPECT_NEAR(arcs[0].endDegrees, c.end, 0.05f);
        EXPECT_EQ(Strings(), std::vector<std::string>{c.text});
        const CoteRecord r = Stored(d);
        EXPECT_GT(r.mainWidth, 0.0f);
        // Angles write no second-unit text, so the second width stays 0.
        EXPECT_EQ(r.secondWidth, 0.0f);
    }
}

TEST_F(CoteDrawingTest, AngleTextReadsFromBelowOrTheRight)
{
    // The opening faces down: the text turns over to read left to right.
    const int32_t d = Add(Angle(1000, -1000, -1000, -1000, 0, -800));
    DrawCote(d);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    const CoteRecord r = Stored(d);
    EXPECT_GT(std::cos(r.textAngle), 0.99f);
}

TEST_F(CoteDrawingTest, DegenerateArcsAndAnglesDrawNothing)
{
    struct Case {
        const char* name;
        CoteSpec spec;
    };
    CoteSpec arc;
    arc.kind = 6;
    arc.x = {0, 500, 1000, 0}, arc.y = {0, 500, 1000, 0};
    CoteSpec arcSame = arc;
    arcSame.x = {0, 0, 1000, 0}, arcSame.y = {0, 0, 1000, 0};
    const Case cases[] = {
        {"angle, arms in one direction", Angle(1000, 0, 2000, 0, 0, 500)},
        {"angle, all in one direction", Angle(1000, 0, 2000, 0, 3000, 0)},
        {"angle, an arm of no length", Angle(0, 0, 0, 1000, 500, 500)},
        {"angle, no radius", Angle(1000, 0, 0, 1000, 0, 0)},
        {"arc through three points on a line", arc},
        {"arc with two points together", arcSame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Clear();
        const int32_t d = Add(c.spec);
        DrawCote(d);
        // Either nothing reached the device at all, or none of it was a line, a text or an arc.
        EXPECT_TRUE(device.log.empty() ||
                    (Lines() == 0 && Texts().empty() && device.OfKind(DrawnPrimitive::DxfArc).empty()));
        int32_t n = -1;
        float x[kCoteContourPoints], y[kCoteContourPoints];
        // The contour of a degenerate dimension is empty as well.
        GetCoteContour(d, n, x, y);
        EXPECT_EQ(n, 0);
    }
}

TEST_F(CoteDrawingTest, ArcLengthDimensions)
{
    struct Case {
        const char* name;
        std::array<float, 4> x, y;
        int32_t symbol;
        float start, end;
        std::string text;
    };
    // The centre is the origin and the dimension arc passes through P4, at radius 1500. A half
    // circle of radius 1000 measures pi × 1000, about 3142. Three quarters measure 1.5 × pi ×
    // 1000, about 4712. Symbol -1 appends R and the radius.
    const Case cases[] = {
        {"half circle", {1000, 0, -1000, 0}, {0, 1000, 0, 1500}, 0, 0, 180, "3142"},
        {"radius appended", {1000, 0, -1000, 0}, {0, 1000, 0, 1500}, -1, 0, 180, "3142 R1000"},
        {"through P2 below", {1000, 707.1f, 0, 0}, {0, -707.1f, 1000, 1500}, 0, 90, 360, "4712"},
        {"three quarters from pi", {0, 1000, -1000, 0}, {1000, 0, 0, 1500}, 0, 180, 450, "4712"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Clear();
        CoteSpec s;
        s.kind = 6;
        s.x = c.x, s.y = c.y;
        s.symbol = c.symbol;
        DrawCote(Add(s));
        const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_NEAR(arcs[0].x1, 0.0f, 0.5f);
        EXPECT_NEAR(arcs[0].y1, 0.0f, 0.5f);
        EXPECT_NEAR(arcs[0].height, 1500.0f, 0.5f);
        // Start angles are reduced modulo 360, since a sweep may be reported from a negative start
        // or from one past 360.
        EXPECT_NEAR(std::fmod(arcs[0].startDegrees + 360.0f, 360.0f), std::fmod(c.start, 360.0f), 0.1f);
        // The sweep is compared as end minus start, which covers sweeps past 360 such as 180 to
        // 450.
        EXPECT_NEAR(arcs[0].endDegrees - arcs[0].startDegrees, c.end - c.start, 0.1f);
        EXPECT_EQ(Strings(), std::vector<std::string>{c.text});
    }
}

TEST_F(CoteDrawingTest, RadiusDimensions)
{
    // The leader starts inside the circle, far from it: cut to 40 mm on paper,
    // the arrowhead on the circle pointing outward, the text at the leader's start.
    CoteSpec s;
    s.kind = 7;
    // The circle's radius is the 10000 to P3. The leader begins at P2, 10 from the centre, and is
    // cut to 40 mm on paper, which is 4000 plan units, so the text starts at 10000 - 4000 = 6000.
    s.x = {0, 10, 10000, 0}, s.y = {0, 0, 0, 0};
    const int32_t d = Add(s);
    DrawCote(d);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "R 10000");
    EXPECT_NEAR(texts[0].x1, 10000.0f - 4000.0f, 0.5f);
    EXPECT_NEAR(texts[0].y1, 0.0f, 0.5f);
    EXPECT_EQ(texts[0].rotation, 0);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.back().x2, 6000.0f, 0.5f);  // the shaft back to the leader's start

    device.Clear();
    SetUnit("CM");
    // In centimetres with default decimals, a radius of 1234 mm writes R 123.4.
    s.x = {0, 2000, 1234, 0};
    s.decimals = -1;
    DrawCote(Add(s));
    EXPECT_EQ(Strings(), std::vector<std::string>{"R 123.4"});
}

TEST_F(CoteDrawingTest, Markers)
{
    CoteSpec s;
    s.kind = 11;
    s.value = 0;
    // P1 carries the marker's values, 2500 and 300, and P3 at (5000, 5000) is where the marker is
    // drawn.
    s.x = {2500, 5000, 5000, 0}, s.y = {300, 5000, 5000, 0};
    const int32_t d = Add(s);
    gPlanSettings.fontCode = 1;
    DrawCote(d);
    // Drawing writes 0.5 back into the stored value.
    EXPECT_EQ(Stored(d).value, 0.5f);
    EXPECT_EQ(Strings(), (std::vector<std::string>{"2500", "+300"}));
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfCircle).size(), 1u);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfArc).size(), 1u);
    const auto texts = Texts();
    EXPECT_GT(texts[0].y1, 5000.0f);
    EXPECT_LT(texts[1].y1, 5000.0f);
    // Drawing leaves the plan's font code as it found it.
    EXPECT_EQ(gPlanSettings.fontCode, 1);

    device.Clear();
    // A negative Y value is written with a minus sign instead of a plus.
    s.y[0] = -300;
    DrawCote(Add(s));
    EXPECT_EQ(Strings(), (std::vector<std::string>{"2500", "-300"}));
}

TEST_F(CoteDrawingTest, Contours)
{
    int32_t n = 0;
    float x[kCoteContourPoints], y[kCoteContourPoints];
    GetCoteContour(Add(Linear(0, 0, 1000, 0)), n, x, y);
    ASSERT_EQ(n, 4);
    // The contour is a rectangle 200 either side of the line, which is 2 mm on paper.
    const float ex[4] = {0, 0, 1000, 1000}, ey[4] = {-200, 200, 200, -200};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(x[k], ex[k], 0.01f);
        EXPECT_NEAR(y[k], ey[k], 0.01f);
    }
    // An angle whose P4 lies below both arms: the sector from the larger arm through 0.
    GetCoteContour(Add(Angle(1000, 1000, -1000, 1000, 0, -1000)), n, x, y);
    ASSERT_EQ(n, 10);
    EXPECT_NEAR(std::atan2(y[0], x[0]), 3.0f * kPi / 4.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(y[2], x[2]), -kPi / 2.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(x[2], y[2]), 800.0f, 0.1f);
    EXPECT_NEAR(std::hypot(x[7], y[7]), 1200.0f, 0.1f);
    // A marker: the square round P3.
    CoteSpec marker;
    marker.kind = 11;
    marker.x = {0, 0, 50, 0}, marker.y = {0, 0, 60, 0};
    GetCoteContour(Add(marker), n, x, y);
    ASSERT_EQ(n, 4);
    // The square lies 200 around P3 at (50, 60): x 50 + 200 = 250, and y 60 - 200 = -140.
    EXPECT_NEAR(x[0], 250.0f, 0.01f);
    EXPECT_NEAR(y[3], -140.0f, 0.01f);
    // Kinds above 11 have none.
    CoteSpec other = Linear(0, 0, 10, 0);
    other.kind = 12;
    GetCoteContour(Add(other), n, x, y);
    EXPECT_EQ(n, 0);
}

TEST_F(CoteDrawingTest, NumberRoutines)
{
    struct Trim {
        const char* text;
        int32_t length;
    };
    const Trim trims[] = {{"120.00", 3}, {"1.500", 3}, {"1.0000", 3}, {"25", 2}};
    // The length of each text is read, and the length kept after trimming is written back.
    for (const Trim& t : trims) {
        int32_t length = static_cast<int32_t>(std::strlen(t.text));
        TrimZerosDecimales(t.text, length, length);
        EXPECT_EQ(length, t.length) << t.text;
    }
    // With zero trimming off, the length stays at 6.
    gCoteBlock.zeroTrim = 0;
    int32_t length = 6;
    TrimZerosDecimales("120.00", 6, length);
    EXPECT_EQ(length, 6);

    // A count of -1 is replaced by the unit's default. An explicit count such as 2 is left as it
    // is.
    for (auto [unit, expected] :
         {std::pair{"MM", 0}, std::pair{"CM", 1}, std::pair{"ME", 3}, std::pair{"IN", 0}}) {
        SetUnit(unit);
        int32_t d = -1;
        GetDecimalesDefaut(d);
        EXPECT_EQ(d, expected) << unit;
        d = 2;
        GetDecimalesDefaut(d);
        EXPECT_EQ(d, 2);
    }
    // The Cote variant takes its default from the second unit, so ME gives 3.
    gCoteBlock.secondUnit[0] = 'M', gCoteBlock.secondUnit[1] = 'E';
    int32_t d = -1;
    GetDecimalesDefautCote(d);
    EXPECT_EQ(d, 3);
}

TEST_F(CoteDrawingTest, HugeAndBrokenValuesStayBounded)
{
    // A fixed value past the 32-bit range and one that is not a number.
    CoteSpec s = Linear(0, 0, 1000, 0);
    // One fixed value is far past the 32-bit range and the other is not a number. Between them,
    // the two draws write a single text of at most 48 characters.
    s.value = -3.0e30f;
    s.decimals = 2;
    DrawCote(Add(s));
    s.value = -std::nanf("");
    DrawCote(Add(s));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LE(texts[0].text.size(), 48u);
}

TEST_F(CoteDrawingTest, HighlightDrawsInColourZeroOnScreen)
{
    gSortieMode = kSortieEcran;
    CoteSpec s = Linear(100, 100, 600, 100);
    const int32_t d = Add(s);
    GetCote(d);
    // Colour 4 is stored on the dimension, and the plain screen draw writes its text in that
    // colour.
    gCoteBlock.current.colour = 4;
    PutCote(d);
    DrawCote(d);
    ASSERT_FALSE(device.OfKind(DrawnPrimitive::Text).empty());
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Text)[0].textColour, 4);
    device.Clear();
    gPlumeState.highlight = 1;
    DrawCote(d);
    // Highlight is reset before the assertions, so the global does not leak into later tests if an
    // assertion returns early.
    gPlumeState.highlight = 0;
    ASSERT_FALSE(device.OfKind(DrawnPrimitive::Text).empty());
    EXPECT_NE(device.OfKind(DrawnPrimitive::Text)[0].textColour, 4);
}

// A symbol's dimension is drawn from the symbol's own scratch slot, placed at the
// insertion point: its value in the drawing unit and its lines, on every output.
TEST_F(CoteDrawingTest, SymbolDimensionsAreDrawn)
{
    fixtures::ScratchDir dir{"symbol_cotes"};
    const std::string path = (dir / "cote.sym").string();
    // The symbol file holds one dimension, 40 symbol units long, with nothing else to draw.
    std::ofstream(path, std::ios::binary) << fixtures::SymboleHeader(2) +
                                                 fixtures::SymboleCounts(0, 0, 1, 0.0f, 0.0f, 0) +
                                                 fixtures::SymboleCote(0.0f, 40.0f, 1.0f);
    // A current scale of 100 turns 40 symbol millimetres into 4000 plan millimetres.
    gPlanSettings.currentScale = 100.0f;
    float x0 = 1000.0f, y0 = 2000.0f, k = 1.0f;
    InsertSymbole(path.c_str(), static_cast<int32_t>(path.size()), x0, y0, k);
    EXPECT_EQ(gCoteBlock.count, 0);  // drawn, not added to the plan
    // 40 symbol millimetres at 1/100 are 4000 plan millimetres.
    EXPECT_EQ(Strings(), std::vector<std::string>{"4000"});
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_FALSE(lines.empty());
    float xMin = 1e9f, xMax = -1e9f;
    for (const auto& l : lines) {
        xMin = std::min({xMin, l.x1, l.x2});
        xMax = std::max({xMax, l.x1, l.x2});
    }
    // The lines run from the insertion x of 1000 to 1000 + 4000.
    EXPECT_NEAR(xMin, 1000.0f, 1.0f);
    EXPECT_NEAR(xMax, 5000.0f, 1.0f);
    // On screen too: the value is written.
    gSortieMode = kSortieEcran;
    device.Clear();
    InsertSymbole(path.c_str(), static_cast<int32_t>(path.size()), x0, y0, k);
    const auto texts = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "4000");
    EXPECT_FALSE(device.OfKind(DrawnPrimitive::Line).empty());
}

// Dimensions of symbols and stored drawings attach to no element of the plan:
// they are drawn in their plain form, the same whatever the associative setting,
// while a plan dimension whose element is missing is still erased by it.
TEST_F(CoteDrawingTest, SymbolAndStoredDrawingDimensionsIgnoreTheAssociativeSetting)
{
    fixtures::ScratchDir dir{"symbol_cotes_associative"};
    std::string running = fixtures::SymboleCote(0.0f, 30.0f, 1.0f);
    // The first five characters of the copied record are overwritten, so the second dimension is a
    // running one, 30 units long.
    running.replace(0, 5, "    8");
    const std::string body =
        fixtures::SymboleCounts(0, 0, 2, 0.0f, 0.0f, 0) + fixtures::SymboleCote(0.0f, 40.0f, 1.0f) + running;
    const std::string symbol = (dir / "cotes.sym").string();
    std::ofstream(symbol, std::ios::binary) << fixtures::SymboleHeader(2) + body;
    gPlanSettings.currentScale = 100.0f;
    struct Drawn {
        std::vector<std::string> texts;
        size_t lines;
    };
    auto drawSymbol = [&](int32_t associative) {
        device.Clear();
        gCoteBlock.associative = associative;
        float x0 = 1000.0f, y0 = 2000.0f, k = 1.0f;
        InsertSymbole(symbol.c_str(), static_cast<int32_t>(symbol.size()), x0, y0, k);
        return Drawn{Strings(), Lines()};
    };
    auto drawStoredDrawing = [&](int32_t associative) {
        fixtures::ResetModel();  // puts the dimension settings back to the settings file's
        // The reset brings the settings file's zero trimming back, so it is set to 1 again, as in
        // the fixture.
        gCoteBlock.zeroTrim = 1;
        device.Clear();
        gCoteBlock.associative = associative;
        ReadDessinFile(symbol.c_str(), static_cast<int32_t>(symbol.size()), 1000.0f, 2000.0f, 1.0f);
        // Reading a stored drawing adds its two dimensions to the plan, while inserting a symbol
        // adds none.
        EXPECT_EQ(gCoteBlock.count, 2);
        return Drawn{Strings(), Lines()};
    };
    // A stored drawing gives its own horizontal dimension a fixed value from its
    // points (40 symbol millimetres) and draws no dimension left with a measured value.
    const struct {
        std::function<Drawn(int32_t)> draw;
        std::vector<std::string> texts;
    } cases[] = {{drawSymbol, {"4000", "3000"}}, {drawStoredDrawing, {"40"}}};
    for (const auto& c : cases) {
        // Each source is drawn with associative 0 and then 1, and the two results must have the
        // same texts and the same number of lines.
        const Drawn plain = c.draw(0), associative = c.draw(1);
        EXPECT_EQ(plain.texts, c.texts);
        EXPECT_EQ(associative.texts, plain.texts);
        EXPECT_EQ(associative.lines, plain.lines);
        EXPECT_GT(plain.lines, 0u);
    }
    // The last draw set associative to 1, and drawing did not change it.
    EXPECT_EQ(gCoteBlock.associative, 1);

    // A plan dimension attached to an element that is not there keeps the rule.
    fixtures::ResetModel();
    device.Clear();
    gCoteBlock.associative = 1;
    CoteSpec s = Linear(0, 0, 1000, 0);
    const int32_t d = Add(s);
    GetCote(d);
    // Element 7 does not exist after the reset, so the associative rule erases this dimension.
    gCoteBlock.current.attach1Elem = 7, gCoteBlock.current.attach2Elem = 7;
    PutCote(d);
    DrawCote(d);
    EXPECT_TRUE(Strings().empty());
    EXPECT_EQ(Stored(d).status, 0);
}

// Decimals read from a file pad no dimension text beyond what is drawn: each
// kind that writes a measured value, in each unit, draws at most 1,024
// characters ending in the value, and the formatters bound any width given.
TEST_F(CoteDrawingTest, DecimalsFromAFilePadNoTextBeyondWhatIsDrawn)
{
    // A huge width is held to kCoteTexteMax, and a negative width writes only the number.
    EXPECT_EQ(FormatDecimales(12.5f, 1, std::numeric_limits<int32_t>::max()).size(),
              static_cast<size_t>(kCoteTexteMax));
    EXPECT_EQ(FormatEntier(7, std::numeric_limits<int32_t>::max()).size(),
              static_cast<size_t>(kCoteTexteMax));
    EXPECT_EQ(FormatDecimales(12.5f, 1, -5), "12.5");
    EXPECT_EQ(CoteDecimalesLargeur(99999999, std::numeric_limits<int32_t>::max()), kCoteTexteMax);
    // 250 with two decimals is 250.00, six characters.
    EXPECT_EQ(CoteDecimalesLargeur(250, 2), 6);

    CoteSpec radius;
    radius.kind = 7;
    radius.x = {0, 2500, 0, 0}, radius.y = {0, 0, 0, 0};
    CoteSpec arc;
    arc.kind = 6;
    arc.x = {0, 1000, 2000, 0}, arc.y = {0, 1000, 0, 0};
    CoteSpec running = Linear(0, 0, 3000, 0);
    running.kind = 8;
    for (const char* unit : {"MM", "CM", "ME"}) {
        SetUnit(unit);
        for (CoteSpec s : {Linear(0, 0, 2500, 0), running, radius, arc}) {
            SCOPED_TRACE(std::string(unit) + " kind " + std::to_string(s.kind));
            s.decimals = 895839329;
            device.Clear();
            // A CM second unit is set for this draw only, so each kind also writes a second text
            // under the same huge decimals.
            gCoteBlock.secondUnit[0] = 'C', gCoteBlock.secondUnit[1] = 'M';
            DrawCote(Add(s));
            gCoteBlock.secondUnit[0] = gCoteBlock.secondUnit[1] = ' ';
            const auto texts = Texts();
            ASSERT_FALSE(texts.empty());
            for (const auto& t : texts) {
                EXPECT_LE(t.text.size(), static_cast<size_t>(kCoteTexteMax));
                // Every text must still contain a digit: the padding never pushes the value out of
                // the text.
                EXPECT_NE(t.text.find_first_of("0123456789"), std::string::npos) << t.text.substr(0, 40);
            }
        }
    }
}

// A plan whose dimensions carry decimals of 895,839,329 (a damaged file): read
// and drawn as the window draws it, each dimension text stays within what is drawn.
TEST_F(CoteDrawingTest, APlanWithHugeDimensionDecimalsIsDrawnBounded)
{
    fixtures::PlanDesc desc = fixtures::SamplePlan();
    desc.unit = "CM";
    desc.cotes.clear();
    // There is one dimension each of the radius, linear, running and arc kinds, and each carries
    // the huge decimals.
    for (const int32_t kind : {7, 1, 8, 6}) {
        fixtures::CoteDesc c;
        c.kind = kind;
        c.offset = 1.0f;
        c.x = {0, 2500, 5000, 0}, c.y = {0, 1000, 0, 0};
        c.precision = 895839329;
        c.view = 1;  // the view on show once the plan is read
        desc.cotes.push_back(c);
    }
    fixtures::ScratchDir dir{"huge_decimals"};
    const std::string path = (dir / "DECIMALES.KRD").string();
    fixtures::WriteFile(path, fixtures::WritePlanBinary(desc));
    fixtures::ResetModel();
    ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
    ASSERT_EQ(gCoteBlock.count, 4);
    // The window is set wide enough to hold all four dimensions, so none is dropped by the window
    // test.
    SetFenetre(1, -100000.0f, 100000.0f, -75000.0f, 75000.0f);
    device.Clear();
    DrawPlanObjets(3, 0);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    for (const auto& t : texts) EXPECT_LE(t.text.size(), static_cast<size_t>(kCoteTexteMax));
}

// The flag that keeps a stored drawing's dimensions from being drawn: they are
// still placed and stored; showing a drawing clears the flag before and after.
TEST_F(CoteDrawingTest, StoredDrawingDimensionsAreDrawnUnlessSuppressed)
{
    fixtures::ScratchDir dir{"stored_cotes_suppressed"};
    const std::string path = (dir / "cote.des").string();
    std::ofstream(path, std::ios::binary) << fixtures::SymboleHeader(2) +
                                                 fixtures::SymboleCounts(0, 0, 1, 0.0f, 0.0f, 0) +
                                                 fixtures::SymboleCote(0.0f, 40.0f, 1.0f);
    const int32_t n = static_cast<int32_t>(path.size());
    gPlanSettings.currentScale = 100.0f;
    // With the flag set, reading the stored drawing places and stores its dimension but writes no
    // text.
    gCotesDessinSupprimees = 1;
    ReadDessinFile(path.c_str(), n, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(gCoteBlock.count, 1);
    EXPECT_TRUE(Strings().empty());
    // Inserting the drawing clears the flag, so the value 40 is drawn, and the dimension count
    // stays at 1.
    InsertDessin(path.c_str(), n, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Strings(), std::vector<std::string>{"40"});
    EXPECT_EQ(gCotesDessinSupprimees, 0);
    EXPECT_EQ(gCoteBlock.count, 1);
}

}  // namespace
}  // namespace korvane
