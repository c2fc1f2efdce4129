// Point input: the plan code asks for a point with a rubber-band shape and gets
// the code that ended the input, the transformation and the world point. While
// it waits, the view keys, the wheel and the middle button move around the plan.
#pragma once

#include <cstdint>

#include "korvane/base/point_input.h"

namespace korvane {

struct LoopWindows;

// Carries out RequestPoint (its routine, installed by InstallKorvaneSeams):
// transfo, x and y come in as the start point and go out as the answer.
void AwaitInput(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);
void WaitLocatorEvent(int32_t mode, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);
// The windows of the shell that the input loops serve while they wait (their
// source, installed by InstallKorvaneSeams): the plan list and the progress
// box, and the plan list's list of entries.
void ShellLoopWindows(LoopWindows& windows);

}  // namespace korvane
