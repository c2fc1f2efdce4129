// Element hatch patterns: directions and spacings of the line sets by code,
// bands, dot grids and motifs, the pen under the phased display, a pixel probe
// of a hatched wall and the DXF of a hatched wall read back and audited.
#include "korvane/plan/elem_hatching.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/model_builders.h"
#include "fixtures/motif_builder.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/plan/plan_drawing.h"
#include "support/test_support.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

constexpr float kPi = 3.1415927f;

struct LineFamily {
    float degrees;  // direction, in [0, 180)
    float spacing;  // the smallest distance between two of its lines
};

class ElemHatchingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        // SetScale(50) makes the scale factor 0.1 / 50 = 0.002, the factor that the spacings in
        // the first test are measured against.
        SetScale(50);
        gSortieMode = kSortieDxf;
    }
    // Both globals are set together so the factor stays 0.1 / scale; for example, scale 150 gives
    // about 0.000667.
    static void SetScale(float scale)
    {
        gPlanSettings.currentScale = scale;
        gPlanSettings.scaleFactor = 0.1f / scale;
    }
    // The DXF lines of code over a square of 20,000 units, grouped by direction.
    std::vector<LineFamily> Families(int32_t code, float alpha = 0.0f)
    {
        // Clearing first means only the lines of this one call are grouped.
        device.Clear();
        // The square is closed: its fifth point repeats the first, and 5 is passed as the count.
        const float x[] = {0, 20000, 20000, 0, 0}, y[] = {0, 0, 20000, 20000, 0};
        HatchElem(code, x, y, 5, alpha);
        std::vector<std::pair<float, std::vector<float>>> groups;
        for (const DrawnPrimitive& l : device.OfKind(DrawnPrimitive::DxfLine)) {
            // atan2 gives (-180, 180], which is folded into [0, 180). A value at or above 179.95
            // wraps to just below 0, so -0.01 becomes 179.99 and then -0.01 again. This keeps
            // near-horizontal lines in the family at 0.
            float a = std::atan2(l.y2 - l.y1, l.x2 - l.x1) * 180.0f / kPi;
            while (a < 0.0f) a += 180.0f;
            while (a >= 179.95f) a -= 180.0f;
            const float r = a * kPi / 180.0f;
            // This is the signed distance of the line from the origin across its direction. A
            // horizontal line (a = 0) gives y1, and a vertical one (a = 90) gives -x1. Either end
            // gives the same value, so the first end is enough.
            const float offset = l.y1 * std::cos(r) - l.x1 * std::sin(r);
            // Families are matched by direction to within 0.1 degree and kept in the order first
            // seen, so the result follows the drawing order.
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const auto& g) { return std::fabs(g.first - a) < 0.1f; });
            if (it == groups.end()) it = groups.insert(groups.end(), {a, {}});
            it->second.push_back(offset);
        }
        std::vector<LineFamily> out;
        for (auto& [a, offsets] : groups) {
            std::sort(offsets.begin(), offsets.end());
            // The spacing stays at 1e30 when a family has one line. Gaps of 0.5 or less are
            // skipped, so pieces of one line split by clipping are not counted as a spacing.
            float spacing = 1e30f;
            for (size_t i = 1; i < offsets.size(); ++i)
                if (offsets[i] - offsets[i - 1] > 0.5f)
                    spacing = std::min(spacing, offsets[i] - offsets[i - 1]);
            out.push_back({a, spacing});
        }
        return out;
    }
};

// Directions and spacings (paper lengths over the factor 0.002) by code.
TEST_F(ElemHatchingTest, LineSetsHaveTheirDirectionsAndSpacings)
{
    // An expected spacing of 150 units is a paper length of 0.3 at the factor 0.002. With alpha
    // 10, codes 99 and -99 still expect 45 and 135. Codes such as 131 expect 45 + 10 = 55, so only
    // some codes turn with the element's angle.
    const struct {
        int32_t code;
        float alphaDegrees;
        std::vector<LineFamily> families;  // in drawing order
    } cases[] = {
        {99, 10, {{45, 150}}},
        {-99, 10, {{135, 150}}},
        {102, 30, {{75, 50}, {165, 50}}},
        {103, 0, {{0, 150}}},
        {104, 0, {{90, 150}}},
        {105, 0, {{30, 150}}},
        {108, 0, {{120, 150}}},
        {110, 0, {{45, 150}, {135, 150}}},
        {111, 0, {{0, 50}, {90, 50}}},
        {114, 0, {{45, 75}}},
        {122, 0, {{135, 100}}},
        {126, 0, {{0, 75}, {45, 75}}},
        {131, 10, {{55, 50}, {145, 50}}},
        {132, 10, {{100, 75}}},
        {133, 10, {{55, 100}}},
        {134, 10, {{10, 50}, {100, 50}}},
        {136, 10, {{55, 100}, {145, 100}}},
        {138, 10, {{10, 50}, {55, 75}}},
        {139, 10, {{10, 50}}},
        {142, 10, {{100, 50}}},
        {143, 10, {{40, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // HatchElem receives the angle in radians here.
        const auto got = Families(c.code, c.alphaDegrees * kPi / 180.0f);
        ASSERT_EQ(got.size(), c.families.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].degrees, c.families[i].degrees, 0.05f) << i;
            EXPECT_NEAR(got[i].spacing, c.families[i].spacing, 0.5f) << i;
        }
    }
}

TEST_F(ElemHatchingTest, Code101SpacesByScaleAndCrossesUnderThePhasedDisplay)
{
    // Each pair is a scale and the expected paper spacing. The model spacing is paper * scale *
    // 10; for example, scale 150 with paper 0.5 gives 750 units, which equals 0.5 / (0.1 / 150).
    const std::pair<float, float> scales[] = {{50, 0.8f}, {150, 0.5f}, {250, 0.4f}, {500, 0.2f}};
    for (const auto& [scale, paper] : scales) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        const auto got = Families(101);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(got[0].degrees, 0.0f, 0.05f);
        EXPECT_NEAR(got[0].spacing, paper * scale * 10.0f, 0.5f);
    }
    // The scale goes back to 50 before the phased part. There 400 is a paper length of 0.8 at the
    // factor 0.002.
    SetScale(50);
    gPlanFlags.phasedDisplay = 1;
    const auto got = Families(101);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].degrees, 45.0f, 0.05f);  // the set at 0.7854 first
    EXPECT_NEAR(got[1].degrees, 0.0f, 0.05f);
    EXPECT_NEAR(got[0].spacing, 400.0f, 0.5f);
}

