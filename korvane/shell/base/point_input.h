// The point input's state that the plan readers and the new-plan reset set.
#pragma once

#include <cstdint>

namespace korvane {

// The reference length of the point input (a real of the drawing layer's input block).
void SetPointReferenceLength(float length);
float PointReferenceLength();
// New-plan state of the point input.
void ResetPointInputState();
// The reference length becomes 150.0 when below 1.0.
void RaisePointReferenceLength();

}  // namespace korvane
