// The equipment of a view: every package and free block present in view v put
// in place at its stored placement for that view (mode 1: as the cell and phase
// command asks, after it has shown the view's objects).
#pragma once

#include <cstdint>

namespace korvane {

void DrawVueMateriel(int32_t v, int32_t mode);

}  // namespace korvane
