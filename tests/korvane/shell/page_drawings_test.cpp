// A plan is drawn the same way every time, whatever the drawing before left:
// a print job that draws its page twice (as one whose first page is not
// vouched for draws it again for cairo alone) gets the same content both
// times, and the window and a DXF file are drawn alike after a drawing that
// left a wide dashed pen, another font, a text's angle and an element's
// strokes spent.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/korvane_start.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/graphics/texts.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_list.h"
#include "korvane/view/printing.h"
#include "platform/gdi/cairo_device.h"
#include "platform/print/pdf_page_back_end.h"
#include "platform/print/pdf_page_comparison.h"
#include "platform/print/pdf_page_job.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The content streams of each drawing of the last job, in order.
std::vector<std::vector<std::string>> gDrawings;

// A job that draws the page twice, each time by cairo alone into a file of
// its own, as a print into a PDF file draws it.
int32_t DrawTwice(const std::string&, const plat::PrintPageDrawer& draw, const plat::PrintDialogOwner&)
{
    gDrawings.clear();
    const plat::PrinterPage page = plat::CurrentPrinterPage();
    constexpr double kPointsPerMm = 72.0 / 25.4;
    for (int drawing = 0; drawing < 2; ++drawing) {
        std::string file;
        const plat::PdfPageResult written = plat::WritePdfPage(
            plat::MemoryPdfOutput(file, false), page.paperWidthMm * kPointsPerMm,
            page.paperHeightMm * kPointsPerMm, [&](cairo_t* cr, plat::PdfPageBackEnd* back) {
                plat::PrinterPage drawn = page;
                drawn.backEnd = back;
                cairo_scale(cr, 72.0 / plat::kPrintDpi, 72.0 / plat::kPrintDpi);
                draw(cr, drawn);
            });
        if (written.status != CAIRO_STATUS_SUCCESS) return plat::kPrintError;
        gDrawings.push_back(plat::PdfStreamTexts(file));
    }
    return plat::kPrintOk;
}

// Every plan of the samples, in the order of their paths (the three standard
// posts end with an element of a wider pen than their title block draws with).
std::vector<fs::path> DemoPlans()
{
    std::vector<fs::path> plans;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KORVANE_SOURCE_DIR) / "samples")) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
        if (entry.is_regular_file() && extension == ".KRD") plans.push_back(entry.path());
    }
    std::sort(plans.begin(), plans.end());
    return plans;
}

TEST(PageDrawings, EveryDemoPlansPageIsDrawnAlikeTwiceInOneJob)
{
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    fixtures::StartKorvaneOnSurface(window);
    fixtures::ScratchDir dir("page_drawings");
    plat::UsePdfFilePrinter((dir / "page.pdf").string());
    PrintPageCallbacks twice;
    twice.job = DrawTwice;
    const PrintPageCallbacks previous = SetPrintPageCallbacks(twice);

    const std::vector<fs::path> plans = DemoPlans();
    EXPECT_EQ(plans.size(), 16u);
    for (const fs::path& plan : plans) {
        SCOPED_TRACE(plan.filename().string());
        const std::string name = plan.string();
        OpenPlan(name.c_str(), static_cast<int32_t>(name.size()), -1, 0);
        PrintPlan(1, 0);
        ASSERT_EQ(gDrawings.size(), 2u);
        ASSERT_FALSE(gDrawings[0].empty());
        EXPECT_EQ(gDrawings[0].size(), gDrawings[1].size());
        for (size_t s = 0; s < std::min(gDrawings[0].size(), gDrawings[1].size()); ++s)
            EXPECT_TRUE(gDrawings[0][s] == gDrawings[1][s]) << "stream " << s << " differs";
    }

    SetPrintPageCallbacks(previous);
    plat::UsePdfFilePrinter(std::nullopt);
    plat::TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
    cairo_surface_destroy(window);
}

// The state a drawing may leave behind: its last element's wide dashed pen and
// all its strokes spent, a dimension's font code, a text's angle and place.
void LeaveAnotherDrawingsState()
{
    SetTypeTrait(2);
    SetEpaisseur(11);
    SetCouleur(7);
    SetCouleurTexte(7);
    gPlanSettings.fontCode = 4;
    SetTexteAttribs(100.0f, 100.0f, 30.0f, 40.0f, 1.0f);
    plat::GdiSetTextAngle(57.0f);
    plat::GdiSetCharExtra(9);
    BeginElemStrokes();
    TakeStrokes(kMaxElemStrokes);
}

TEST(PageDrawings, TheWindowAndADxfFileAreDrawnAlikeWhateverTheDrawingBeforeLeft)
{
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    fixtures::StartKorvaneOnSurface(window);
    fixtures::ScratchDir dir("window_dxf_drawings");
    const std::string plan = (fs::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS/Pot 40x40.KRD").string();
    OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
    const auto shown = [&] {
        RefreshPlan();
        plat::CurrentGdiDevice().Flush();
        cairo_surface_flush(window);
        return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(window)),
                           static_cast<size_t>(cairo_image_surface_get_stride(window)) * 1024);
    };
    const auto exported = [&](const char* name) {
        const std::string dxf = (dir / name).string();
        EXPECT_EQ(ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())), 1);
        return fixtures::ReadFile(dxf);
    };
    const std::string window1 = shown(), dxf1 = exported("1.dxf");
    LeaveAnotherDrawingsState();
    const std::string window2 = shown();
    LeaveAnotherDrawingsState();
    const std::string dxf2 = exported("2.dxf");
    EXPECT_TRUE(window1 == window2) << "the window differs";
    EXPECT_TRUE(dxf1 == dxf2) << "the DXF file differs";

    plat::TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
    cairo_surface_destroy(window);
}

}  // namespace
}  // namespace korvane
