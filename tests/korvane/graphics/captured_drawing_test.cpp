// The captured drawing: capture and replay, the middle-button drag, the pick
// feedback.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics_fixture.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/plan_pick_access.h"
#include "korvane/graphics/texts.h"

namespace korvane {
namespace {

using testsupport::DrawnPrimitive;

std::vector<uint32_t> Pixels(testsupport::RecordingDevice& device)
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

void Fill(testsupport::RecordingDevice& device, double grey)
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

// A plan of 3 elements, 2 texts and 1 dimension whose drawing logs what it sees.
class FakePlan : public PlanPickAccess {
   public:
    struct Seen {
        char kind;
        int32_t index, colour, status, view, highlight;
    };
    std::vector<Seen> seen;
    int32_t elemColour[4] = {0, 5, 6, 7}, elemStatus[4] = {0, 101, 1, 1};
    int32_t texteStatus[3] = {0, 105, 1}, texteColour[3] = {0, 3, 3}, texteView[3] = {0, 4, 4};
    int32_t coteStatus[2] = {0, 150};

    int32_t ElemCount() override { return 3; }
    void GetElemColourStatus(int32_t e, int32_t& c, int32_t& s) override
    {
        c = elemColour[e], s = elemStatus[e];
    }
    void SetElemColourStatus(int32_t e, int32_t c, int32_t s) override
    {
        elemColour[e] = c, elemStatus[e] = s;
    }
    void DrawElem(int32_t e) override
    {
        seen.push_back({'E', e, elemColour[e], elemStatus[e], 0, gPlumeState.highlight});
    }
    void EraseElem(int32_t e) override { seen.push_back({'R', e, elemColour[e], elemStatus[e], 0, 0}); }
    int32_t TexteCount() override { return 2; }
    void GetTexteState(int32_t t, int32_t& s, int32_t& c, int32_t& v) override
    {
        s = texteStatus[t], c = texteColour[t], v = texteView[t];
    }
    void SetTexteState(int32_t t, int32_t s, int32_t c, int32_t v) override
    {
        texteStatus[t] = s, texteColour[t] = c, texteView[t] = v;
    }
    void DrawTexte(int32_t t) override
    {
        seen.push_back({'T', t, texteColour[t], texteStatus[t], texteView[t], gPlumeState.highlight});
    }
    int32_t CoteCount() override { return 1; }
    int32_t GetCoteStatus(int32_t d) override { return coteStatus[d]; }
    void SetCoteStatus(int32_t d, int32_t s) override { coteStatus[d] = s; }
    void DrawCote(int32_t d) override
    {
        seen.push_back({'C', d, 0, coteStatus[d], 0, gPlumeState.highlight});
    }
};

TEST_F(GraphicsTest, HighlightObjetDrawsThePickedObjectInTheBackground)
{
    FakePlan plan;
    PlanPickAccess* previous = SetPlanPickAccess(&plan);
    gPlanSettings.backgroundColour = 1;

    HighlightObjet(200);  // no object
    HighlightObjet(204);  // beyond the element count
    HighlightObjet(50200);
    EXPECT_TRUE(plan.seen.empty());

    HighlightObjet(201);
    ASSERT_EQ(plan.seen.size(), 2u);
    EXPECT_EQ(plan.seen[0].kind, 'E');
    EXPECT_EQ(plan.seen[0].index, 1);
    EXPECT_EQ(plan.seen[0].colour, 1);  // the background index
    EXPECT_EQ(plan.seen[0].status, 1);  // shown while drawn
    EXPECT_EQ(plan.seen[0].highlight, 1);
    EXPECT_EQ(plan.seen[1].kind, 'R');
    EXPECT_EQ(plan.elemColour[1], 5);
    EXPECT_EQ(plan.elemStatus[1], 101);
    EXPECT_EQ(gPlumeState.highlight, 0);

    plan.seen.clear();
    HighlightObjet(50201);
    ASSERT_EQ(plan.seen.size(), 1u);
    EXPECT_EQ(plan.seen[0].kind, 'T');
    EXPECT_EQ(plan.seen[0].index, 1);
    EXPECT_EQ(plan.seen[0].colour, 1);
    EXPECT_EQ(plan.seen[0].status, 1);
    EXPECT_EQ(plan.seen[0].view, 0);  // every view
    EXPECT_EQ(plan.texteStatus[1], 105);
    EXPECT_EQ(plan.texteView[1], 4);

    plan.seen.clear();
    HighlightObjet(54201);
    ASSERT_EQ(plan.seen.size(), 1u);
    EXPECT_EQ(plan.seen[0].kind, 'C');
    EXPECT_EQ(plan.seen[0].status, 1);
    EXPECT_EQ(plan.coteStatus[1], 150);

    // Nothing in the DXF output mode.
    plan.seen.clear();
    gSortieMode = kSortieDxf;
    HighlightObjet(201);
    EXPECT_TRUE(plan.seen.empty());
    SetPlanPickAccess(previous == &ModelPlanPickAccess() ? nullptr : previous);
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
