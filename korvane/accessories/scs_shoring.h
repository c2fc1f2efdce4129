// The SCS shoring frame: a span beam between two ends drawn in elevation, with
// an optional deep beam, end pieces of five kinds, netting panels, posts,
// chocks, the numbering label and the dimension texts, generated as one block
// and one package from SCSParam. The first element ("SCSA") keeps the
// parameters and carries the object's axis (vertex 1 to 2) and total length.
//
// Local frame: u along the angle from the reference point, v to the left of
// the direction; the object hangs on the side of negative v.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

struct SCSParam {
    int32_t spanWord = 0;                     // D = 100 x span word
    int32_t total = 0;                        // T = D + left + right
    int32_t postCount = 0;                    // N, at most 4
    int32_t posts[4] = {};                    // A(1..4): post positions u
    int32_t further[4] = {};                  // B(1..4): kept unchanged
    int32_t options = 0;                      // bit 0 deep beam, bit 1 no dimension texts
    int32_t left = 0, right = 0;              // lengths of the end zones
    int32_t leftBottom = 0, rightBottom = 0;  // used by end kind 0
    int32_t leftEnd = 0, rightEnd = 0;        // end kinds 0..5
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f;
    int32_t variant = 0;  // bit 0 left, 1 middle, 2 right netting, bit 3 low panels
    TextSizes sizes;
    int32_t firstElem = 0;
};
extern SCSParam gSCSParam;

// Rebuilds package p (0 creates a new one) from gSCSParam. old is 0 or the
// package's block, whose end pieces of kinds 4 and 5 return to the new block.
void BuildSCS(int32_t p, int32_t old);
// Reads block b back into gSCSParam; false (and nothing read) when b holds no element.
bool GetSCSParam(int32_t b);
// Element modes: 1 local points, 2 world points, 3 local points with vertices
// 2 and 3 also moves; 11 and 12 as 1 and 2 with the netting hatch.
int32_t AddSCSElement(GeneratorFrame& frame, const char* code, const GenPoints& points, int32_t mode);
// The three dimension texts into block b.
void AddSCSCotes(int32_t b);

}  // namespace korvane
