// The device layer on cairo, checked at chosen pixels of an image surface.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/cairo_device.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/hatch_tiles.h"

namespace plat {
namespace {

constexpr int kW = 200, kH = 100;

class GdiDeviceTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        device_ = std::make_unique<CairoGdiDevice>();
        device_->AttachWindowSurface(surface_, [this] { ++invalidations_; });
        previous_ = SetGdiDevice(device_.get());
        GdiBindStateWords(&background_, &capturing_);
        GdiInit();
        GdiResetMappings();
        GdiSelectOutputDC(1, 0);
        Clear(0xFFFFFF);
    }
    void TearDown() override
    {
        SetGdiDevice(previous_ == &TheCairoGdiDevice() ? nullptr : previous_);
        GdiBindStateWords(nullptr, nullptr);
        device_.reset();
        cairo_surface_destroy(surface_);
    }
    void Clear(ColorRef c)
    {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, ColorRefRed(c) / 255.0, ColorRefGreen(c) / 255.0, ColorRefBlue(c) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // Pixel at device column x, row y (y down) as 0x00BBGGRR.
    ColorRef Pixel(int x, int y)
    {
        GdiDevice& d = CurrentGdiDevice();
        d.Flush();
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        uint32_t argb;
        std::memcpy(&argb, data + y * stride + x * 4, 4);
        return MakeColorRef((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    // The fill of code over the polygon, captured as the plan capture does.
    GdiMetafileHandle CaptureFill(int32_t code, const int32_t* x, const int32_t* y, int32_t n)
    {
        capturing_ = 1;
        device_->BeginCapture();
        GdiSelectOutputDC(1, 0);
        GdiSelectFill(code, 1.0f, 1.0f);
        GdiFillPolygon(n, x, y);
        GdiMetafileHandle mf = device_->EndCapture();
        capturing_ = 0;
        return mf;
    }
    std::vector<unsigned char> Bytes()
    {
        CurrentGdiDevice().Flush();
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        std::vector<unsigned char> out(data, data + cairo_image_surface_get_stride(surface_) * kH);
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 0;  // the unused byte of RGB24
        return out;
    }

    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<CairoGdiDevice> device_;
    GdiDevice* previous_ = nullptr;
    int32_t background_ = 1;
    int32_t capturing_ = 0;
    int invalidations_ = 0;
};

constexpr ColorRef kRed = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

TEST_F(GdiDeviceTest, OutputSlotFollowsTheTwoFlags)
{
    struct Case {
        int32_t first, second;
        GdiDcSlot slot;
    } cases[] = {{2, 0, GdiDcSlot::Screen},  {0, 0, GdiDcSlot::Screen},  {1, 0, GdiDcSlot::Drawing},
                 {1, 1, GdiDcSlot::Printer}, {0, 1, GdiDcSlot::Printer}, {1, 4, GdiDcSlot::Drawing}};
    for (const Case& c : cases) {
        GdiSelectOutputDC(c.first, c.second);
        EXPECT_EQ(device_->OutputSlot(), c.slot) << c.first << "," << c.second;
    }
}

TEST_F(GdiDeviceTest, PenWidthsBySlotAndFactor)
{
    const int32_t screen[12] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 5};
    for (int s = 0; s < 12; ++s) EXPECT_EQ(GdiPenWidthAt(s, 1.0f), screen[s]) << s;
    EXPECT_EQ(GdiPenWidthAt(2, 11.8f), 3);
    EXPECT_EQ(GdiPenWidthAt(-3, 11.8f), GdiPenWidthAt(0, 11.8f));
    EXPECT_EQ(GdiPenWidthAt(12, 11.8f), GdiPenWidthAt(1, 11.8f));
    EXPECT_EQ(GdiPenWidthAt(11, 11.8f), 59);
}

// While a print job runs, the printer DC draws straight into the job's page, in
// the page's own scale; consecutive segments of one pen make one stroke until
// the pen changes or a fill comes between (and, on a long run, every couple of
// thousand segments). The surface that stands for the printer keeps nothing.
TEST_F(GdiDeviceTest, APrintJobsPageIsDrawnStraightWithOneStrokePerRunOfAPen)
{
    const cairo_rectangle_t area{0, 0, kW, kH};
    cairo_surface_t* idle = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &area);
    device_->AttachPrinterSurface(idle, kW, kH, 300, 300);
    GdiSelectOutputDC(0, 1);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kW, 2 * kH);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 2.0, 2.0);  // the job's page has two pixels for each printer pixel

