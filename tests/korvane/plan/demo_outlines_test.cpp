// The demo plan of wide lines and roads written as a DXF drawing: wide lines as
// their two sides, the wide circle as its two rings, read back strictly and audited.
#include <gtest/gtest.h>

#include <cmath>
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
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

namespace korvane {
namespace {

void OpenDemo()
{
    ResetPlan();
    const std::string name =
        (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "TALV" / "PLANS" / "Demo contours.KRD")
            .string();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    ASSERT_EQ(gElemTable.count, 7);
    gPlanSettings.backgroundColour = 1;
    gPlanSettings.arcFactor = 5.0f;
    if (!(gPlanSettings.scaleFactor > 0.0f)) gPlanSettings.scaleFactor = 0.001f;
    gPlanFlags.sheetWidth = 32000.0f;
    gPlanFlags.sheetHeight = 28000.0f;
    InitGraphics();
    SetFenetre(1, 0.0f, 32000.0f, 0.0f, 28000.0f);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    SelectTransfo(1);
}

TEST(DemoOutlines, WideLinesAndRingsInDxf)
{
    fixtures::RecordingDevice device(800, 700);
    OpenDemo();
    DxfExportFile file;
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    file.Pair(0, "SECTION");
    file.Pair(2, "ENTITIES");
    gSortieMode = kSortieDxf;
    BeginDxfOutput(file);
    DrawPlanObjets(0, 0);
    EndDxfOutput();
    gSortieMode = kSortieEcran;
    file.Pair(0, "ENDSEC");
    file.Pair(0, "EOF");
    const std::string text = file.Finish();
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
    ASSERT_TRUE(d.Ok()) << d.ErrorText();

    // The first side of the wide polyline, 200 on each side of y = 12500; nothing on the centre line.
    int sides = 0, centre = 0, inner = 0, outer = 0;
    for (const fixtures::DxfEntity& e : d.entities) {
        const double x1 = e.Real(10), y1 = e.Real(20);
        if (e.type == "LINE") {
            const double x2 = e.Real(11), y2 = e.Real(21);
            if (std::fabs(y1 - y2) > 0.01 || std::min(x1, x2) < 7999.0 || std::max(x1, x2) > 12500.0)
                continue;
            sides += std::fabs(y1 - 12300.0) < 0.05 || std::fabs(y1 - 12700.0) < 0.05;
            centre += std::fabs(y1 - 12500.0) < 0.05;
        } else if (e.type == "ARC" || e.type == "CIRCLE") {
            // The wide circle of radius 2000 and width 300: rings of 1850 and 2150.
            if (std::fabs(x1 - 25000.0) > 0.5 || std::fabs(y1 - 21000.0) > 0.5) continue;
            inner += std::fabs(e.Real(40) - 1850.0) < 0.5;
            outer += std::fabs(e.Real(40) - 2150.0) < 0.5;
        }
    }
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(centre, 0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);

    fixtures::ScratchDir dir("demo_outlines_dxf");
    fixtures::WriteFile(dir / "CONTOURS.DXF", text);
    const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / "CONTOURS.DXF").string());
    EXPECT_TRUE(audit.clean) << audit.output;
}

}  // namespace
}  // namespace korvane