TEST_F(ElemHatchingTest, BandsRepeatTheirLinesWithTheirStyles)
{
    const float x[] = {0, 20000, 20000, 0, 0}, y[] = {0, 0, 20000, 20000, 0};
    HatchElem(123, x, y, 5, 0.0f);
    // The dashed count is taken now, because the Families call below clears the device.
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    const auto dashed =
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.lineType == "TIRET"; });
    EXPECT_GT(dashed, 0);
    EXPECT_LT(static_cast<size_t>(dashed), lines.size());
    const auto bands = Families(150, 0.0f);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NEAR(bands[0].degrees, 90.0f, 0.05f);
    // A spacing of 5 units is the paper length 0.01 at the factor 0.002.
    EXPECT_NEAR(bands[0].spacing, 5.0f, 0.5f);  // the bands of 0.01 within each 0.12
    // This clear is needed because HatchElem is called directly here, not through Families.
    device.Clear();
    HatchElem(124, x, y, 5, 0.0f);
    for (const auto& l : device.OfKind(DrawnPrimitive::DxfLine)) EXPECT_TRUE(l.lineType.empty());
}

TEST_F(ElemHatchingTest, CodesWithoutAPatternDrawNothing)
{
    // Only DXF lines are counted, so this checks that none of these codes draws a line set under
    // DXF output.
    for (int32_t code : {0, 1200, 1000, 1999, 127, 130, 145, 149, 152, 399, 100}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(Families(code).empty());
    }
}

TEST_F(ElemHatchingTest, DotGridsAndMotifsByCode)
{
    gSortieMode = kSortieEcran;
    const float x[] = {0, 400, 400, 0, 0}, y[] = {0, 0, 400, 400, 0};
    HatchElem(450, x, y, 5, 0.3f);
    // The 400-unit square at a 25-unit step gives 400 / 25 = 16 dots along each side.
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Point).size(), 16u * 16u);  // 25 apart
    fixtures::ScratchDir dir("elem_hatching_motifs");
    std::filesystem::create_directories(dir / "motifs");
    // Motifs are looked up under folder entry 8, which must end in a slash. The files below sit in
    // its "motifs" folder and are named by code.
    gFolderPaths.entry[8] = dir.Path().string() + "/";
    ResetMotifState();
    fixtures::MotifDesc m;
    m.elems.push_back(fixtures::MotifLines("MOTF", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}));
    m.elems.push_back(fixtures::MotifLines("LIGN", {{0, 0}, {4, 4}}));
    fixtures::WriteFile(dir / "motifs" / "520.mot", fixtures::WriteMotifBinary(m));
    fixtures::WriteFile(dir / "motifs" / "720.mot", fixtures::WriteMotifBinary(m));
    device.Clear();
    HatchElem(520, x, y, 5, 0.0f);
    // A 4-unit tile gives 400 / 4 = 100 steps, so 101 positions per axis. At code 720 the tile is
    // 4 × 50 = 200, giving 3 positions per axis. The expected line counts match these position
    // counts squared.
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), 101u * 101u);  // tiles of 4
    device.Clear();
    HatchElem(720, x, y, 5, 0.0f);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), 3u * 3u);  // tiles of 4 x 50
    ResetMotifState();
}

