/*
 * Draws the plan's text zones on the current GDI device. Each zone of the shown calque has its
 * rectangle and text height converted through transformation 1 and its face and text converted to
 * UTF-8. The result is handed to the device as one TextBox. A standard plan that carries zones
 * also triggers a one-time information message, which is silenced by clearing the list's flag.
 */
#include "korvane/view/zone_texte_draw.h"

#include <cmath>
#include <limits>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/transformations.h"
#include "platform/files/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_box.h"

namespace korvane {
namespace {

// Title block type of a standard plan, compared with gPlanSettings.titleBlockType in
// DrawZonesTexte.
constexpr int32_t kStandardPlanTitleBlock = 5;

// The zone's rectangle in device units: both corners through transformation 1.
void ZoneTexteRect(const ZoneTexte& zone, plat::TextBox& box)
{
    // Both corners go through one call as a pair of points: index 0 gives left/top and index 1
    // gives right/bottom.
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
    // A zone in device units keeps its height as stored; otherwise the paper length is converted
    // and only its vertical component dy is used.
    if (zone.deviceUnits != 0) return zone.height;
    int32_t dx = 0;
    int32_t dy = 0;
    ConvertLongueurPapierToEcran(1, static_cast<float>(zone.height), dx, dy);
    return dy;
}

void DrawZoneTexte(const ZoneTexte& zone)
{
    plat::TextBox box;
    // A rectangle stored in device units is copied unchanged.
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
    box.face = plat::ToUtf8(zone.face);
    box.text = plat::ToUtf8(zone.text);
    plat::CurrentGdiDevice().DrawTextBox(box);
}

}  // namespace

void DrawZonesTexte()
{
    ZoneTexteList& list = gZoneTexteList;
    if (list.zones.empty()) return;
    // The message appears only while onceFlag is 1; setting it to 0 keeps later redraws of the
    // same list from repeating it.
    if (gPlanSettings.titleBlockType == kStandardPlanTitleBlock && list.onceFlag == 1) {
        ShowInformation(
            "Ce plan standard contient des zones de texte, qui ne font pas partie des plans "
            "standards.\nVeuillez contacter le support.");
        list.onceFlag = 0;
    }
    for (const auto& zone : list.zones) {
        // Null entries, zones of other calques and zones stored in device units are skipped.
        if (zone && ZoneOnShownCalque(*zone) && zone->deviceUnits == 0) DrawZoneTexte(*zone);
    }
}

}  // namespace korvane
