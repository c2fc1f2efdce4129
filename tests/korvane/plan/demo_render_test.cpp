// The demo plans drawn through the drawing layer onto an image surface: every
// plan draws, its walls are filled, and with KORVANE_RENDER_DIR set the
// pictures are written there as PNG files to be looked at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/recording_device.h"
#include "korvane/base/records.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/extents.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// Shows the box of the plan's elements in the whole window, keeping its proportions.
void ShowWholePlan(int32_t width, int32_t height)
{
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int32_t e = 1; e <= gElemTable.count; ++e) {
        if (gElemTable.status[e] < 1 || gElemTable.vertexCount[e] < 2) continue;
        float a, b, c, d;
        GetElemExtents(e, a, b, c, d);
        x0 = std::min(x0, a), x1 = std::max(x1, b), y0 = std::min(y0, c), y1 = std::max(y1, d);
    }
    // The margin is 5% of the longer side, added on every side: a 1000 x 400 box becomes 1100 x
    // 500.
    const float margin = 0.05f * std::max(x1 - x0, y1 - y0);
    x0 -= margin, x1 += margin, y0 -= margin, y1 += margin;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Grows only the short direction so the box takes the window's proportions. With 1100 x 500 in
    // a 1200 x 850 window (aspect about 1.41), 2.2 is above 1.41, so the height grows to about
    // 779, some 140 on each side.
    if ((x1 - x0) / (y1 - y0) < aspect) {
        const float grow = ((y1 - y0) * aspect - (x1 - x0)) / 2;
        x0 -= grow, x1 += grow;
    } else {
        const float grow = ((x1 - x0) / aspect - (y1 - y0)) / 2;
        y0 -= grow, y1 += grow;
    }
    // The sheet takes the box's size before InitGraphics. Window 1 is then mapped onto the whole
    // clip region 0..1 before the extension is computed and transform 1 is selected.
    gPlanFlags.sheetWidth = x1 - x0;
    gPlanFlags.sheetHeight = y1 - y0;
    InitGraphics();
    SetFenetre(1, x0, x1, y0, y1);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    CalcExtensionPlan();
    SelectTransfo(1);
}

TEST(DemoPlans, DrawAsFormworkPlans)
{
    constexpr int32_t kWidth = 1200, kHeight = 850;
    // Without KORVANE_RENDER_DIR no PNG is written, but every plan is still drawn and checked.
    const char* outDir = std::getenv("KORVANE_RENDER_DIR");
    int plans = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(KORVANE_SOURCE_DIR) / "samples")) {
        std::string ext = entry.path().extension().string();
        // The extension is lowercased so both .KRD and .krd files are taken.
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext != ".krd") continue;
        SCOPED_TRACE(entry.path().string());
        // Each plan gets a fresh device, so its primitives are counted on their own.
        fixtures::RecordingDevice device(kWidth, kHeight);
        ResetPlan();
        const std::string name = entry.path().string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        ASSERT_GT(gElemTable.count, 0);
        gSortieMode = kSortieEcran;
        gPlanSettings.backgroundColour = 1;
        // Scale and arc factors are set only when the file left them non-positive. The negated
        // comparison also catches NaN.
        if (!(gPlanSettings.scaleFactor > 0.0f)) gPlanSettings.scaleFactor = 0.002f;
        if (!(gPlanSettings.arcFactor > 0.0f)) gPlanSettings.arcFactor = 5.0f;
        device.Init();
        ShowWholePlan(kWidth, kHeight);
        // The background is painted first, then the log is cleared, so the line check sees only
        // what DrawPlanObjets drew.
        PaintClotureFond(1);
        device.Clear();
        DrawPlanObjets(0, 0);
        EXPECT_FALSE(device.OfKind(DrawnPrimitive::Line).empty());
        // Flushes pending cairo drawing into the image before it is written out.
        cairo_surface_flush(device.Window());
        if (outDir) {
            const std::string png =
                (std::filesystem::path(outDir) / (entry.path().stem().string() + ".png")).string();
            cairo_surface_write_to_png(device.Window(), png.c_str());
        }
        ++plans;
    }
    // At least 8 .krd files must be found anywhere under samples.
    EXPECT_GE(plans, 8);
}

