// The PRM prop frame: a propped formwork frame in elevation (a sloped-sided
// outline, wire netting with tilted end panels, optional guard posts and side
// props, the props under each position with their head symbols, strips, the
// numbering label and span texts), generated as one block and one package from
// EtaiPRMParam. The outline (the first element) keeps the parameters in its
// words; GetEtaiPRMParam reads them back for a rebuild.
#pragma once

#include <cstdint>

#include "korvane/accessories/generator_frame.h"

namespace korvane {

struct EtaiPRMParam {
    int32_t spanCode = 0;                 // 1 to 5: strip maximum and divisor (word 20)
    int32_t flags = 0;                    // word 1: see etai_prm.cpp
    int32_t count = 0;                    // positions in use, 1 to 4 (word 2)
    int32_t pos[4] = {};                  // positions along the frame (words 9 to 12)
    int32_t propKinds[4] = {};            // 0 none, 1 "PRMA", 2 "PRMP" (words 13 to 16)
    int32_t w3 = 0, w4 = 0, w5 = 0;       // left offset, right overhang, right offset (words 3 to 5)
    int32_t w8 = 0;                       // extra depth (word 8)
    int32_t leftEnd = 0, rightEnd = 0;    // 0 none, 1 tilted return, 2 straight end (words 18, 19)
    char code[4] = {'P', 'R', 'M', 'C'};  // the outline's code
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f;
    float x2 = 0.0f, y2 = 0.0f;
    TextSizes sizes;
    int32_t firstElem = 0;
    int32_t lastPos = 0;  // pos(n), set by the builder
};
extern EtaiPRMParam gEtaiPRMParam;

// Reads block b into gEtaiPRMParam; false (nothing read) when b holds no element.
bool GetEtaiPRMParam(int32_t b);
// Builds the frame of gEtaiPRMParam into package p (0 makes a new one).
void BuildEtaiPRM(int32_t p);
// The span texts "TPRM" into block b.
void BuildTextesEtaiPRM(int32_t b);
// The prop symbol of position i (1 to 4) into block b in the colour given.
void AddSymboleEtaiPRM(int32_t colour, int32_t b, int32_t i);

}  // namespace korvane
