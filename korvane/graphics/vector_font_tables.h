// The tables of the two vector fonts, copied whole from the program's resources
// at start-up: the stroke font (single strokes) and the outline font (closed
// contours that can be filled or hatched). Glyph g is character code - 31.
#pragma once

#include <cstdint>

namespace korvane {

struct PoliceTraitTable {
    static constexpr int kPoints = 20;
    static constexpr int kGlyphs = 96;
    float x[kPoints][kGlyphs];
    float y[kPoints][kGlyphs];
    int32_t pen[kPoints][kGlyphs];  // 0 ends the glyph, 1 moves, 2 draws
};
static_assert(sizeof(PoliceTraitTable) == 23040);

struct PoliceContourTable {
    static constexpr int kPoints = 50;
    static constexpr int kGlyphs = 91;
    static constexpr int kContourRows = 8;
    float x[kPoints][kGlyphs];
    float y[kPoints][kGlyphs];
    int32_t contours[kContourRows][kGlyphs];  // (first, last) point pairs; a 0 ends the list
};
static_assert(sizeof(PoliceContourTable) == 39312);

extern PoliceTraitTable gPoliceTrait;
extern PoliceContourTable gPoliceContour;

}  // namespace korvane
