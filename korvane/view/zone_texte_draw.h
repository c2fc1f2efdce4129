// Drawing the text zones of the plan on show (the zones
// themselves are read from the plan file's trailer into ZoneTexteList).
#pragma once

namespace korvane {

// Draws the zones of the calque on show on the current output device.
void DrawZonesTexte();

}  // namespace korvane
