// The CP3 console: a working-platform console drawn in elevation (the run with
// its ends, the wire-netting panels, two or three brackets with uprights and
// marks, strips beside the brackets, the numbering label and the span texts),
// generated as one block and one package whose first element (code "CP3E" or
// "CP3M") keeps the parameters, so that the console can be rebuilt elsewhere.
//
// Local frame: x along the console from its origin (X0, Y0), y across it, the
// top line at y = 0 and the console below it.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

// Text sizes saved from a console before it is rebuilt (GetTailleTextesCP3).
extern TextSizes gConsoleCP3Tailles;

// Generates a console of run length L at (x0, y0) along angle (radians) with n
// brackets (at most 3) at pos[0..n-1]; p3 and p4 code the left and right ends
// (below 0 a top extension of -p3, above 0 a bottom extension, -1910 a
// 45-degree return); p the package to rebuild (0 makes a new one); code the
// outline's code; flags bit 2 a deep console, bit 5 no span texts; check 1
// warns of folded netting on a console that cannot take it.
void GenConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* pos, int32_t p3,
                   int32_t p4, int32_t p, const char* code, int32_t flags, int32_t check);
// The span texts of a console into block b.
void GenCotesConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* pos, int32_t b,
                        int32_t p3, int32_t p4);
// Saves the text sizes of block b into gConsoleCP3Tailles.
void GetTailleTextesCP3(int32_t b);

// Shared with the CP3 1720 model.
namespace cp3 {
// Bracket position i (1..3) of pos[0..2]; 0 for any other i.
inline int32_t Pos(const int32_t* pos, int32_t i)
{
    return i >= 1 && i <= 3 ? pos[i - 1] : 0;
}
// Bracket i at x = pos: the upright when kindWord is 2, the bracket of depth
// depth (line type lineType) with its cross mark when kindWord is 3.
void AddBracket(GeneratorFrame& frame, int32_t pos, int32_t depth, int32_t kindWord, int32_t lineType);
// The folded-netting warning.
void WarnFoldedNetting();
// Frame steps 4 and 5 of both CP3 models: bracket kinds from the template (0
// for a new object, whose package then takes the variant of the setting and
// is marked generated). Answers the variant word.
int32_t StartVariant(GeneratorFrame& frame, int32_t setting);
// A closed netting or return panel (hatch 102, width 0).
void AddPanel(GeneratorFrame& frame, const char* code, const GenPoints& points, int32_t wordOne = 0);
}  // namespace cp3

}  // namespace korvane
