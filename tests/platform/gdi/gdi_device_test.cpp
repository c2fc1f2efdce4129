// The device layer on cairo, checked at chosen pixels of an image surface.
#include <cairo.h>
#include <gtest/gtest.h>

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
    } cases[] = {{2, 0, GdiDcSlot::Screen}, {0, 0, GdiDcSlot::Screen},   {1, 0, GdiDcSlot::Drawing},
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

TEST_F(GdiDeviceTest, EvenOddFillLeavesTheStarCentreEmpty)
{
    // A five-pointed star drawn in one stroke: its centre pentagon is covered twice.
    const int32_t x[5] = {100, 130, 50, 150, 70};
    const int32_t y[5] = {95, 5, 60, 60, 5};
    GdiSetFillModeAlternate();
    GdiSelectFill(4, 1, 1);
    GdiFillPolygon(5, x, y);
    EXPECT_EQ(Pixel(100, kH - 45), kWhite);  // centre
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
    capturing_ = 1;
    device_->BeginCapture();
    GdiSelectOutputDC(1, 0);
    GdiSelectFill(2, 1, 1);
    GdiFillPolygon(4, x, y);
    GdiMetafileHandle mf = device_->EndCapture();
    capturing_ = 0;
    ASSERT_TRUE(mf);
    EXPECT_FALSE(mf->Bounds().Empty());
    EXPECT_EQ(Bytes(), before);
    device_->PlayMetafile(mf, -100, 0);
    EXPECT_EQ(Pixel(kW - 70, kH - 30), kRed);
    EXPECT_EQ(Pixel(kW - 95, kH - 30), kWhite);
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

}  // namespace
}  // namespace plat
