// The drawing layer in its DXF output mode writes into the export file what it
// draws on the screen: the same strokes, in world coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "graphics_fixture.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/transformations.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// A small drawing: two polylines on two layers, a text in font 4.
void DrawSample()
{
    SetDxfCalque("MURS");
    int32_t colour = 2;
    SetCouleur(colour);
    // Four points make three LINE segments. With the two drawn pen moves below, the sample gives
    // the five LINEs counted in the test.
    const float x1[4] = {100.0f, 400.0f, 400.0f, 100.0f}, y1[4] = {100.0f, 100.0f, 300.0f, 100.0f};
    DrawPolyligne(4, x1, y1);
    SetDxfCalque("COTES");
    colour = 3;
    SetCouleur(colour);
    // The first move only places the pen at (500, 500). Each of the next two draws one segment, so
    // lines[3] starts at that point.
    MovePlume(1, 500.0f, 500.0f);
    MovePlume(2, 750.0f, 600.0f);
    MovePlume(2, 900.0f, 125.5f);
    SetDxfCalque("TEXTES");
    // Font code 4 comes out as text style ROMANT (group 7). It is set back to 1 afterwards so
    // later drawing in the same test keeps the default font.
    gPlanSettings.fontCode = 4;
    // The angle of pi/2 radians is written as 90.00 degrees in group 50.
    SetTexteAttribs(200.0f, 650.0f, 20.0f, 25.0f, 3.14159265f / 2.0f);
    WriteTexte("COUPE A-A", 9, 9);
    gPlanSettings.fontCode = 1;
}

class DxfOutputModeTest : public GraphicsTest {};

TEST_F(DxfOutputModeTest, TheFileHoldsTheStrokesTheScreenShows)
{
    SelectTransfo(1);
    DrawSample();
    const auto screen = device.OfKind(fixtures::DrawnPrimitive::Line);
    ASSERT_FALSE(screen.empty());
    int32_t screenSegments = 0;
    // A line primitive with n points holds n - 1 segments, so the three-segment polyline adds 3.
    for (const auto& p : screen) screenSegments += static_cast<int32_t>(p.x.size()) - 1;

    DxfExportFile file;
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    file.Pair(0, "SECTION");
    file.Pair(2, "ENTITIES");
    BeginDxfOutput(file);
    EXPECT_EQ(gSortieMode, kSortieDxf);
    device.Clear();
    DrawSample();
    // TearDown also puts the mode back to screen, in case an assertion stops the test first.
    EndDxfOutput();
    EXPECT_EQ(gSortieMode, kSortieEcran);
    EXPECT_TRUE(device.OfKind(fixtures::DrawnPrimitive::Line).empty());  // nothing reached the screen
    file.Pair(0, "ENDSEC");
    file.Pair(0, "EOF");

    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(file.Finish());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    const auto lines = d.Entities("LINE");
    ASSERT_EQ(static_cast<int32_t>(lines.size()), screenSegments);
    ASSERT_EQ(lines.size(), 5u);
    // Each LINE maps onto the screen segment through the window of transformation 1.
    for (size_t i = 0; i < lines.size(); ++i) {
        int32_t ix = 0, iy = 0;
        // Each LINE's end point (groups 11 and 21) goes back through transformation 1 to pixels. A
        // match within one pixel of any drawn segment end allows for rounding at 1.25 plan units
        // per pixel.
        ASSERT_TRUE(WorldToDevice(1, static_cast<float>(lines[i]->Real(11)),
                                  static_cast<float>(lines[i]->Real(21)), ix, iy));
        bool found = false;
        for (const auto& p : screen)
            for (size_t k = 1; k < p.x.size(); ++k)
                found |= std::abs(p.x[k] - ix) <= 1 && std::abs(p.y[k] - iy) <= 1;
        EXPECT_TRUE(found) << "line " << i;
    }
    EXPECT_EQ(lines[0]->Layer(), "MURS");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(lines[static_cast<size_t>(i)]->Has(62)) << i;  // the wall layer's colour
    EXPECT_EQ(lines[3]->Layer(), "COTES");
    EXPECT_EQ(lines[3]->Text(10), "    500.00");
    // The 125.5 end keeps its half unit, since two decimals are written.
    EXPECT_EQ(lines[4]->Text(21), "    125.50");

    const auto texts = d.Entities("TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(7), "ROMANT");
    EXPECT_EQ(texts[0]->Text(41), "0.84");
    EXPECT_EQ(texts[0]->Text(50), "     90.00");
    EXPECT_EQ(texts[0]->Text(1), "COUPE A-A");

    fixtures::ScratchDir dir("dxf_output_mode");
    // The ezdxf audit reads from a path, so the drawing is written to a scratch file first.
    fixtures::WriteFile(dir / "SAMPLE.DXF", file.Finish());
    const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / "SAMPLE.DXF").string());
    EXPECT_TRUE(audit.clean) << audit.output;
}

}  // namespace
}  // namespace korvane
