// Symbol files of the data root's library and their insertion into the plan.
#pragma once

#include <cstdint>

namespace korvane {

// Inserts the symbol or picture file at path (a 261-character padded text with its
// length) into the plan at (x, y) with the given scale.
void InsertSymbole(const char* path, int32_t length, float& x, float& y, float& scale);

}  // namespace korvane
