// The equipment of a view: every package and free block present in view v put
// in place at its stored placement for that view, while v is the view on show
// and its phase the current phase (both restored after). Mode 1 places the
// view's own equipment, as the cell and phase command asks after it has shown
// the view's objects; mode -1 brings into the view on show the equipment of
// view v that it lacks, shifted by the difference of the two views' origins,
// each block brought recording v as its source view. The plan is repainted in
// every case.
#pragma once

#include <cstdint>

namespace korvane {

void DrawVueMateriel(int32_t v, int32_t mode);

}  // namespace korvane
