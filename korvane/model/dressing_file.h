// The dressing file reader: a dressing proposal (".HAB") read into the plan model.
#pragma once

#include <cstdint>

namespace korvane {

void ReadHabillage(const char* name, int32_t length);

}  // namespace korvane
