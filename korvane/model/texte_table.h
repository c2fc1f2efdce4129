// The text table: the free texts of the plan on show (labels, accessory
// numbers, notes), in fixed parallel arrays numbered from 1, in zero-initialised
// static storage like the element table.
//
// A scratch slot follows the plan's 4,000 (kScratchTexte) for routines that need
// a temporary text, so a full plan never loses its last text to scratch work;
// the symbol insertion draws each text of a symbol from one more (kSymboleTexte)
// and the motif reader reads the texts of a motif file into the last (kMotifTexte).
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kMaxTextes = 4000;
inline constexpr int32_t kScratchTexte = kMaxTextes + 1;
inline constexpr int32_t kSymboleTexte = kMaxTextes + 2;
inline constexpr int32_t kMotifTexte = kMaxTextes + 3;
inline constexpr int32_t kTexteSlots = kMaxTextes + 4;  // slot 0 unused
inline constexpr int32_t kTexteChars = 128;

struct TexteTable {
    int32_t count;
    char code[kTexteSlots][4];
    int32_t length[kTexteSlots];  // significant characters, 0..128
    float x[kTexteSlots];
    float y[kTexteSlots];
    int32_t angle[kTexteSlots];  // whole degrees
    int32_t style[kTexteSlots];  // font code
    int32_t frame[kTexteSlots];  // frame kind
    float height[kTexteSlots];
    float width[kTexteSlots];
    char anchor[kTexteSlots][2];
    int32_t status[kTexteSlots];  // 0 free; 1..100 live; >100 hidden
    int32_t lineWidth[kTexteSlots];
    int32_t colour[kTexteSlots];
    int32_t view[kTexteSlots];
    float angleReal[kTexteSlots];  // the angle in degrees as a real
    char flag1[kTexteSlots];
    char flag2[kTexteSlots];
    int32_t extra[kTexteSlots];
    char text[kTexteSlots][kTexteChars];
};
static_assert(std::is_trivially_default_constructible_v<TexteTable>);

extern TexteTable gTexteTable;

inline bool IsTexteSlot(int32_t t)
{
    return t >= 1 && t < kTexteSlots;
}

// Slot management. A full table keeps its count at 4,000 and reuses the last slot.
int32_t NextTexteSlot();
void NewTexte();
void DuplicateTexte(int32_t p);
void ClearTexte(int32_t t);
void ClearAllTextes();
void CopyTexteSlot(int32_t p, int32_t q);

void SetTexteStyle(int32_t t, const char* code, int32_t angle, const char* anchor, int32_t style,
                   int32_t colour, int32_t lineWidth, int32_t status, char flag2);
// Copies count characters (cut to 128, blank padded); width = 4/5 height; view 0 = the current view.
void SetTexteChaine(int32_t t, const char* text, int32_t count, float angleReal, int32_t angle, int32_t frame,
                    float height, int32_t view);
void SetTextePosition(int32_t t, float x, float y);
void GetTextePosition(float& x, float& y, int32_t t);
void MoveTexte(int32_t t, float dx, float dy);
void PlaceTexte(float x0, float y0, float dx, float dy, float a, int32_t t);
// Creates an accessory number text ("NUMC") and answers its number as a real.
float AddTexteNumero(const char* text, int32_t length, int32_t status);
void SetTexteSizeByScale(int32_t t);
float GetTexteHeightByScale();
int32_t IsTexteLabel(int32_t t);

bool TexteCodeIs(int32_t t, const char* text, int32_t c);

}  // namespace korvane
