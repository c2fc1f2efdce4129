// Symbol files of the data root's library and their insertion into the plan.
#pragma once

#include <cstdint>

namespace korvane {

// Draws the symbol or picture file of the first length characters of path with
// its base point at (x, y) and factor scale: each object passes through a
// scratch slot of its own and is drawn; nothing is added to the plan.
void InsertSymbole(const char* path, int32_t length, float& x, float& y, float& scale);

}  // namespace korvane