    device_->BeginPrinterJob(cr);
    Dc& job = *device_->SlotDc(GdiDcSlot::Printer);
    struct Step {
        int segments;
        int32_t colour;
        bool fillFirst;
    };
    // Red: 3,010 segments in two strokes; black: one stroke, the fill, one more stroke.
    const Step steps[] = {{3000, 2, false}, {10, 2, false}, {10, 0, false}, {10, 0, true}};
    for (const Step& step : steps) {
        if (step.fillFirst) {
            const int32_t x[3] = {150, 190, 150}, y[3] = {60, 60, 90};
            GdiSelectFill(3, 1.0f, 1.0f);
            GdiFillPolygon(3, x, y);
        }
        GdiSelectPen(0, 0, step.colour);
        for (int k = 0; k < step.segments; ++k) {
            GdiMoveTo(10, 20 + step.colour * 10);
            GdiLineTo(100, 20 + step.colour * 10);
        }
    }
    job.Flush();
    EXPECT_EQ(job.Sent().commands, 5);
    device_->EndPrinterJob();
    cairo_destroy(cr);
    cairo_surface_flush(page);

    const auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(page);
        uint32_t argb;
        std::memcpy(&argb, data + y * cairo_image_surface_get_stride(page) + x * 4, 4);
        return MakeColorRef((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    };
    EXPECT_EQ(pixel(2 * 50, 2 * 40 + 1), kRed);  // row 40 of the printer is rows 80 and 81 of the page
    EXPECT_EQ(pixel(2 * 50, 2 * 20 + 1), kBlack);
    EXPECT_EQ(pixel(2 * 50, 2 * 30), kWhite);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(idle, &x0, &y0, &w, &h);
    EXPECT_EQ(w * h, 0.0);
    EXPECT_EQ(device_->SlotDc(GdiDcSlot::Printer)->Surface(), idle);  // the printer's surface is back
    cairo_surface_destroy(page);
    cairo_surface_destroy(idle);
}

TEST_F(GdiDeviceTest, OnePixelLineLandsOnRowHeightMinusY)
{
    GdiSelectPen(0, 0, 2);
    GdiMoveTo(10, 30);
    GdiLineTo(50, 30);
    for (int x = 10; x < 50; ++x) EXPECT_EQ(Pixel(x, kH - 30), kRed) << x;
    EXPECT_EQ(Pixel(50, kH - 30), kWhite);  // the last point is not drawn
    EXPECT_EQ(Pixel(9, kH - 30), kWhite);
    EXPECT_EQ(Pixel(20, kH - 31), kWhite);
    EXPECT_EQ(Pixel(20, kH - 29), kWhite);
    // A vertical line covers one column.
    GdiMoveTo(100, 10);
    GdiLineTo(100, 40);
    EXPECT_EQ(Pixel(100, kH - 20), kRed);
    EXPECT_EQ(Pixel(99, kH - 20), kWhite);
    EXPECT_EQ(Pixel(101, kH - 20), kWhite);
}

TEST_F(GdiDeviceTest, ThreePixelPenCoversThreeRows)
{
    GdiSelectPen(0, 9, 0);  // slot 9: 3 pixels at factor 1
    GdiMoveTo(20, 50);
    GdiLineTo(120, 50);
    const int row = kH - 50;
    for (int r = row - 1; r <= row + 1; ++r) EXPECT_EQ(Pixel(60, r), kBlack) << r;
    EXPECT_EQ(Pixel(60, row - 2), kWhite);
    EXPECT_EQ(Pixel(60, row + 2), kWhite);
}

// A segment of no length draws nothing with a one-pixel pen, dashed or not
// (cairo leaves it out; so does the device), and the round dot of its width
// with a wider pen.
TEST_F(GdiDeviceTest, ASegmentOfNoLengthDrawsOnlyWithAWidePen)
{
    const std::vector<unsigned char> blank = Bytes();
    for (bool dashDot : {false, true}) {
        GdiSelectPen(0, 0, 0);
        if (dashDot) GdiSelectDashDotPen(0);
        GdiMoveTo(40, 50);
        GdiLineTo(40, 50);
        EXPECT_EQ(Bytes(), blank) << dashDot;
    }
    GdiSelectPen(0, 9, 0);  // 3 pixels
    GdiMoveTo(40, 50);
    GdiLineTo(40, 50);
    EXPECT_EQ(Pixel(40, kH - 50), kBlack);
    EXPECT_EQ(Pixel(41, kH - 50), kBlack);
}

// A line drawn forth and back over the same pixels (a zigzag far smaller than a
// pixel) draws, on screen and in a capture, exactly the pixels the printer's
// DC draws, which strokes every segment as sent. Half-pixel ends put pixels on
// the edge of the shapes, where cairo's rounding depends on what else a stroke
// holds, so strokes must end where they ended with the repeats; dashes run
// from a segment's first end, so a dashed line drawn back is not a repeat.
TEST(DcRepeatedSegments, DrawTheSamePixelsAsThePrinterDrawsThem)
{
    struct Segment {
        int32_t x1, y1, x2, y2;
    };
    // Columns of one-pixel segments drawn forth and back, some joined by a slanted
    // segment, after two thousand segments elsewhere: a stroke ends within the
    // second column.
    std::vector<Segment> columns;
    for (int32_t k = 0; k < 2000; ++k) columns.push_back({10 + k % 2, 90, 12, 90});
    const auto column = [&](int32_t x, int repeats) {
        for (int k = 0; k < repeats; ++k)
            columns.push_back(k % 2 == 0 ? Segment{x, 40, x, 41} : Segment{x, 41, x, 40});
    };
    column(50, 24);
    columns.push_back({50, 40, 51, 41});
    column(51, 43);
    column(52, 62);
    columns.push_back({52, 40, 53, 41});
    column(53, 70);
    std::vector<Segment> across;
    for (int k = 0; k < 6; ++k)
        across.push_back(k % 2 == 0 ? Segment{10, 70, 187, 72} : Segment{187, 72, 10, 70});
    struct Case {
        const std::vector<Segment>& segments;
        int32_t width;
        bool dashDot;
    } cases[] = {
        {columns, 1, false}, {columns, 3, false}, {across, 1, false}, {across, 1, true}, {across, 3, true}};

    const auto draw = [](Dc::Kind kind, const Case& c) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const cairo_rectangle_t area{0, 0, kW, kH};
        cairo_surface_t* target = kind == Dc::Kind::Metafile
                                      ? cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &area)
                                      : image;
        {
            Dc dc(kind, target, kW, kH);
            dc.SetYUpMapping(kW, kH);
            dc.SetPen(DcPen{kBlack, c.width, c.dashDot, false});
            for (const Segment& s : c.segments) {
                dc.MoveTo(s.x1, s.y1);
                dc.LineTo(s.x2, s.y2);
            }
        }
        if (target != image) {
            cairo_set_source_surface(cr, target, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(target);
        }
        cairo_destroy(cr);
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        std::vector<unsigned char> bytes(data, data + cairo_image_surface_get_stride(image) * kH);
        cairo_surface_destroy(image);
        for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 0;  // the unused byte of RGB24
        return bytes;
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> printed = draw(Dc::Kind::Printer, c);
        EXPECT_EQ(draw(Dc::Kind::Memory, c), printed)
            << c.segments.size() << " " << c.width << " " << c.dashDot;
        EXPECT_EQ(draw(Dc::Kind::Metafile, c), printed)
            << c.segments.size() << " " << c.width << " " << c.dashDot;
    }
}

