// Pictures drawn stretched through the device layer: on the window's buffer,
// into a captured drawing, and on a PDF page.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "fixtures/pdf_tools.h"
#include "fixtures/picture_builder.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/gdi.h"
#include "platform/image/image.h"
#include "support/test_support.h"

namespace plat {
namespace {

constexpr int kW = 200, kH = 100;

Image Picture(const fixtures::PixelGrid& grid)
{
    const std::string bytes = fixtures::MakePicture(fixtures::PictureKind::Png, grid);
    Image image;
    EXPECT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size()));
    return image;
}

ColorRef SurfacePixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    uint32_t argb;
    std::memcpy(&argb, data + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    return MakeColorRef((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

constexpr ColorRef kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

class ImageDrawTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        device_ = std::make_unique<CairoGdiDevice>();
        device_->AttachWindowSurface(surface_, [] {});
        previous_ = SetGdiDevice(device_.get());
        GdiBindStateWords(&background_, &capturing_);
        GdiInit();
        GdiResetMappings();
        GdiSelectOutputDC(1, 0);
        Clear();
    }
    void Clear()
    {
        device_->Flush();
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    void TearDown() override
    {
        SetGdiDevice(previous_ == &TheCairoGdiDevice() ? nullptr : previous_);
        GdiBindStateWords(nullptr, nullptr);
        device_.reset();
        cairo_surface_destroy(surface_);
    }
    ColorRef Pixel(int x, int y)
    {
        device_->Flush();
        return SurfacePixel(surface_, x, y);
    }
    // The quadrants of fixtures::Quadrants drawn into the device box whose
    // top-left pixel is (left, top), side pixels a side, as they stand on screen.
    void ExpectQuadrantsAt(int left, int top, int side, const ColorRef (&colours)[4])
    {
        const int a = side / 4, b = side / 2 + side / 4;
        EXPECT_EQ(Pixel(left + a, top + a), colours[0]);
        EXPECT_EQ(Pixel(left + b, top + a), colours[1]);
        EXPECT_EQ(Pixel(left + a, top + b), colours[2]);
        EXPECT_EQ(Pixel(left + b, top + b), colours[3]);
        EXPECT_EQ(Pixel(left - 1, top + a), kWhite);  // nothing outside the box
        EXPECT_EQ(Pixel(left + side, top + b), kWhite);
    }

    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<CairoGdiDevice> device_;
    GdiDevice* previous_ = nullptr;
    int32_t background_ = 1, capturing_ = 0;
};

TEST_F(ImageDrawTest, StretchedIntoTheBoxAndFlippedByTheSignOfItsSides)
{
    const Image image = Picture(fixtures::Quadrants(2));  // 4 x 4 pixels
    // The y-up mapping: logical y = kH - row. The box spans logical x 20..60, y 20..60,
    // that is rows 40..80 of the device.
    struct Case {
        const char* name;
        int32_t x, y, w, h;
        ColorRef seen[4];  // top-left, top-right, bottom-left, bottom-right on screen
    } cases[] = {
        {"upright (top at y + h, height negative)", 20, 60, 40, -40, {kRed, kGreen, kBlue, kWhite}},
        {"positive height: upside down", 20, 20, 40, 40, {kBlue, kWhite, kRed, kGreen}},
        {"negative width: mirrored", 60, 60, -40, -40, {kGreen, kRed, kWhite, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        GdiStretchImage(image, c.x, c.y, c.w, c.h);
        ExpectQuadrantsAt(20, 40, 40, c.seen);
    }
}

TEST_F(ImageDrawTest, AReducedPictureKeepsItsPlaceAndColours)
{
    // 128 x 128 pixels into boxes of 80, 40 and 12 pixels, then back to 40: the
    // reductions go through the halved copies, made once.
    const Image image = Picture(fixtures::Quadrants(64));
    for (int side : {80, 40, 12, 40}) {
        SCOPED_TRACE(side);
        Clear();
        GdiStretchImage(image, 20, 90, side, -side);
        ExpectQuadrantsAt(20, 10, side, {kRed, kGreen, kBlue, kWhite});
    }
    // Odd sizes: a plain picture stays plain up to its box's edges.
    const Image odd = Picture(fixtures::Plain(101, 63, 0xFF0000FFu));
    Clear();
    GdiStretchImage(odd, 10, 90, 20, -12);
    for (int x : {10, 20, 29}) EXPECT_EQ(Pixel(x, 10), kBlue) << x;
    EXPECT_EQ(Pixel(29, 21), kBlue);
    EXPECT_EQ(Pixel(30, 15), kWhite);
    EXPECT_EQ(Pixel(20, 22), kWhite);
}

TEST_F(ImageDrawTest, AlphaBlendsOverWhatIsThere)
{
    const Image image = Picture(fixtures::Plain(2, 2, 0x80FF0000u));
    GdiStretchImage(image, 0, kH, 10, -10);
    const ColorRef c = Pixel(5, 5);
    EXPECT_EQ(ColorRefRed(c), 0xFF);
    EXPECT_NEAR(ColorRefGreen(c), 0x7F, 2);
    EXPECT_NEAR(ColorRefBlue(c), 0x7F, 2);
}

TEST_F(ImageDrawTest, EmptyPicturesAndBoxesDrawNothing)
{
    const Image image = Picture(fixtures::Plain(2, 2, 0xFF000000u));
    GdiStretchImage(Image(), 0, kH, kW, -kH);
    GdiStretchImage(image, 0, kH, 0, -kH);
    GdiStretchImage(image, 0, kH, kW, 0);
    for (int x : {0, 50, 199}) EXPECT_EQ(Pixel(x, 50), kWhite);
}

TEST_F(ImageDrawTest, AHugeBoxShowsItsVisiblePart)
{
    // Left half red, right half green; the box reaches millions of pixels either
    // side, so the screen lies in the right half, just past the middle.
    fixtures::PixelGrid grid = fixtures::Plain(4, 2, 0xFF00FF00u);
    grid.argb[0] = grid.argb[1] = grid.argb[4] = grid.argb[5] = 0xFFFF0000u;
    const Image image = Picture(grid);
    GdiStretchImage(image, -3000000, 3000000, 6000000, -6000000);
    for (int x : {0, 100, 199}) EXPECT_EQ(Pixel(x, 50), kGreen) << x;
    GdiStretchImage(image, -10, 3000000, 6000000, -6000000);
    EXPECT_EQ(Pixel(100, 50), kRed);
}

TEST_F(ImageDrawTest, ACapturedDrawingReplaysThePicture)
{
    const Image image = Picture(fixtures::Quadrants(2));
    capturing_ = 1;
    device_->BeginCapture();
    GdiSelectOutputDC(1, 0);
    GdiStretchImage(image, 20, 60, 40, -40);
    GdiMetafileHandle captured = device_->EndCapture();
    capturing_ = 0;
    EXPECT_EQ(Pixel(30, 50), kWhite);  // nothing reached the window while capturing
    device_->PlayMetafile(captured, 0, 0);
    ExpectQuadrantsAt(20, 40, 40, {kRed, kGreen, kBlue, kWhite});
}

TEST_F(ImageDrawTest, PrintedOnAPdfPage)
{
    fixtures::ScratchDir dir("image_pdf");
    const std::string pdf = (dir / "page.pdf").string();
    // A page of 200 x 100 pixels at 72 dpi: one pixel a point.
    cairo_surface_t* page = cairo_pdf_surface_create(pdf.c_str(), kW, kH);
    device_->AttachPrinterSurface(page, kW, kH, 72, 72);
    GdiSelectOutputDC(0, 1);
    GdiResetMappings();
    GdiStretchImage(Picture(fixtures::Quadrants(2)), 20, 60, 40, -40);
    device_->Flush();
    device_->AttachPrinterSurface(nullptr, 0, 0, 0, 0);
    cairo_surface_finish(page);
    cairo_surface_destroy(page);
    const std::string png = fixtures::PdfToPng(pdf, 72);
    ASSERT_FALSE(png.empty());
    cairo_surface_t* shown = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(shown), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(SurfacePixel(shown, 30, 50), kRed);
    EXPECT_EQ(SurfacePixel(shown, 50, 50), kGreen);
    EXPECT_EQ(SurfacePixel(shown, 30, 70), kBlue);
    EXPECT_EQ(SurfacePixel(shown, 10, 50), kWhite);
    cairo_surface_destroy(shown);
}

}  // namespace
}  // namespace plat
