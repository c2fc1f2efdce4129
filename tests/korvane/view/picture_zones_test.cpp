// A plan with a photograph and a missing picture: drawn on the screen through
// the plan drawing, and printed to a PDF file.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fixtures/pdf_tools.h"
#include "fixtures/picture_builder.h"
#include "korvane/base/image_files.h"
#include "korvane/base/image_store.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    uint32_t argb;
    std::memcpy(&argb, data + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    return argb & 0xFFFFFF;
}

void NoFrame() {}
void NoZones() {}
void NoNumber(int32_t) {}

class PictureZonesTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        std::filesystem::create_directories(dir / "TALV" / "IMAGES");
        fixtures::WriteFile(dir / "TALV" / "IMAGES" / "facade.png",
                            fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Quadrants(8)));
        gFolderRecord = FolderRecord{};
        gFolderRecord.dataRoot = dir.Path().string();
        gPlanIdentity = PlanIdentity{};
        ClearImages();
        // The photograph over x 100..500, y 100..400 of the sheet; the missing picture,
        // framed, over x 600..900.
        Place(1, "facade.png", 100.0f, 500.0f, 0);
        Place(2, "IMAGES\\absente.jpg", 600.0f, 900.0f, 1);
        gImageArea.count = 2;
        cairo_t* cr = cairo_create(device.Window());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    void TearDown() override
    {
        ClearImages();
        GraphicsTest::TearDown();
    }
    static void Place(int32_t n, const char* name, float x1, float x2, int32_t frame)
    {
        ImageRecord& r = gImageArea.current;
        std::memset(&r, 0, sizeof r);
        std::memset(r.fileName, ' ', sizeof r.fileName);
        std::memcpy(r.fileName, name, std::strlen(name));
        r.frameFlag = frame;
        r.state = 1;
        r.x1 = x1, r.x2 = x2, r.y1 = 100.0f, r.y2 = 400.0f;
        PutImage(n);
    }

    fixtures::ScratchDir dir{"picture_zones"};
};

TEST_F(PictureZonesTest, ThePhotographFillsItsBoxAndTheMissingOneIsCrossed)
{
    DrawPlanObjets(5, 0);
    device.Flush();
    if (const char* out = std::getenv("KORVANE_TEST_PNG"))
        cairo_surface_write_to_png(device.Window(), (std::string(out) + "/picture-zones.png").c_str());
    cairo_surface_t* w = device.Window();
    // 0.8 pixel a plan unit, y upward: the photograph covers columns 80..400 and
    // rows 280..520, upright (red at its top left).
    EXPECT_EQ(SurfacePixel(w, 160, 340), kRed);
    EXPECT_EQ(SurfacePixel(w, 320, 340), kGreen);
    EXPECT_EQ(SurfacePixel(w, 160, 460), kBlue);
    EXPECT_EQ(SurfacePixel(w, 320, 460), kWhite);
    EXPECT_EQ(SurfacePixel(w, 76, 400), kWhite);
    EXPECT_EQ(SurfacePixel(w, 240, 276), kWhite);
    // The missing picture: the red frame and diagonals over columns 480..720.
    EXPECT_EQ(SurfacePixel(w, 600, 280), kRed);
    EXPECT_EQ(SurfacePixel(w, 480, 400), kRed);
    EXPECT_EQ(SurfacePixel(w, 540, 340), kRed);  // a quarter along a diagonal
    // It was read once: the next drawing takes it from the cache.
    EXPECT_EQ(ImageCacheSize(), 2);
    DrawPlanObjets(5, 0);
    EXPECT_EQ(ImageCacheSize(), 2);
    // No frame is drawn around a picture that was not drawn: the frame flag of the
    // missing one gives only the red box.
    for (const auto& line : device.OfKind(fixtures::DrawnPrimitive::Line))
        EXPECT_EQ(line.penColour, plat::kGdiDirectColourBase + 0x0000FF);
}

TEST_F(PictureZonesTest, ThePrintedPageShowsThePhotograph)
{
    fixtures::ScratchDir out("picture_zones_pdf");
    const std::string pdf = (out.Path() / "plan.pdf").string();
    plat::UsePdfFilePrinter(pdf);
    const PrintPageCallbacks previous = SetPrintPageCallbacks({NoFrame, PrintPageObjets, NoZones, NoNumber});
    gPlanSettings.paperFormat = kFormatA4;
    CalcFormatSize(kFormatA4, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
    gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    // The photograph over the middle of the sheet.
    const float w = gPlanFlags.sheetWidth, h = gPlanFlags.sheetHeight;
    ClearImages();
    Place(1, "facade.png", 0.25f * w, 0.75f * w, 0);
    gImageArea.current.y1 = 0.25f * h;
    gImageArea.current.y2 = 0.75f * h;
    PutImage(1);
    gImageArea.count = 1;
    PreparePrinter(kFormatA4, 0);
    PrintPlan(1, 0);
    SetPrintPageCallbacks(previous);
    plat::UsePdfFilePrinter(std::nullopt);
    gPrinterSetup = PrinterSetup{};

    const std::string png = fixtures::PdfToPng(pdf, 30);
    ASSERT_FALSE(png.empty());
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    // The quadrants lie around the page's centre, upright.
    const auto near = [&](double fx, double fy) {
        return SurfacePixel(page, static_cast<int>(fx * pw), static_cast<int>(fy * ph));
    };
    EXPECT_EQ(near(0.40, 0.40), kRed);
    EXPECT_EQ(near(0.60, 0.40), kGreen);
    EXPECT_EQ(near(0.40, 0.60), kBlue);
    EXPECT_EQ(near(0.60, 0.60), kWhite);
    EXPECT_EQ(near(0.10, 0.50), kWhite);
    cairo_surface_destroy(page);
}

}  // namespace
}  // namespace korvane
