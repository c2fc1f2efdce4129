// Scaling and moving the text zones follow the calque on show only.
#include <gtest/gtest.h>

#include <memory>

#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/view/zone_texte_draw.h"

using namespace korvane;

TEST(ZoneTexteMove, OnlyZonesOfTheCalqueOnShowScaleAndMove)
{
    ClearZonesTexte();
    ZoneTexte shown;
    // Only the zone on calque 1, the current one, changes. Its height becomes 7 × 2.5 = 17.5, cut
    // to 17. Its edges are shifted but not scaled: 100 + 10.9 gives 110, and 200 − 3.7 gives 197.
    shown.left = 100, shown.top = 200, shown.right = 300, shown.bottom = 50, shown.height = 7;
    shown.calque = 1;
    ZoneTexte other = shown;
    other.calque = 0;
    AddZoneTexte(nullptr, shown);
    AddZoneTexte(nullptr, other);
    gCurrentCalque.current = 1;

    ScaleZonesTexte(2.5f);
    MoveZonesTexte(10.9f, -3.7f);
    const ZoneTexte& a = *gZoneTexteList.zones[0];
    const ZoneTexte& b = *gZoneTexteList.zones[1];
    EXPECT_EQ(a.height, 17);  // 17.5 truncated
    EXPECT_EQ(a.left, 110);
    EXPECT_EQ(a.right, 310);
    EXPECT_EQ(a.top, 197);
    EXPECT_EQ(a.bottom, 47);
    EXPECT_EQ(b.height, 7);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 200);

    // Huge factors and shifts saturate instead of overflowing.
    ScaleZonesTexte(1.0e12f);
    MoveZonesTexte(3.0e9f, 0.0f);
    EXPECT_EQ(a.height, INT32_MAX);
    EXPECT_EQ(a.right, INT32_MAX);
    gCurrentCalque.current = 0;
    ClearZonesTexte();
}