TEST_F(ElemHatchingTest, SingleSetsTakeTheirCodeAsPenOnlyUnderThePhasedDisplay)
{
    gSortieMode = kSortieEcran;
    const float x[] = {0, 400, 400, 0, 0}, y[] = {0, 0, 400, 400, 0};
    for (int32_t phased : {0, 1}) {
        gPlanFlags.phasedDisplay = phased;
        for (int32_t code : {99, -99, 101, 103, 116, 125, 110}) {
            SCOPED_TRACE(testing::Message() << "phased " << phased << " code " << code);
            // The colour is reset to 5 before each call, so the check sees only the pen change
            // made by this one call.
            SetCouleur(5);
            HatchElem(code, x, y, 5, 0.0f);
            // Only codes 103, 116 and 125 under the phased display are expected to change the pen.
            const bool own = phased == 1 && (code == 103 || code == 116 || code == 125);
            EXPECT_EQ(gPlumeState.colour, own ? 0 : 5);  // codes from 23 up select colour 0
        }
    }
}

// Screen output on background colour 1, with a rectangular wall spanning x 100 to 900 and y 300 to
// 400 and its width set to 0.
class HatchedWallTest : public ElemHatchingTest {
   protected:
    void SetUp() override
    {
        ElemHatchingTest::SetUp();
        gSortieMode = kSortieEcran;
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.arcFactor = 5.0f;
        SelectTransfo(1);
        PaintClotureFond(1);
        device.Clear();
        wall = fixtures::AddTestElem("MUR ", {{100, 300}, {900, 300}, {900, 400}, {100, 400}, {100, 300}});
        gElemTable.width[wall] = 0;
    }
    // Model units map to pixels at 1.25 units each, with y flipped on a 600-row surface. For
    // example, (500, 370) is pixel column 400, row 599 - 296 = 303. The alpha byte is masked off.
    uint32_t PixelAt(float x, float y)
    {
        cairo_surface_t* s = device.Window();
        cairo_surface_flush(s);
        const int px = static_cast<int>(x / 1.25f), py = 599 - static_cast<int>(y / 1.25f);
        const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[px] & 0xFFFFFF;
    }
    int32_t wall = 0;
};

TEST_F(HatchedWallTest, AHatchedWallShowsItsPatternInsideAndNothingOutside)
{
    gElemTable.hatch[wall] = 116;  // horizontal lines 75 apart: at 337.5 and 412.5 - outside
    DrawElem(wall);
    // The three rows are 1.25 units apart, one pixel each, because a one-pixel hatch line may land
    // on any of them.
    EXPECT_TRUE(PixelAt(500, 336.25f) != 0xFFFFFFu || PixelAt(500, 337.5f) != 0xFFFFFFu ||
                PixelAt(500, 338.75f) != 0xFFFFFFu);  // a hatch line
    EXPECT_EQ(PixelAt(500, 370), 0xFFFFFFu);          // between two lines
    EXPECT_EQ(PixelAt(500, 450), 0xFFFFFFu);          // outside the wall
    EXPECT_EQ(PixelAt(50, 337.5f), 0xFFFFFFu);        // beyond its end
    EXPECT_EQ(PixelAt(950, 337.5f), 0xFFFFFFu);
}

// A hatched wall written to a DXF file: every hatch line lies inside the wall,
// the file reads back strictly and passes ezdxf's audit.
TEST_F(HatchedWallTest, HatchedWallInDxfKeepsItsLinesInside)
{
    // Code 110 draws the two diagonal families at 45 and 135 degrees.
    gElemTable.hatch[wall] = 110;
    DxfExportFile file;
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    // The ENTITIES section is opened before switching to DXF output, so the wall's entities are
    // written inside it. Screen output is restored before the section is closed.
    file.Pair(0, "SECTION");
    file.Pair(2, "ENTITIES");
    gSortieMode = kSortieDxf;
    BeginDxfOutput(file);
    DrawElem(wall);
    EndDxfOutput();
    gSortieMode = kSortieEcran;
    file.Pair(0, "ENDSEC");
    file.Pair(0, "EOF");
    const std::string text = file.Finish();
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
    EXPECT_TRUE(d.Ok()) << d.ErrorText();
    int hatches = 0;
    for (const fixtures::DxfEntity& e : d.entities) {
        // Only LINE entities on the HACHURES layer are checked.
        if (e.type != "LINE" || e.Layer() != "HACHURES") continue;
        ++hatches;
        for (int k = 0; k < 2; ++k) {
            // Group codes 10/20 hold a line's start point and 11/21 its end point. Each must lie
            // within 0.01 of the wall's rectangle.
            const double x = e.Real(10 + k), y = e.Real(20 + k);
            EXPECT_GE(x, 100.0 - 0.01);
            EXPECT_LE(x, 900.0 + 0.01);
            EXPECT_GE(y, 300.0 - 0.01);
            EXPECT_LE(y, 400.0 + 0.01);
        }
    }
    // More than four lines shows that both diagonal families crossed the wall.
    EXPECT_GT(hatches, 4);
    fixtures::ScratchDir dir("hatched_wall_dxf");
    fixtures::WriteFile(dir / "MUR.DXF", text);
    const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / "MUR.DXF").string());
    EXPECT_TRUE(audit.clean) << audit.output;
}

}  // namespace
}  // namespace korvane
