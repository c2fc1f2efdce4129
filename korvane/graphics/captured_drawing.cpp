// The captured drawing, the drag, the redraws, the pick feedback and the overlay
// frames of the input loops.
#include "korvane/graphics/captured_drawing.h"

#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pending_services.h"
#include "korvane/graphics/plan_pick_access.h"
#include "korvane/graphics/transformations.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"
#include "platform/gdi/gdi.h"

namespace korvane {

PlanMetafile gPlanMetafile;

namespace {

PlanPickAccess* gPickAccess = nullptr;

// The picture replayed into a memory frame over the drawing DC's clip box, at an
// offset, over the plan background; the frame then reaches the window.
void PlayPlanMetafileAt(int32_t dx, int32_t dy)
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    device.BeginMemoryFrame(true);
    PaintClotureFond(1);
    device.PlayMetafile(gPlanMetafile.metafile, dx, dy);
    device.EndMemoryFrame();
}

plat::GdiMetafileHandle gOverlay;

}  // namespace

PlanPickAccess& CurrentPlanPickAccess()
{
    return gPickAccess ? *gPickAccess : ModelPlanPickAccess();
}

PlanPickAccess* SetPlanPickAccess(PlanPickAccess* access)
{
    PlanPickAccess* previous = gPickAccess ? gPickAccess : &ModelPlanPickAccess();
    gPickAccess = access;
    return previous;
}

void RefreshPlan()
{
    CapturePlanMetafile();
    ReplayPlanMetafile();
}

void CaptureDrawing(void (*draw)())
{
    PlanMetafile& m = gPlanMetafile;
    if (m.captureEnabled == 0) return;
    m.rememberedStamp = gPlanSettings.captureStamp;
    m.capturing = 1;
    m.metafile.reset();
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    device.BeginCapture();
    PaintClotureFond(1);
    draw();
    m.metafile = device.EndCapture();
    m.dragOffsetX = m.dragOffsetY = 0;
    m.capturing = 0;
}

void CapturePlanMetafile()
{
    CaptureDrawing(RedrawPlan);
}

void ReplayPlanMetafile()
{
    PlanMetafile& m = gPlanMetafile;
    if (m.rememberedStamp != gPlanSettings.captureStamp) CapturePlanMetafile();
    if (!m.metafile) {
        PaintClotureFond(1);
        RedrawPlan();
        IgnoreMessage();
        return;
    }
    PlayPlanMetafileAt(m.dragOffsetX, m.dragOffsetY);
}

int32_t DragPlanMetafile(int32_t x, int32_t y)
{
    PlanMetafile& m = gPlanMetafile;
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
    if (dx == 0 && dy == 0) return;  // nothing moved
    float wx = 0.0f, wy = 0.0f;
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
    gPlanMetafile.rememberedStamp = -1;
}

void RedrawPlan()
{
    IgnoreMessage();
    DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, gPlanSettings.currentScale,
                  gPlanSettings.paperFormat, gPlanSettings.titleBlockType, gPlanIdentity.planKind,
                  gPlanIdentity.studyNumber, 10, gPlanSettings.drawingLanguage);
    DrawPlanObjets(0, 0);
    DrawZonesTexte();
}

void RedrawPlanPrecis()
{
    PaintClotureFond(1);
    const float saved = gPlanSettings.arcFactor;
    gPlanSettings.arcFactor = 0.1f;
    RedrawPlan();
    gPlanSettings.arcFactor = saved;
    plat::CurrentGdiDevice().Flush();
}

void HighlightObjet(int32_t pick)
{
    if (gSortieMode == kSortieDxf) return;
    PlanPickAccess& plan = CurrentPlanPickAccess();
    gPlumeState.highlight = 1;
    const int32_t background = BackgroundIndex();
    if (pick > kPickElemBase && pick <= kPickElemBase + plan.ElemCount()) {
        const int32_t e = pick - kPickElemBase;
        int32_t colour = 0, status = 0;
        plan.GetElemColourStatus(e, colour, status);
        plan.SetElemColourStatus(e, background, 1);
        plan.DrawElem(e);
        plan.EraseElem(e);
        plan.SetElemColourStatus(e, colour, status);
    } else if (pick > kPickTexteBase && pick <= kPickTexteBase + plan.TexteCount()) {
        const int32_t t = pick - kPickTexteBase;
        int32_t status = 0, colour = 0, view = 0;
        plan.GetTexteState(t, status, colour, view);
        plan.SetTexteState(t, 1, background, 0);
        plan.DrawTexte(t);
        plan.SetTexteState(t, status, colour, view);
    } else if (pick > kPickCoteBase && pick <= kPickCoteBase + plan.CoteCount()) {
        const int32_t d = pick - kPickCoteBase;
        const int32_t status = plan.GetCoteStatus(d);
        plan.SetCoteStatus(d, 1);
        plan.DrawCote(d);
        plan.SetCoteStatus(d, status);
    }
    gPlumeState.highlight = 0;
    plat::CurrentGdiDevice().Flush();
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
    if (device.HasClientBitmap()) device.DrawClientBitmap();
    device.PlayMetafile(gOverlay, 0, 0);
    gOverlay.reset();
    device.EndMemoryFrame();
    SelectTransfo(1);
    device.Flush();
}

void SaveClientBitmap()
{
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
    return 0;
}

}  // namespace korvane
