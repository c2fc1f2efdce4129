#include "korvane/shell/zone_texte_draw.h"

namespace korvane {

void DrawZonesTexte() {}
void ScaleZonesTexte(float) {}
void MoveZonesTexte(float, float) {}

}  // namespace korvane
