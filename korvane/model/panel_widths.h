// Panel width models: the standard widths of the formwork panels of the plan's
// panel system, from built-in models or from the install tree's file
// ModelesBanches.txt, and the decomposition of a length into panel widths.
//
// The plan and dressing readers set the panel system (SetSystemeBanche); the
// dressing reader also stores the width table. The decomposition routines load
// the table when its count is 0 and otherwise use what it holds.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kMaxLargeursBanche = 11;

// The plan's panel system number (0 after the new-plan reset).
extern int32_t gSystemeBanche;
void SetSystemeBanche(int32_t number);

// A count and up to 11 widths in millimetres, largest first (width[0] unused).
struct LargeurBancheTable {
    int32_t count;
    int32_t width[kMaxLargeursBanche + 1];
};
static_assert(std::is_trivially_default_constructible_v<LargeurBancheTable>);
extern LargeurBancheTable gLargeurBancheTable;

// Fills the table for a system: below 9 2500, 1250, 625; 10 to 12 2500, 1250,
// 900, 600, 300; 16 2500, 1250, 625, 300; 17 2400, 1200, 600, 300, 150; 51 to 59
// the widths of that system in the file, largest first without zeros or repeats
// (the 11 largest when it lists more). Other systems, a missing file and a line
// that does not read leave the table as it was.
void LoadModelesBanches(int32_t system);
// The panel widths that make up length, largest first, and a last piece for the
// remainder: count entries in widths (at most capacity; further pieces are left out).
void DecomposeLongueurBanches(int32_t length, int32_t& count, int32_t* widths, int32_t capacity);
// The smallest index (1-based) of width w in the table; 0 when none.
int32_t FindLargeurBanche(int32_t w);

}  // namespace korvane