TEST_F(GdiDeviceTest, EvenOddFillLeavesTheStarCentreEmpty)
{
    // A five-pointed star drawn in one stroke: its centre pentagon is covered twice.
    const int32_t x[5] = {100, 130, 50, 150, 70};
    const int32_t y[5] = {95, 5, 60, 60, 5};
    GdiSetFillModeAlternate();
    GdiSelectFill(4, 1, 1);
    GdiFillPolygon(5, x, y);
    EXPECT_EQ(Pixel(100, kH - 45), kWhite);    // centre
    EXPECT_EQ(Pixel(100, kH - 85), 0xFF0000);  // top point
    EXPECT_EQ(Pixel(60, kH - 59), 0xFF0000);   // left arm
}

TEST_F(GdiDeviceTest, SolidFillOutsideTheClientDrawsNothingOnScreenButIsCaptured)
{
    const int32_t x[4] = {kW + 10, kW + 60, kW + 60, kW + 10};
    const int32_t y[4] = {10, 10, 60, 60};
    GdiSelectFill(2, 1, 1);
    GdiFillPolygon(4, x, y);
    const auto before = Bytes();
    // In a capture the fill is recorded: replayed 100 pixels to the left it shows.
    GdiMetafileHandle mf = CaptureFill(2, x, y, 4);
    ASSERT_TRUE(mf);
    EXPECT_FALSE(mf->Bounds().Empty());
    EXPECT_EQ(Bytes(), before);
    device_->PlayMetafile(mf, -100, 0);
    EXPECT_EQ(Pixel(kW - 70, kH - 30), kRed);
    EXPECT_EQ(Pixel(kW - 95, kH - 30), kWhite);
}

