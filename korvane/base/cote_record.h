// The dimension record: one dimension of the plan, 76 words (304 bytes), kept
// in the dimension store and loaded one at a time into the current record of
// the dimension block. Also its reset, its creation in the store and its move.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kCoteTextLong = 64;
inline constexpr int32_t kCoteTextShort = 10;

struct CoteRecord {
    int32_t kind;  // 1 horizontal, 2 vertical, 3 aligned, 4-5 angle, 6 arc, 7 radius, 8-10 running, 11 marker
    int32_t status;    // 0 empty; 1..100 drawn; above 100 kept, not drawn
    int32_t colour;    // 0 is drawn as 1
    float value;       // value word (see the dimension drawing)
    float x[4];        // X1..X4, world units
    float y[4];        // Y1..Y4
    int32_t style;     // tens: placement of the value text; units: end marks
    int32_t view;      // owning view; -1 = every view
    int32_t decimals;  // -1 = the unit's default
    int32_t attach1Elem;
    int32_t attach1Vertex;
    int32_t attach2Elem;
    int32_t attach2Vertex;
    float sizeFactor;
    int32_t reserve;
    int32_t emphasis;           // 1: bold at 1.5 times the height
    int32_t symbol;             // 1: diameter sign (kinds 1-3); -1: radius appended (kind 6)
    int32_t frame;              // 1: frame round the value text
    char text1[kCoteTextLong];  // prefix
    int32_t text1Length;
    char text2[kCoteTextLong];  // trailing text
    int32_t text2Length;
    char text3[kCoteTextShort];  // upper text
    char pad3[2];
    int32_t text3Length;
    char text4[kCoteTextShort];  // suffix
    char pad4[2];
    int32_t text4Length;
    int32_t movedText;  // 1: the text origins are the stored offsets below
    float mainOffsetX;  // main text origin minus P1
    float mainOffsetY;
    float secondOffsetX;  // second-unit text origin minus P1
    float secondOffsetY;
    float mainWidth;
    float mainHeight;
    float secondWidth;
    float secondHeight;
    float textAngle;  // radians, of the last text written
};
static_assert(sizeof(CoteRecord) == 304);
static_assert(std::is_trivially_copyable_v<CoteRecord>);

// Resets the current record before a dimension is read into it; the text
// placement fields (offsets, sizes, angle) keep what the record held.
void ResetCote();
// Resets the current record whole, its text placement included: nothing of a
// dimension read or drawn before, in this file or another, stays in it.
void ClearCurrentCote();
// Resets the current record and stores it as dimension n; n above the count is refused with a message.
void InitCote(int32_t n);
// Moves dimension n (n >= 1) by (dx, dy); attachments and text offsets stay.
void MoveCote(int32_t n, float dx, float dy);
// Decimals for a dimension inserted into a plan drawn in "CM" or "ME".

}  // namespace korvane
