// Switching the calque on show, and the calques the toolbar's combo lists.
// Selecting a calque saves the state of the one being left, moves the concrete
// structure from the old origin to the new one and loads the new calque's settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

void SelectCalque(int32_t cur, int32_t next, int32_t phasedRequest);
void CountCalques(int32_t& count);

// One line of the calque combo: the calque's name (plan code page, trailing
// blanks removed) and its number from 0, or "--" with -1 when no calque is listed.
struct CalqueComboItem {
    std::string name;
    int32_t data;
};
// The combo's lines and, in `selected`, the line to select: the listed calques
// of the plan on show. A proposal's view lists none: the number on show is then
// the view's, and its sheet comes from the proposal, not from the calques its
// cell file may bring.
std::vector<CalqueComboItem> CalqueComboItems(int32_t& selected);
// Whether `data` is the number of a calque CalqueComboItems lists now.
bool IsListedCalque(int32_t data);

}  // namespace korvane
