// Routines of other modules that the start-up, the shutdown and the main
// window's procedure call, gathered while those modules are being built.
#pragma once

#include <cstdint>

#include "korvane/shell/image_store.h"  // ClearImages

namespace plat {
struct Window;
}

namespace korvane {

// Plan-model registration.
void RegisterCommons();

// Drawing layer and device layer.
void EnableMetafileCapture();
void GdiInit();
void GdiTerm();
void GetZoomPas(int16_t& count);
void SetCursorSizeWord(int16_t count);
void InitGraphics();
void PaintViewer(plat::Window* window);

// Toolbar and plan-list window.
void CreateToolbar(int32_t reduced);
void DestroyToolbar();
void ClosePlanList();

// Presentation.
int32_t ShowOptionsDialog();
void ClearPlaylist();
void ViewerTimers(plat::Window* window, uintptr_t timer);

// Pictures placed in plans.
void FreeBitmapRes();
void FreeImage();

}  // namespace korvane