TEST_F(GdiDeviceTest, ACaptureKeepsWhatLiesWithinAWindowAroundTheWindow)
{
    // A fill two windows to the right is not kept: a drag never shows it, and
    // replaying many such fills of a zoomed-in plan would cost without bound.
    const int32_t x[4] = {2 * kW + 10, 2 * kW + 60, 2 * kW + 60, 2 * kW + 10};
    const int32_t y[4] = {10, 10, 60, 60};
    GdiMetafileHandle far = CaptureFill(2, x, y, 4);
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->Bounds().Empty());
    // One reaching from the window to far beyond it is kept up to a window's width past its edge.
    const int32_t wide[4] = {kW - 50, 40 * kW, 40 * kW, kW - 50};
    GdiMetafileHandle cut = CaptureFill(2, wide, y, 4);
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->Bounds().right, 2 * kW);
    device_->PlayMetafile(cut, -kW, 0);
    EXPECT_EQ(Pixel(kW - 20, kH - 30), kRed);
}

TEST_F(GdiDeviceTest, InvertingTwiceRestoresTheBytes)
{
    GdiSelectPen(0, 5, 3);
    GdiMoveTo(0, 0);
    GdiLineTo(kW, kH);
    const int32_t x[4] = {20, 120, 120, 20};
    const int32_t y[4] = {20, 20, 80, 80};
    GdiSelectFill(8, 1, 1);
    GdiFillPolygon(4, x, y);
    const auto before = Bytes();
    GdiSetRasterOp(2);
    GdiSelectPen(0, 9, 2);
    for (int pass = 0; pass < 2; ++pass) {
        GdiMoveTo(10, 10);
        GdiLineTo(150, 70);
        GdiInvertPolygon(4, x, y);
        if (pass == 0) {
            EXPECT_NE(Bytes(), before);
        }
    }
    EXPECT_EQ(Bytes(), before);
    GdiSetRasterOp(1);
}

TEST_F(GdiDeviceTest, TextAlignCodes)
{
    Dc* dc = device_->OutputDc();
    GdiSetTextAlign(1);
    EXPECT_EQ(dc->TextAlign(), kTextAlignBaseline | kTextAlignLeft);
    GdiSetTextAlign(2);
    EXPECT_EQ(dc->TextAlign(), kTextAlignBaseline | kTextAlignCenter);
    GdiSetTextAlign(6);
    EXPECT_EQ(dc->TextAlign(), kTextAlignTop | kTextAlignRight);
    GdiSetTextAlign(99);
    EXPECT_EQ(dc->TextAlign(), kTextAlignBaseline | kTextAlignCenter);
}

