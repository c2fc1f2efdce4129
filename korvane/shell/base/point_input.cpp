/*
 * Keeps the point input's reference length in one file-local value: a non-finite length is stored
 * as 0, and raising it replaces anything below 1.0 with 150.0.
 */
#include "korvane/shell/base/point_input.h"

#include <cmath>

namespace korvane {

namespace {

float gReferenceLength = 0.0f;

}  // namespace

void SetPointReferenceLength(float length)
{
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
