// Zoom and pan of the plan on show.
#pragma once

#include <cstdint>

namespace korvane {

void ViewCommand(int32_t code);
void ZoomCommand(int32_t code, int32_t x, int32_t y);
// New-plan state: window-stack depth 0, the stack's base word 1.
void ResetZoomState();

}  // namespace korvane
