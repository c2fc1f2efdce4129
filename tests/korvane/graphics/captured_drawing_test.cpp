// The captured drawing: capture and replay, the middle-button drag, the overlay
// frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics_fixture.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/texts.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

std::vector<uint32_t> Pixels(fixtures::RecordingDevice& device)
{
    device.Flush();
    cairo_surface_t* s = device.Window();
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            out[static_cast<size_t>(y) * w + x] = p & 0xFFFFFF;
        }
    return out;
}

void Fill(fixtures::RecordingDevice& device, double grey)
{
    cairo_t* cr = cairo_create(device.Window());
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// A small plan: lines of several widths and colours, solid, direct-colour and
// pattern fills, texts turned and upright.
void Scene()
{
    SelectTransfo(1);
    for (int i = 0; i < 12; ++i) {
        SetEpaisseur(i);
        SetCouleur(i + 2);
        MovePlume(1, 50.0f + 70.0f * i, 40.0f);
        MovePlume(2, 80.0f + 70.0f * i, 700.0f);
    }
    const float xs[5] = {100, 400, 350, 150, 120};
    const float ys[5] = {100, 150, 400, 380, 200};
    FillZone(5, xs, ys, 12, 0.0f);
    const float xr[4] = {500, 900, 900, 500};
    const float yr[4] = {80, 80, 300, 300};
    FillZone(4, xr, yr, 30, 0.0f);
    const float xd[3] = {600, 950, 700};
    const float yd[3] = {400, 450, 700};
    FillZone(3, xd, yd, MakeCouleurRVB(200, 120, 40), 0.0f);
    SetCouleurTexte(4);
    SetTexteAttribs(200.0f, 500.0f, 0.0f, 25.0f, 0.3f);
    WriteTexte("Voile V12 \xE9p. 20", 16, 16);
    SetTexteAttribs(700.0f, 100.0f, 0.0f, 15.0f, 1.5707964f);
    WriteTexte("COUPE A-A", 9, 9);
}

TEST_F(GraphicsTest, CaptureThenReplayGivesTheSamePixelsAsDrawingDirectly)
{
    PaintClotureFond(1);
    Scene();
    const auto direct = Pixels(device);

    Fill(device, 0.3);
    EnableMetafileCapture();
    CaptureDrawing(Scene);
    ASSERT_TRUE(gPlanMetafile.metafile);
    EXPECT_EQ(gPlanMetafile.capturing, 0);
    EXPECT_NE(Pixels(device), direct);  // capturing draws nothing on the window
    ReplayPlanMetafile();
    EXPECT_EQ(Pixels(device), direct);

    // The captured pattern fill was tiled, the solid ones were not clipped.
    bool sawCapturedPattern = false;
    for (const auto& p : device.OfKind(DrawnPrimitive::Fill))
        if (p.capturing && p.fillCode == 30) sawCapturedPattern = true;
    EXPECT_TRUE(sawCapturedPattern);
}

TEST_F(GraphicsTest, ADragShowsTheCapturedPictureShifted)
{
    EnableMetafileCapture();
    gPlanSettings.captureStamp = 7;
    CaptureDrawing(Scene);
    ReplayPlanMetafile();
    const auto still = Pixels(device);
    BeginPlanDrag(300, 300);
    EXPECT_EQ(DragPlanMetafile(300, 300), 1);  // at the start: nothing drawn
    EXPECT_EQ(Pixels(device), still);
    EXPECT_EQ(DragPlanMetafile(330, 290), 1);
    const auto moved = Pixels(device);
    // Pixel (x, y) of the picture is now at (x + 30, y - 10).
    int compared = 0, equal = 0;
    for (int y = 20; y < 580; y += 7)
        for (int x = 20; x < 760; x += 7) {
            ++compared;
            if (moved[(y - 10) * 800 + x + 30] == still[y * 800 + x]) ++equal;
        }
    EXPECT_EQ(equal, compared);
    EndPlanDrag(330, 290);
    EXPECT_EQ(DragPlanMetafile(340, 290), 0);  // no drag active
}

TEST_F(GraphicsTest, EndPlanDragMovesThePlanWithTheCursor)
{
    // 1000 plan units shown 800 pixels wide: a drag of (+40, -10) pixels.
    BeginPlanDrag(100, 100);
    BeginPlanDrag(500, 500);  // a drag is already active: the start stays
    EndPlanDrag(140, 90);
    EXPECT_FLOAT_EQ(gTransfoTable.windowXMin[1], -50.0f);
    EXPECT_FLOAT_EQ(gTransfoTable.windowXMax[1], 950.0f);
    EXPECT_FLOAT_EQ(gTransfoTable.windowYMin[1], -12.5f);
    EXPECT_FLOAT_EQ(gTransfoTable.windowYMax[1], 737.5f);
    EXPECT_EQ(gPlanMetafile.dragOffsetX, 40);
    EXPECT_EQ(gPlanMetafile.dragOffsetY, -10);
    EXPECT_EQ(gPlanMetafile.dragActive, 0);

    // Released at its start: the window stays.
    BeginPlanDrag(200, 200);
    EndPlanDrag(200, 200);
    EXPECT_FLOAT_EQ(gTransfoTable.windowXMin[1], -50.0f);
    EXPECT_FLOAT_EQ(gTransfoTable.windowYMax[1], 737.5f);

    // A new capture resets the offset.
    EnableMetafileCapture();
    CapturePlanMetafile();
    EXPECT_EQ(gPlanMetafile.dragOffsetX, 0);
}

TEST_F(GraphicsTest, ReplayRecapturesWhenTheStampChanged)
{
    EnableMetafileCapture();
    CaptureDrawing(Scene);
    const auto first = gPlanMetafile.metafile;
    ReplayPlanMetafile();
    EXPECT_EQ(gPlanMetafile.metafile, first);
    gPlanSettings.captureStamp += 1;
    ReplayPlanMetafile();
    EXPECT_NE(gPlanMetafile.metafile, first);
    EXPECT_EQ(gPlanMetafile.rememberedStamp, gPlanSettings.captureStamp);
    InvalidatePlanMetafile();
    EXPECT_FALSE(gPlanMetafile.metafile);
    EXPECT_EQ(gPlanMetafile.rememberedStamp, -1);
}

TEST_F(GraphicsTest, OverlayFramesDrawOverTheSavedClientArea)
{
    EnableMetafileCapture();
    CaptureDrawing(Scene);
    ReplayPlanMetafile();
    const auto plan = Pixels(device);
    SaveClientBitmap();
    for (int move = 0; move < 2; ++move) {
        BeginOverlayFrame();
        SetCouleur(2);
        MovePlume(1, 10.0f, 600.0f + 50.0f * move);
        MovePlume(2, 990.0f, 600.0f + 50.0f * move);
        EndOverlayFrame();
    }
    const auto overlaid = Pixels(device);
    // Only the last overlay shows: row of y = 650 is red, row of y = 600 is the plan again.
    const int rowNew = 600 - 520, rowOld = 600 - 480;
    EXPECT_EQ(overlaid[rowNew * 800 + 400], 0xFF0000u);
    EXPECT_EQ(overlaid[rowOld * 800 + 400], plan[rowOld * 800 + 400]);
    RestoreClientBitmap();
    FreeClientBitmap();
    EXPECT_EQ(Pixels(device), plan);
}

}  // namespace
}  // namespace korvane
