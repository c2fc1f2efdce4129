// Packages: delivery units of formwork accessories, each pointing to one block,
// with per-view presence flags, variant words and placements, so that a package
// can be shown in some views of a plan and not in others. Also the reset of the
// per-view state of the views at start-up.
//
// Fixed arrays in zero-initialised static storage, numbered from 1; the per-view
// words are stored package-fastest (the 500 packages of view 1, then view 2...).
#pragma once

#include <cstdint>
#include <type_traits>

#include "korvane/model/elem_table.h"

namespace korvane {

inline constexpr int32_t kMaxColis = 500;
inline constexpr int32_t kColisTextChars = 20;

struct ColisTable {
    int32_t count;
    int32_t numberSwitch;  // 0: a package-number text is drawn only when its package has a family
    int32_t block[kMaxColis + 1];
    int32_t presence[kMaxVues + 1][kMaxColis + 1];
    int32_t variant[kMaxVues + 1][kMaxColis + 1];
    float placeX[kMaxVues + 1][kMaxColis + 1];
    float placeY[kMaxVues + 1][kMaxColis + 1];
    float placeAngle[kMaxVues + 1][kMaxColis + 1];  // radians
    char text[kMaxColis + 1][kColisTextChars];
    int32_t generated[kMaxColis + 1];
};
static_assert(std::is_trivially_default_constructible_v<ColisTable>);

extern ColisTable gColisTable;

inline bool IsColisSlot(int32_t p)
{
    return p >= 1 && p <= kMaxColis;
}
inline bool IsVueNumber(int32_t v)
{
    return v >= 1 && v <= kMaxVues;
}

// Slot management. A full table keeps its count at 500, shows "Trop de colis!" and reuses package 500.
int32_t NextColisSlot();
void NewColis();
void ClearColis(int32_t p);
void ClearAllColis();

// The first package (1..count) whose block is b, as a real; 0.0 when none.
float FindColisOfBloc(int32_t b);
void GetColisVueModeAt(int32_t p, int32_t v, int32_t& w);
void SetColisVueModeAt(int32_t p, int32_t v, int32_t w);
float GetColisFamille(int32_t p);

void FindColisOfElem(int32_t e, int32_t& p);
void FindFirstVueOfColis(int32_t p, int32_t& v);
// counts[0..199] for views 1..200; see the counting rule in the source.
void CountElemsByVue(const char* code, int32_t* counts, int32_t mode);
// Exchange sort of list[0..n-1]: descending for order 0, ascending otherwise.
void SortEntiers(int32_t* list, int32_t n, int32_t order);

// Resets views 1..200: origins, scale, format, package presence and variants, title data.
void ResetVues();

}  // namespace korvane
