// The CP3 console, 1720 model: a CP3 console of depth 1720 with separate top
// and bottom extensions at each end, 45-degree return panels at a return end
// and span texts that show three standard lengths by their nominal names. It
// follows the CP3 console's frame and bracket rules (console_cp3.h); its first
// element has the caller's code ("PR20") and keeps the parameters.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

// Text sizes saved from a console of this model before it is rebuilt.
extern TextSizes gConsoleCP3ModelTailles;

// Builds a console of run length L at (x0, y0) along angle with n brackets (at
// most 3) at pos[0..n-1]; p3t and p3b the top and bottom extensions at the left
// end, p4t and p4b at the right end (a top extension of 1720 makes a return);
// p the package to rebuild (0 makes a new one); code the outline's code; flags
// bit 2 a deep console, bit 5 no span texts; check 1 warns of folded netting.
void BuildConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* pos, int32_t p3t,
                     int32_t p3b, int32_t p4t, int32_t p4b, int32_t p, const char* code, int32_t flags,
                     int32_t check);
// The span texts into block b.
void BuildCotesConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* pos,
                          int32_t b, int32_t p3t, int32_t p4t, int32_t p3b, int32_t p4b);
// Saves the text sizes of block b into gConsoleCP3ModelTailles.
void GetConsoleCP3Param(int32_t b);

}  // namespace korvane