// Ink (non-white) bounds in device pixels; right and bottom inclusive.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

class GdiPixelTest : public GdiDeviceTest {
   protected:
    Ink InkBounds()
    {
        Ink ink;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Pixel(x, y) != kWhite) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                    ++ink.count;
                }
        return ink;
    }
};

TEST_F(GdiPixelTest, TurnedTextInkLiesAlongItsBaseline)
{
    GdiSetFontFace(1);
    GdiSetFontSize(40);
    GdiSetTextColour(0);
    GdiSetTextAlign(1);  // baseline-left
    // Upright: ink to the right of the origin and above the baseline.
    GdiSetTextAngle(0.0f);
    GdiTextOut(20, 30, 3, "EEE");
    Ink ink = InkBounds();
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.bottom, kH - 30);
    EXPECT_GE(ink.top, kH - 30 - 32);  // capital height of a 40-pixel em
    int32_t width = 0;
    GdiTextExtent("EEE", 3, width);
    EXPECT_NEAR(ink.right, 20 + width, 4);

    // A quarter turn counter-clockwise: the text runs up the screen and the
    // letters' tops face left.
    Clear(0xFFFFFF);
    GdiSetTextAngle(90.0f);
    EXPECT_EQ(device_->Font().escapement, -900);
    GdiTextOut(100, 10, 3, "EEE");
    ink = InkBounds();
    ASSERT_GT(ink.count, 0);
    EXPECT_LE(ink.right, 100);
    EXPECT_GE(ink.left, 100 - 32);
    EXPECT_LE(ink.bottom, kH - 10);
    EXPECT_NEAR(ink.top, kH - 10 - width, 4);

    // Centred on the baseline.
    Clear(0xFFFFFF);
    GdiSetTextAngle(0.0f);
    GdiSetTextAlign(2);
    GdiTextOut(100, 30, 3, "EEE");
    ink = InkBounds();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 3.0);
}

TEST_F(GdiPixelTest, TextCallsWithoutAFontDrawAndMeasureNothing)
{
    GdiSetTextAngle(0.0f);
    GdiSetFontSize(0);
    GdiTextOut(20, 30, 3, "EEE");
    int32_t width = -1;
    GdiTextExtent("EEE", 3, width);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(InkBounds().count, 0);
    // Character extra spacing widens each character.
    GdiSetFontSize(20);
    GdiSetFontFace(6);
    int32_t plain = 0, spaced = 0;
    GdiTextExtent("ABCD", 4, plain);
    GdiSetCharExtra(3);
    GdiTextExtent("ABCD", 4, spaced);
    EXPECT_EQ(spaced, plain + 12);
    // Courier New keeps its average width at 0.428 of the height: 4 characters of 8.
    EXPECT_NEAR(plain, 4 * 8, 1);
}

