/*
 * Draws the text zones of the calque on show as text boxes on the current output device, and
 * scales or moves those zones in place. The zones come from gZoneTexteList. A zone counts as shown
 * when its calque equals gCurrentCalque.current. Plan units go to device units through
 * transformation 1. Every scaled or moved coordinate goes through a saturating truncation, so very
 * large results clamp to the 32-bit range instead of wrapping.
 */
#include "korvane/shell/zone_texte_draw.h"

#include <cmath>
#include <limits>

#include "korvane/graphics/transformations.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"
#include "korvane/shell/vues.h"
#include "korvane/shell/zone_texte.h"
#include "platform/files/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_box.h"

namespace korvane {
namespace {

constexpr int32_t kStandardPlanTitleBlock = 5;

// A real truncated toward zero into a 32-bit integer, saturated.
int32_t Truncate(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The sum is taken in double, so INT32_MAX + 1 stays INT32_MAX instead of wrapping.
int32_t Add(int32_t a, int32_t b)
{
    return Truncate(static_cast<double>(a) + static_cast<double>(b));
}

bool OnShownCalque(const ZoneTexte& zone)
{
    return zone.calque == gCurrentCalque.current;
}

// The zone's rectangle in device units: both corners through transformation 1.
void ZoneTexteRect(const ZoneTexte& zone, plat::TextBox& box)
{
    const float xs[2] = {static_cast<float>(zone.left), static_cast<float>(zone.right)};
    const float ys[2] = {static_cast<float>(zone.top), static_cast<float>(zone.bottom)};
    int32_t ix[2] = {};
    int32_t iy[2] = {};
    ConvertMondeToEcran(1, xs, ys, ix, iy, 2);
    box.left = ix[0];
    box.top = iy[0];
    box.right = ix[1];
    box.bottom = iy[1];
}

// The text height in device units; 0 gives no text.
int32_t ZoneTexteHeight(const ZoneTexte& zone)
{
    if (zone.deviceUnits != 0) return zone.height;
    int32_t dx = 0;
    int32_t dy = 0;
    ConvertLongueurPapierToEcran(1, static_cast<float>(zone.height), dx, dy);
    return dy;
}

void DrawZoneTexte(const ZoneTexte& zone)
{
    plat::TextBox box;
    // Device-unit zones use their stored rectangle unchanged. Plan-unit zones are converted with
    // ZoneTexteRect.
    if (zone.deviceUnits != 0) {
        box.left = zone.left;
        box.top = zone.top;
        box.right = zone.right;
        box.bottom = zone.bottom;
    } else {
        ZoneTexteRect(zone, box);
    }
    box.style = static_cast<uint32_t>(zone.style);
    box.frameColour = zone.frameColour;
    box.backgroundColour = zone.backgroundColour;
    box.textColour = zone.textColour;
    box.height = ZoneTexteHeight(zone);
    // The face and text are stored in the plan's code page and converted to UTF-8 for the text
    // box.
    box.face = plat::ToUtf8(zone.face);
    box.text = plat::ToUtf8(zone.text);
    plat::CurrentGdiDevice().DrawTextBox(box);
}

}  // namespace

void DrawZonesTexte()
{
    ZoneTexteList& list = gZoneTexteList;
    if (list.zones.empty()) return;
    // The warning appears only while onceFlag is 1. Clearing the flag means it shows once per
    // loaded list, not on every paint.
    if (gPlanSettings.titleBlockType == kStandardPlanTitleBlock && list.onceFlag == 1) {
        ShowInformation(
            "Ce plan standard contient des zones de texte, qui ne font pas partie des plans "
            "standards.\nVeuillez contacter le support.");
        list.onceFlag = 0;
    }
    for (const auto& zone : list.zones) {
        // Null entries, zones of other calques and zones in device units are skipped.
        if (zone && OnShownCalque(*zone) && zone->deviceUnits == 0) DrawZoneTexte(*zone);
    }
}

void ScaleZonesTexte(float factor)
{
    for (const auto& zone : gZoneTexteList.zones) {
        // The height is truncated toward zero: height 7 with factor 1.5 becomes 10. Repeated
        // scalings can therefore drift.
        if (zone && OnShownCalque(*zone)) zone->height = Truncate(static_cast<double>(zone->height) * factor);
    }
}

void MoveZonesTexte(float dx, float dy)
{
    // Each offset is truncated once, before the loop. A move of 2.9 shifts every zone by 2, and
    // the fraction is lost on each call.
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
