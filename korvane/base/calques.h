// Calques: named presentations of the same structure, each with its own scale,
// paper format, title-block data and origin (switching them is calque_choice.h).
//
// Calques are numbered from 0 on the window side; calque k is entry k + 1 here.
// Their origins are the first ten origin entries of VueTable.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kMaxCalques = 10;
inline constexpr int32_t kCalqueNameChars = 20;
inline constexpr int32_t kCalqueUnset = -99;

struct CalqueTable {
    int32_t count;
    int32_t capacity;  // 10 after the program start-up
    char name[kMaxCalques + 1][kCalqueNameChars];
    char title1[kMaxCalques + 1][40];
    char title2[kMaxCalques + 1][40];
    char code2[kMaxCalques + 1][2];
    int32_t titleOption[kMaxCalques + 1];
    int32_t titleBlockType[kMaxCalques + 1];  // -99 = unset
    int32_t unlisted[kMaxCalques + 1];        // 0 = listed in the calque combo, 1 = not listed
    float scale[kMaxCalques + 1];             // -99.0 = unset
    int32_t paperFormat[kMaxCalques + 1];     // -99 = unset
};
static_assert(std::is_trivially_default_constructible_v<CalqueTable>);

extern CalqueTable gCalqueTable;

void CreateDefaultCalques();
// Entry i (1..10) unset: origin (0, 0), scale, paper format and title-block type
// unset, blank name, titles and code, option word 0, not listed.
void ResetCalqueEntry(int32_t i);
// Every entry unset (the count is left to the caller): the plan and cell readers
// start from it, so that entries a file does not bring never keep an earlier
// plan's data.
void ClearCalqueEntries();
// cur and next counted from 0. phasedRequest -1: phased display exactly for calque 2.
}  // namespace korvane