// Demo plan `file` of samples/TALV/PLANS written as a DXF drawing, read back
// strictly and audited by ezdxf.
fixtures::DxfDrawing ExportDemoPlanToDxf(const char* file)
{
    fixtures::RecordingDevice device(800, 600);
    ResetPlan();
    const std::string name =
        (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "TALV" / "PLANS" / file).string();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    EXPECT_GT(gElemTable.count, 0);
    gPlanSettings.backgroundColour = 1;
    // Unlike the drawing test above, the arc factor is left as the file gives it.
    if (!(gPlanSettings.scaleFactor > 0.0f)) gPlanSettings.scaleFactor = 0.002f;
    ShowWholePlan(800, 600);
    DxfExportFile dxf;
    WriteDxfHeader(dxf);
    WriteDxfTables(dxf);
    WriteDxfBlocks(dxf);
    // The entities section is opened only after the header, tables and blocks, and is closed with
    // ENDSEC then EOF below.
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "ENTITIES");
    // DXF mode lasts only around DrawPlanObjets and is set back to screen mode afterwards, so
    // later drawing goes to the screen again.
    gSortieMode = kSortieDxf;
    BeginDxfOutput(dxf);
    DrawPlanObjets(0, 0);
    EndDxfOutput();
    gSortieMode = kSortieEcran;
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "EOF");
    const std::string text = dxf.Finish();
    fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
    // These checks are non-fatal, so the caller still gets the drawing to inspect.
    EXPECT_TRUE(d.Ok()) << d.ErrorText();
    fixtures::ScratchDir dir("demo_dxf");
    fixtures::WriteFile(dir / "DEMO.DXF", text);
    const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / "DEMO.DXF").string());
    EXPECT_TRUE(audit.clean) << audit.output;
    return d;
}

// The level plan: the elements on their layers, with circles and arcs as entities of their own.
TEST(DemoPlans, ExportToDxf)
{
    const fixtures::DxfDrawing d = ExportDemoPlanToDxf("Tilleuls R+1.KRD");
    // Each entity is counted once per matching layer name; an ARC or CIRCLE also counts as a
    // curve.
    int walls = 0, openings = 0, slabs = 0, curves = 0;
    for (const fixtures::DxfEntity& e : d.entities) {
        walls += e.Layer() == "MURS";
        openings += e.Layer() == "OUVERTURES_MUR";
        slabs += e.Layer() == "DALLES";
        curves += e.type == "ARC" || e.type == "CIRCLE";
    }
    EXPECT_GT(walls, 20);
    EXPECT_GT(openings, 0);
    EXPECT_GT(slabs, 0);
    EXPECT_GT(curves, 0);
}

// The networks and prop lines: labels as texts, and the props made as the plan is drawn.
TEST(DemoPlans, NetworksAndPropLinesExportToDxf)
{
    const fixtures::DxfDrawing d = ExportDemoPlanToDxf("Demo reseaux et etais.KRD");
    int labels = 0, circles = 0;
    for (const fixtures::DxfEntity& e : d.entities) {
        labels += e.type == "TEXT";
        circles += e.type == "CIRCLE" || e.type == "ARC";
    }
    EXPECT_GT(labels, 30);
    EXPECT_GT(circles, 20);
    // The props are counted in the element table, which still holds this plan's elements after the
    // export. The 4 is the length of each code compared.
    int32_t props = 0;
    for (int32_t e = 1; e <= gElemTable.count; ++e)
        props += ElemCodeIs(e, "PIQ1", 4) || ElemCodeIs(e, "ETAI", 4) || ElemCodeIs(e, "SOCL", 4);
    EXPECT_GT(props, 10);
}

}  // namespace
}  // namespace korvane
