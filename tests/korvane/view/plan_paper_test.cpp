// A demo plan printed the way the viewer prints it: the paper follows the plan's
// format, the sheet keeps its proportions on any paper (centred where the
// paper's differ), the title block keeps its scale, and a plan whose scale is
// not a positive number prints as the screen draws it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>

#include "fixtures/pdf_tools.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/app/message_box.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// The outermost drawn lines of a page (its sheet frame), found from the page's
// edges inward along its middle row and column, in pixels.
struct Frame {
    int left = -1, right = -1, top = -1, bottom = -1, width = 0, height = 0;
};

Frame FrameOnPage(const std::string& png)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    Frame f;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return f;
    }
    f.width = cairo_image_surface_get_width(surface);
    f.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto inked = [&](int x, int y) {
        const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return ((p >> 16) & 0xFF) < 200 || ((p >> 8) & 0xFF) < 200 || (p & 0xFF) < 200;
    };
    const int midX = f.width / 2, midY = f.height / 2;
    for (int x = 0; x < f.width && f.left < 0; ++x)
        if (inked(x, midY)) f.left = x;
    for (int x = f.width - 1; x >= 0 && f.right < 0; --x)
        if (inked(x, midY)) f.right = x;
    for (int y = 0; y < f.height && f.top < 0; ++y)
        if (inked(midX, y)) f.top = y;
    for (int y = f.height - 1; y >= 0 && f.bottom < 0; --y)
        if (inked(midX, y)) f.bottom = y;
    cairo_surface_destroy(surface);
    return f;
}

class PlanPaper : public GraphicsTest {
   protected:
    void TearDown() override
    {
        plat::UsePdfFilePrinter(std::nullopt);
        gPrinterSetup = PrinterSetup{};
        GraphicsTest::TearDown();
    }
    // Reads a plan file and sets its sheet as opening it in the viewer does.
    static void Open(const std::string& path)
    {
        ResetPlan();
        ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
        SetFormat(gPlanSettings.paperFormat);
    }
    static std::string Demo(const char* plan)
    {
        return (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS" / plan).string();
    }
    std::string Print(const std::string& stem)
    {
        const std::string pdf = (dir.Path() / (stem + ".pdf")).string();
        plat::UsePdfFilePrinter(pdf);
        PrintPlan(1, 0);
        return pdf;
    }
    fixtures::ScratchDir dir{"plan_paper"};
};

TEST_F(PlanPaper, AnA3PlanPrintsOnA3LandscapeTrueToItsSheetWithItsScale)
{
    EXPECT_EQ(gPrinterSetup.adaptPaper, 1);  // a new install lets the paper follow the plan
    Open(Demo("Tilleuls R+2 texte.KRD"));
    ASSERT_EQ(gPlanSettings.paperFormat, kFormatA3);
    const std::string pdf = Print("a3");
    const fixtures::PdfPageSize size = fixtures::PdfInfo(pdf);
    EXPECT_EQ(size.pages, 1);
    EXPECT_NEAR(size.widthPt, 1190.55, 0.5);  // A3 landscape
    EXPECT_NEAR(size.heightPt, 841.89, 0.5);

    // The frame's sides on the page stand as the sheet's do.
    const Frame f = FrameOnPage(fixtures::PdfToPng(pdf, 100));
    ASSERT_GT(f.left, 0);
    const double sheetRatio = gPlanFlags.sheetWidth / gPlanFlags.sheetHeight;
    EXPECT_NEAR(static_cast<double>(f.right - f.left) / (f.bottom - f.top) / sheetRatio, 1.0, 0.01);

    const std::string text = fixtures::PdfText(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex("Echelle : 1/ *100\\.0"))) << text;
    EXPECT_NE(text.find("Residence Les Tilleuls"), std::string::npos) << text;
}

TEST_F(PlanPaper, OnPaperOfOtherProportionsTheSheetKeepsItsOwnAndIsCentred)
{
    Open(Demo("Tilleuls R+2 texte.KRD"));
    // The user keeps A4 upright paper for every plan.
    gPrinterSetup.adaptPaper = 0;
    plat::SetJobPaper(plat::PaperKind::A4, false);
    const std::string pdf = Print("a4");
    const fixtures::PdfPageSize size = fixtures::PdfInfo(pdf);
    EXPECT_NEAR(size.widthPt, 595.28, 0.5);
    EXPECT_NEAR(size.heightPt, 841.89, 0.5);

    const Frame f = FrameOnPage(fixtures::PdfToPng(pdf, 100));
    ASSERT_GT(f.left, -1);
    const double sheetRatio = gPlanFlags.sheetWidth / gPlanFlags.sheetHeight;
    EXPECT_NEAR(static_cast<double>(f.right - f.left) / (f.bottom - f.top) / sheetRatio, 1.0, 0.01);
    // Across the whole width, centred up and down.
    EXPECT_LE(f.left, 3);
    EXPECT_GE(f.right, f.width - 4);
    EXPECT_NEAR(f.top, f.height - 1 - f.bottom, 3);
    EXPECT_GT(f.top, f.height / 4);
    // The title block keeps its scale (its small print comes out of the page's
    // text in another order: the label's parts and the value may swap places).
    const std::string text = fixtures::PdfText(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex("Echelle[ :1/]*100\\.0"))) << text;
}

TEST_F(PlanPaper, APlanWithoutAUsableScalePrintsAsTheScreenDrawsIt)
{
    for (const float scale : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(scale);
        fixtures::PlanDesc desc = fixtures::SamplePlan();
        desc.scaleFactor = scale;
        desc.paperFormat = kFormatA3;
        const std::filesystem::path path = dir.Path() / "BAD.KRD";
        fixtures::WriteFile(path, fixtures::WritePlanBinary(desc));
        plat::ScriptedBoxes boxes;
        Open(path.string());
        const float screenWidth = gPlanFlags.sheetWidth, screenHeight = gPlanFlags.sheetHeight;
        ASSERT_GT(screenWidth, 0.0f);

        const std::string pdf = Print("bad");
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(fixtures::PdfInfo(pdf).pages, 1);
        // The sheet of the screen, framed and with its title block.
        EXPECT_EQ(gPlanFlags.sheetWidth, screenWidth);
        EXPECT_EQ(gPlanFlags.sheetHeight, screenHeight);
        const Frame f = FrameOnPage(fixtures::PdfToPng(pdf, 50));
        EXPECT_GT(f.right - f.left, f.width * 9 / 10);
        EXPECT_NE(fixtures::PdfText(pdf).find("Echelle : 1/"), std::string::npos);
        std::filesystem::remove(pdf);
        std::filesystem::remove(pdf + "-page.png");
    }
}

}  // namespace
}  // namespace korvane
