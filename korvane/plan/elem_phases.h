// The phase display of elements.
#pragma once

#include <cstdint>

namespace korvane {

// The phased display and the cell display: may change the pen colour c and the
// fill code h of element e (ph is the phase the drawing works with) and select
// the pen; false when the element is not to be drawn.
bool ApplyElemPhaseRules(int32_t e, int32_t ph, int32_t& c, int32_t& h);

}  // namespace korvane
