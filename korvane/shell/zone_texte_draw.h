// Drawing, scaling and moving the text zones of the plan on show (the zones
// themselves are read from the plan file's trailer into ZoneTexteList).
#pragma once

#include <cstdint>

namespace korvane {

void DrawZonesTexte();
void ScaleZonesTexte(float factor);
void MoveZonesTexte(float dx, float dy);

}  // namespace korvane
