// The views and calques on show: the placement of each view of a plan
// (VueTable) and the block of the view or calque on show (CurrentCalque), whose
// number every element, text, dimension, picture and zone is compared with.
//
// Both live in zero-initialised static storage; views are numbered from 1.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kMaxVues = 200;
inline constexpr int32_t kVueNameChars = 255;
inline constexpr int32_t kVueTitleChars = 40;

struct VueTable {
    float originX[kMaxVues + 1];  // where the structure's lower-left corner is placed
    float originY[kMaxVues + 1];
    int32_t scale[kMaxVues + 1];        // n of 1/n, 0 = unset
    int32_t paperFormat[kMaxVues + 1];  // 0 = unset
    int32_t redraw[kMaxVues + 1];       // redraw word, filled by the dressing reader
    int32_t requestedCell;              // written before a cell or phase is shown
    int32_t requestedPhase;
    int32_t viewWord;  // the cell state's view word, 0 for a new plan
};
static_assert(std::is_trivially_default_constructible_v<VueTable>);

struct CurrentCalque {
    int32_t vueCount;  // 0..200
    int32_t current;   // the number on show: the calque from 0, or the view from 1
    int32_t cell[kMaxVues + 1];
    int32_t phase[kMaxVues + 1];
    char cellFile[kMaxVues + 1][kVueNameChars];  // cell-file name of the view (folder mode)
    int32_t cellFileLength[kMaxVues + 1];
    char title1[kMaxVues + 1][kVueTitleChars];
    char title2[kMaxVues + 1][kVueTitleChars];
    int32_t titleOption[kMaxVues + 1];
};
static_assert(std::is_trivially_default_constructible_v<CurrentCalque>);

extern VueTable gVueTable;
extern CurrentCalque gCurrentCalque;

// The current view number, which new objects take.
inline int32_t CurrentVue()
{
    return gCurrentCalque.current;
}

// The phase of the view on show: the cell display judges elements against it and
// re-placed equipment takes its colour; 0 when no view is on show.
inline int32_t CurrentVuePhase()
{
    const int32_t v = CurrentVue();
    return v >= 1 && v <= kMaxVues ? gCurrentCalque.phase[v] : 0;
}

// The phase of the view on show (the requested phase of the cell and phase
// display), which the drawing compares element phases with and generated
// equipment takes as its phase.
inline int32_t& PhaseCourante()
{
    return gVueTable.requestedPhase;
}

}  // namespace korvane
