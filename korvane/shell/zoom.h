// Zoom and pan of the plan on show: the window of transformation 1, the history
// of the last 20 windows and the close-up around a point.
#pragma once

#include <cstdint>

#include "korvane/graphics/transformations.h"

namespace korvane {

struct ZoomHistory {
    static constexpr int32_t kCapacity = 20;
    int32_t count = 1;                     // 1..20; entry 1 is the oldest
    FenetreRecord windows[kCapacity + 1];  // indexed 1..20
    int32_t closeUp = 0;                   // 1 while a close-up is on show
    FenetreRecord beforeCloseUp;
};
extern ZoomHistory gZoomHistory;

// Acts at a device point of transformation 1: -1 back, 1 zoom x2 about the point,
// 2 zoom out by a step, 3 zoom in by a step.
void ZoomCommand(int32_t code, int32_t x, int32_t y);
// -1 whole sheet, 1 window by two points, 5 and 9 zoom window, 6 zoom out x2,
// 7 the sheet within three times its size, 10..13 scroll left, right, up, down.
void ViewCommand(int32_t code);
void ZoomByState(float x, float y);
// Drops the oldest history entry.
void PushZoomHistory();
void PanByDrag();
void ZoomAroundPoint(int32_t x, int32_t y);
void RepaintViewerWindow();
// New-plan state: an empty history and no close-up.
void ResetZoomState();

}  // namespace korvane
