#include "korvane/shell/zone_texte_draw.h"

#include <cmath>
#include <limits>

#include "korvane/shell/vues.h"
#include "korvane/shell/zone_texte.h"

namespace korvane {
namespace {

// A real truncated toward zero into a 32-bit integer, saturated.
int32_t Truncate(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t Add(int32_t a, int32_t b)
{
    return Truncate(static_cast<double>(a) + static_cast<double>(b));
}

bool OnShownCalque(const ZoneTexte& zone)
{
    return zone.calque == gCurrentCalque.current;
}

}  // namespace

void DrawZonesTexte() {}

void ScaleZonesTexte(float factor)
{
    for (const auto& zone : gZoneTexteList.zones) {
        if (zone && OnShownCalque(*zone)) zone->height = Truncate(static_cast<double>(zone->height) * factor);
    }
}

void MoveZonesTexte(float dx, float dy)
{
    const int32_t ix = Truncate(dx);
    const int32_t iy = Truncate(dy);
    for (const auto& zone : gZoneTexteList.zones) {
        if (!zone || !OnShownCalque(*zone)) continue;
        zone->left = Add(zone->left, ix);
        zone->right = Add(zone->right, ix);
        zone->top = Add(zone->top, iy);
        zone->bottom = Add(zone->bottom, iy);
    }
}

}  // namespace korvane
