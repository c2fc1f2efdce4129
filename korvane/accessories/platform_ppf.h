// The PPF platform: a working platform on brackets drawn in elevation (the
// run, netting panels, one to three brackets with optional cross marks, end
// guards with their end-post symbols, the numbering label and dimension
// texts), generated as one block and one package from PlateformePPFParam. The
// first element ("PPFL") keeps the span, flags and bracket positions; the
// overhangs, margin and marks are the block's per-view words of the current view.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

struct PlateformePPFParam {
    int32_t span = 0;                       // S, in hundreds (word 20)
    int32_t flags = 0;                      // bit 2 deeper platform and walkway, bit 5 no texts (word 1)
    int32_t count = 0;                      // brackets, 1 to 3 (word 2)
    int32_t pos[3] = {};                    // bracket i at x = pos(i) + a + m (words 3 to 5)
    int32_t marks[3] = {};                  // 1: cross mark on bracket i (block words 4 to 6)
    int32_t a = 0, c = 0, m = 0;            // overhangs and margin (block words 1 to 3)
    int32_t leftGuard = 0, rightGuard = 0;  // 0 none, 1 long, 2 short
    int32_t variant = 0;
    TextSizes sizes;
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f;
    float x2 = 0.0f, y2 = 0.0f;
    int32_t total = 0;  // SetLongueurPPF
    int32_t firstElem = 0;
    int32_t package = 0;
};
extern PlateformePPFParam gPlateformePPFParam;

// Reads block b into gPlateformePPFParam; false (nothing read) when b holds no element.
bool GetPlateformePPFParam(int32_t b);
// total = 100 x S + a + c, plus 2 m when S is 15.
void SetLongueurPPF();
// Builds the platform of gPlateformePPFParam into package p (0 makes a new
// one); bOld is the block to clear and take the template from (0: none).
void BuildPlateformePPF(int32_t p, int32_t bOld);
// One element of the platform in block b at the record's origin and angle.
int32_t AddElemPlateformePPF(int32_t b, const char* code, const GenPoints& points, int32_t colour,
                             int32_t phase);
// The end-post symbol (kind 1 to 3) at (xp, yp) along angle, mirrored when
// mirror is 1, into block b (below 1: a free block; -1 also sets its per-view
// word of the current view to mode).
void AddSymbolePPF(int32_t mirror, int32_t kind, float xp, float yp, float angle, int32_t b, int32_t mode);
// The dimension texts into block b.
void GenCotesPlateformePPF(int32_t b);

}  // namespace korvane
