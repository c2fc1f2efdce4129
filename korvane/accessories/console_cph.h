// The CPH console: a two-bracket working-platform console drawn in elevation
// (the run with its overhangs, netting panels, the brackets with their height
// values, an optional guard-rail label and filled end block, strips, the
// numbering label and the texts of its three spans), generated as one block
// and one package from ConsoleCPHParam. The first element ("CPHL") keeps the
// span and flags; the overhangs and bracket values are the block's per-view
// words of the current view.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

struct ConsoleCPHParam {
    int32_t elem = 0;       // the old outline
    int32_t span = 0;       // between the brackets, in hundreds (word 20)
    int32_t flags = 0;      // bit 2 deep console, bit 5 no span texts (word 1)
    int32_t guardRail = 0;  // 1: the text "Lisse" (word 2)
    int32_t leftEnd = 0;    // end-block values (words 3 and 4)
    int32_t rightEnd = 0;
    int32_t a = 0;             // top-left overhang; 2050 a left return (block word 1)
    int32_t leftBottom = 0;    // block word 2
    int32_t c = 0;             // top-right overhang; 2050 a right return (block word 3)
    int32_t rightBottom = 0;   // block word 4
    int32_t leftValue = 2250;  // bracket values shown unless 2250 (block words 6 and 7)
    int32_t rightValue = 2250;
    int32_t variant = 0;
    TextSizes sizes;
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f;
    float x2 = 0.0f, y2 = 0.0f;
    int32_t total = 0;  // 100 x span + a + c
    int32_t package = 0;
};
extern ConsoleCPHParam gConsoleCPHParam;

// Builds the console of gConsoleCPHParam into package p (0 makes a new one);
// bOld is the block whose members are cleared and whose first member is the
// template (0: none); check 1 warns of folded netting on a console that cannot take it.
void GenConsoleCPH(int32_t p, int32_t bOld, int32_t check);
// The span texts into block b.
void GenCotesConsoleCPH(int32_t b);
// The left end-block value when not 0, else the right one, as a real.
float GetConsoleCPHBout();
// Reads an existing console's block b into gConsoleCPHParam; false (nothing
// read) when b holds no element.
bool GetConsoleCPHParam(int32_t b);
// total = 100 x span + top-left overhang + top-right overhang.
void CalcConsoleCPHLongueur();

}  // namespace korvane
