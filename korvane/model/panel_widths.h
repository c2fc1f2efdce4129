// Panel width models of the plan's panel system.
#pragma once

#include <cstdint>

namespace korvane {

// The plan's panel system number.
void SetSystemeBanche(int32_t number);

}  // namespace korvane
