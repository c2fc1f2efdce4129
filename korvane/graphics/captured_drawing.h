// The captured drawing and the screen refresh. The plan is drawn once into a
// captured drawing (PlanMetafile) and the window is repainted by replaying it
// through an off-screen memory DC; a middle-button drag shows the captured
// picture shifted under the cursor and pans the plan when the button is released.
// The input loops redraw a saved copy of the client area (ClientBitmap) plus an
// overlay captured for each cursor movement. Also the pictures placed in plans.
// The whole-plan redraw and the pick feedback are the plan view's (view/plan_view.h).
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace korvane {

struct PlanMetafile {
    int32_t captureEnabled = 0;
    int32_t dragActive = 0;
    int32_t capturing = 0;  // read by the device layer: pattern fills tile, solid fills are not clipped
    int32_t dragStartX = 0, dragStartY = 0;    // client pixels, y down
    int32_t dragOffsetX = 0, dragOffsetY = 0;  // accumulated over finished drags
    plat::GdiMetafileHandle metafile;
    int32_t rememberedStamp = 0;  // -1 forces a new capture
};
extern PlanMetafile gPlanMetafile;

void RefreshPlan();
void CapturePlanMetafile();
void ReplayPlanMetafile();
int32_t DragPlanMetafile(int32_t x, int32_t y);
void BeginPlanDrag(int32_t x, int32_t y);
void EndPlanDrag(int32_t x, int32_t y);
void EnableMetafileCapture();
int32_t IsMetafileCaptureOn();
void GetMetafileCaptureFlag(int32_t& flag);
void FreePlanMetafile();
void InvalidatePlanMetafile();

// Captures what draw() draws, over the plan background, as CapturePlanMetafile
// does with the plan drawing.
void CaptureDrawing(void (*draw)());
// The whole-plan drawing that the capture records and that the replay draws
// when there is no capture (RedrawPlan of the plan view), a seam that
// InstallKorvaneSeams fills. Returns the one replaced.
using PlanRedraw = void (*)();
PlanRedraw SetPlanRedraw(PlanRedraw redraw);

void BeginOverlayFrame();
void EndOverlayFrame();
void SaveClientBitmap();
void RestoreClientBitmap();
void FreeClientBitmap();
int32_t PaintSavedBitmap(const void* region);

void DrawImageZone(int32_t n);
void DrawImageCadre(const char* name, int32_t length, int32_t count, float x, float y, float width,
                    float height, int32_t& drawn);
void MoveImageZone(int32_t n, float dx, float dy);
void SetImageNom(int32_t n, const char* name, int32_t length, int32_t count);

}  // namespace korvane
