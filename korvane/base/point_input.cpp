/*
 * Point requests go through one global routine pointer. RequestPoint forwards to it or answers a
 * cancel when none is installed, and RequestPlanPoint repeats requests until a transformation-1
 * point or a cancel comes. A separate global holds the reference length, which plan reads set and
 * RaisePointReferenceLength bumps.
 */
#include "korvane/base/point_input.h"

#include <cmath>
#include <utility>

namespace korvane {

namespace {

float gReferenceLength = 0.0f;
PointInputRoutine gPointInput = nullptr;

}  // namespace

PointInputRoutine SetPointInputRoutine(PointInputRoutine routine)
{
    return std::exchange(gPointInput, routine);
}

void RequestPoint(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list)
{
    // With no routine, the request ends as a cancel (code 0) with no list hit, and x, y and
    // transfo are left untouched.
    if (gPointInput == nullptr) {
        code = 0;
        list = 0;
        return;
    }
    gPointInput(shape, transfo, code, x, y, list);
}

bool RequestPlanPoint(int32_t shape, float& x, float& y)
{
    for (;;) {
        int32_t transfo = 1;
        int32_t code = 0;
        int32_t list = 0;
        // Works on copies so that x and y stay unchanged on a cancel, and every retry starts from
        // the caller's start point.
        float px = x, py = y;
        RequestPoint(shape, transfo, code, px, py, list);
        if (code == 0) return false;
        // An answer in another transformation is dropped and the point asked for again.
        if (transfo != 1) continue;
        x = px;
        y = py;
        return true;
    }
}

void SetPointReferenceLength(float length)
{
    // A NaN or infinite length is stored as 0.
    gReferenceLength = std::isfinite(length) ? length : 0.0f;
}

float PointReferenceLength()
{
    return gReferenceLength;
}

void ResetPointInputState() {}

void RaisePointReferenceLength()
{
    if (gReferenceLength < 1.0f) gReferenceLength = 150.0f;
}

}  // namespace korvane
