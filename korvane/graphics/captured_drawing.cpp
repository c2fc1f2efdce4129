// The captured drawing, the drag, the refresh and the overlay frames of the
// input loops.
#include "korvane/graphics/captured_drawing.h"

#include <utility>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "platform/gdi/gdi.h"

namespace korvane {

PlanMetafile gPlanMetafile;

namespace {

// Null until SetPlanRedraw installs the plan drawing; until then a capture records only the
// background.
PlanRedraw gPlanRedraw = nullptr;

// The plan drawing installed from above; nothing before it is.
void RedrawPlanThroughHook()
{
    if (gPlanRedraw) gPlanRedraw();
}

// The picture replayed into a memory frame over the drawing DC's clip box, at an
// offset, over the plan background; the frame then reaches the window.
void PlayPlanMetafileAt(int32_t dx, int32_t dy)
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    device.BeginMemoryFrame(true);
    // The background is painted under the picture, so areas that a drag offset uncovers show
    // background.
    PaintClotureFond(1);
    device.PlayMetafile(gPlanMetafile.metafile, dx, dy);
    device.EndMemoryFrame();
}

plat::GdiMetafileHandle gOverlay;

}  // namespace

PlanRedraw SetPlanRedraw(PlanRedraw redraw)
{
    // Returns the previous seam so that a caller can put it back.
    return std::exchange(gPlanRedraw, redraw);
}

void RefreshPlan()
{
    // Always captures afresh, then shows the new capture.
    CapturePlanMetafile();
    ReplayPlanMetafile();
}

void CaptureDrawing(void (*draw)())
{
    PlanMetafile& m = gPlanMetafile;
    // With capture disabled nothing is recorded, and the picture already held is kept.
    if (m.captureEnabled == 0) return;
    // The stamp is remembered so that replay and drag can tell when the settings have changed and
    // capture again.
    m.rememberedStamp = gPlanSettings.captureStamp;
    // capturing is 1 only while draw() runs, for the device layer to read.
    m.capturing = 1;
    m.metafile.reset();
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    device.BeginCaptureWithLayer();
    PaintClotureFond(1);
    draw();
    m.metafile = device.EndCapture();
    // The new picture already shows the current window, so offsets from earlier drags are dropped.
    m.dragOffsetX = m.dragOffsetY = 0;
    m.capturing = 0;
}

void CapturePlanMetafile()
{
    CaptureDrawing(RedrawPlanThroughHook);
}

void ReplayPlanMetafile()
{
    PlanMetafile& m = gPlanMetafile;
    // A changed stamp forces a new capture before anything is shown.
    if (m.rememberedStamp != gPlanSettings.captureStamp) CapturePlanMetafile();
    // Without a picture, the plan is drawn directly over its background.
    if (!m.metafile) {
        PaintClotureFond(1);
        RedrawPlanThroughHook();
        IgnoreMessage();
        return;
    }
    PlayPlanMetafileAt(m.dragOffsetX, m.dragOffsetY);
}

int32_t DragPlanMetafile(int32_t x, int32_t y)
{
    PlanMetafile& m = gPlanMetafile;
    // 0 tells the caller that no drag is in progress. 1 means the move was handled, even when the
    // cursor has not moved and nothing is repainted.
    if (m.dragActive == 0) return 0;
    if (m.rememberedStamp != gPlanSettings.captureStamp) CapturePlanMetafile();
    if (x == m.dragStartX && y == m.dragStartY) return 1;
    if (m.metafile)
        PlayPlanMetafileAt(m.dragOffsetX + (x - m.dragStartX), m.dragOffsetY + (y - m.dragStartY));
    return 1;
}

void BeginPlanDrag(int32_t x, int32_t y)
{
    PlanMetafile& m = gPlanMetafile;
    // A second begin during a drag keeps the first start point.
    if (m.dragActive != 0) return;
    m.dragStartX = x;
    m.dragStartY = y;
    m.dragActive = 1;
}

void EndPlanDrag(int32_t x, int32_t y)
{
    PlanMetafile& m = gPlanMetafile;
    m.dragActive = 0;
    const int32_t dx = x - m.dragStartX, dy = y - m.dragStartY;
    m.dragOffsetX += dx;
    m.dragOffsetY += dy;
    // Offsets accumulate even for a zero move; the window is panned only when the cursor moved.
    if (dx == 0 && dy == 0) return;  // nothing moved
    float wx = 0.0f, wy = 0.0f;
    // The pixel movement is converted to plan lengths through transformation 1, whose window is
    // then shifted by that amount.
    ConvertEcranToLongueur(1, static_cast<float>(dx), static_cast<float>(dy), wx, wy);
    const TransfoTable& t = gTransfoTable;
    FenetreRecord record{t.windowXMin[1], t.windowYMin[1], t.windowXMax[1], t.windowYMax[1]};
    // Screen rows grow downward: the plan follows the cursor.
    record.xMin -= wx;
    record.xMax -= wx;
    record.yMin += wy;
    record.yMax += wy;
    SetPlanFenetre(record);
}

void EnableMetafileCapture()
{
    gPlanMetafile.captureEnabled = 1;
}

int32_t IsMetafileCaptureOn()
{
    return gPlanMetafile.captureEnabled;
}

void GetMetafileCaptureFlag(int32_t& flag)
{
    flag = gPlanMetafile.captureEnabled;
}

void FreePlanMetafile()
{
    gPlanMetafile.metafile.reset();
}

void InvalidatePlanMetafile()
{
    gPlanMetafile.metafile.reset();
    // -1 differs from any captureStamp other than -1, so the next replay or drag captures again.
    gPlanMetafile.rememberedStamp = -1;
}

void BeginOverlayFrame()
{
    plat::CurrentGdiDevice().BeginCapture();
    SelectTransfo(1);
}

void EndOverlayFrame()
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    gOverlay = device.EndCapture();
    device.BeginMemoryFrame(false);
    // The saved client copy is drawn first and the overlay on top of it, so each frame shows the
    // saved window plus only the latest overlay.
    if (device.HasClientBitmap()) device.DrawClientBitmap();
    device.PlayMetafile(gOverlay, 0, 0);
    // The overlay is released once played; each frame captures a new one.
    gOverlay.reset();
    device.EndMemoryFrame();
    SelectTransfo(1);
    device.Flush();
}

void SaveClientBitmap()
{
    // Pending paint messages are handled first, so the copy holds the window as currently painted.
    PumpPaintMessages();
    plat::CurrentGdiDevice().SaveClientBitmap();
}

void RestoreClientBitmap()
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    device.RestoreClientBitmap();
    device.Flush();
}

void FreeClientBitmap()
{
    plat::CurrentGdiDevice().FreeClientBitmap();
}

int32_t PaintSavedBitmap(const void* /*region*/)
{
    // Always returns 0 without painting the region.
    return 0;
}

}  // namespace korvane