TEST_F(GdiPixelTest, PatternTilesAreUprightAndAnchoredAtTheFirstPoint)
{
    GdiSetBitmapResourcePrefix("/korvane/hatch/");
    cairo_surface_t* tile = HatchTile(2004);
    ASSERT_NE(tile, nullptr);
    const int tw = cairo_image_surface_get_width(tile), th = cairo_image_surface_get_height(tile);
    auto tilePixel = [&](int x, int y) {
        cairo_surface_flush(tile);
        const unsigned char* d = cairo_image_surface_get_data(tile);
        uint32_t argb;
        std::memcpy(&argb, d + y * cairo_image_surface_get_stride(tile) + x * 4, 4);
        return MakeColorRef((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    };
    const int32_t x[4] = {30, 195, 195, 30};
    const int32_t y[4] = {90, 90, 2, 2};
    auto check = [&](const char* what) {
        int mismatches = 0;
        for (int j = 0; j < 80; j += 3)
            for (int i = 0; i < 160; i += 3)
                if (Pixel(30 + i, kH - 90 + j) != tilePixel(i % tw, j % th)) ++mismatches;
        EXPECT_EQ(mismatches, 0) << what;
        EXPECT_EQ(Pixel(29, kH - 50), kWhite) << what;
    };
    GdiSelectFill(2004, 1.0f, 1.0f);
    GdiFillPolygon(4, x, y);
    check("window");

    // Tiled into a capture, the replay lands on the same pixels.
    Clear(0xFFFFFF);
    device_->PlayMetafile(CaptureFill(2004, x, y, 4), 0, 0);
    check("capture");

    // Twice the size: each tile pixel covers 2 x 2 pixels.
    Clear(0xFFFFFF);
    GdiSelectFill(2004, 2.0f, 2.0f);
    GdiFillPolygon(4, x, y);
    int mismatches = 0;
    for (int j = 0; j < 80; j += 3)
        for (int i = 0; i < 160; i += 3)
            if (Pixel(30 + i, kH - 90 + j) != tilePixel((i / 2) % tw, (j / 2) % th)) ++mismatches;
    EXPECT_EQ(mismatches, 0);

    // A code without a tile, or a tile scaled to nothing, fills nothing.
    Clear(0xFFFFFF);
    GdiSelectFill(1999, 1.0f, 1.0f);
    GdiFillPolygon(4, x, y);
    GdiSelectFill(25, 0.01f, 1.0f);
    GdiFillPolygon(4, x, y);
    EXPECT_EQ(InkBounds().count, 0);
}

TEST_F(GdiPixelTest, ClipModeOneLimitsTheDrawingDcToTheDrawingArea)
{
    GdiSetClipMode(1, 0.25f, 0.5f, 0.75f, 1.0f);
    const GdiRect area = device_->DrawingAreaRect();
    EXPECT_EQ(area.left, 50);
    EXPECT_EQ(area.right, 150);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.bottom, 50);
    const int32_t x[4] = {0, kW, kW, 0};
    const int32_t y[4] = {0, 0, kH, kH};
    GdiSelectFill(2, 1, 1);
    GdiFillPolygon(4, x, y);
    EXPECT_EQ(Pixel(50, 10), kRed);
    EXPECT_EQ(Pixel(149, 49), kRed);
    EXPECT_EQ(Pixel(49, 10), kWhite);
    EXPECT_EQ(Pixel(150, 10), kWhite);
    EXPECT_EQ(Pixel(100, 50), kWhite);
    // The screen DC is not clipped by it.
    GdiSelectOutputDC(0, 0);
    GdiSelectFill(4, 1, 1);
    GdiFillPolygon(4, x, y);
    EXPECT_EQ(Pixel(10, 90), 0xFF0000u);
}

TEST_F(GdiPixelTest, FarCoordinatesAreClippedNotWrapped)
{
    GdiSelectPen(0, 0, 0);
    // A line from inside to very far away keeps its direction across the window.
    GdiMoveTo(0, 50);
    GdiLineTo(2000000000, 50);
    for (int xx = 0; xx < kW; xx += 17) EXPECT_EQ(Pixel(xx, kH - 50), kBlack) << xx;
    const int32_t x[3] = {-2000000000, 2000000000, 0};
    const int32_t y[3] = {-2000000000, -2000000000, 2000000000};
    GdiSelectFill(4, 1, 1);
    GdiFillPolygon(3, x, y);
    EXPECT_EQ(Pixel(100, 50), 0xFF0000u);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(GdiDeviceTest, RestoredStateGivesBackPenRasterOpPositionAndFont)
{
    GdiSelectPen(0, 0, 4);  // blue
    GdiSetRasterOp(1);
    GdiSetFontSize(12);
    GdiMoveTo(10, 20);
    device_->SaveDcState();
    GdiSelectPen(0, 9, 2);
    GdiSetRasterOp(3);
    GdiSetFontSize(40);
    GdiMoveTo(150, 90);
    device_->RestoreDcState();
    device_->RestoreDcState();  // nothing saved any more: no change
    EXPECT_EQ(device_->RasterOp(), 1);
    EXPECT_EQ(device_->Font().height, -12);
    GdiLineTo(60, 20);  // from the restored position, with the restored pen
    EXPECT_EQ(Pixel(30, kH - 20), 0xFF0000u);
    EXPECT_EQ(Pixel(30, kH - 21), kWhite);
}

}  // namespace
}  // namespace plat
