// Drawing, scaling and moving the text zones of the plan on show (the zones
// themselves are read from the plan file's trailer into ZoneTexteList).
#pragma once

namespace korvane {

// Draws the zones of the calque on show on the current output device.
void DrawZonesTexte();
// The zones of the calque on show: text height times factor, or the box moved;
// values truncated toward zero.
void ScaleZonesTexte(float factor);
void MoveZonesTexte(float dx, float dy);

}  // namespace korvane
