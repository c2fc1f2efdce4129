// The point input's state that the plan readers and the new-plan reset set.
#pragma once

#include <cstdint>

namespace korvane {

// The reference length of the point input (a real of the drawing layer's input block).
void SetPointReferenceLength(float length);
// New-plan state: pending word 0, both one-character answers "0".
void ResetPointInputState();
// The reference length becomes 150.0 when below 1.0.
void RaisePointReferenceLength();

}  // namespace korvane
