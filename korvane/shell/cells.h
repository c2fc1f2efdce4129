// Cells, phases and views of a study's plan.
#pragma once

#include <cstdint>

namespace korvane {

void ShowCellPhase(int32_t code, int32_t flag);
// New-plan state: the three cell words 0.
void ResetCellState();

}  // namespace korvane
