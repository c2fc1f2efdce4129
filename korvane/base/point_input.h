// The point input as the plan code sees it: the request for a point with a
// rubber-band shape, carried out by the shell's point input (a seam that
// InstallKorvaneSeams fills); and the input's state that the plan readers and
// the new-plan reset set.
#pragma once

#include <cstdint>

namespace korvane {

// Carries out a point request (see RequestPoint).
using PointInputRoutine = void (*)(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y,
                                   int32_t& list);
// Installs the routine (null: none; every request then answers a cancel) and
// returns the one it replaces.
PointInputRoutine SetPointInputRoutine(PointInputRoutine routine);

// Asks the user for a point: transfo, x and y come in as the start point of the
// rubber band and go out as the answer; code is the button or key that ended the
// input (1 left, 0 cancel), list a hit in the plan list (0 none).
void RequestPoint(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);
// Asks for a point of the plan (transformation 1) until one comes, x and y in
// as the start point and out as the point; false, x and y unchanged, on a cancel.
bool RequestPlanPoint(int32_t shape, float& x, float& y);

// The reference length of the point input (a real of the drawing layer's input block).
void SetPointReferenceLength(float length);
float PointReferenceLength();
// The new-plan reset's step for the point input: it changes nothing, as the
// point input keeps no state from one request to the next (the reference length
// comes with each plan read and is raised by RaisePointReferenceLength).
void ResetPointInputState();

// The reference length becomes 150.0 when below 1.0.
void RaisePointReferenceLength();

}  // namespace korvane
