// Text zones drawn through the drawing layer: the zones of the calque on show,
// in plan units, through the captured plan; the standard-plan notice once.
#include "korvane/view/zone_texte_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/graphics_fixture.h"
#include "platform/app/message_box.h"

namespace korvane {
namespace {

uint32_t Pixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] &
           0xFFFFFF;
}

ZoneTexte MakeZone(int32_t calque, uint32_t background)
{
    ZoneTexte z;
    z.left = 100, z.top = 600, z.right = 500, z.bottom = 300;  // plan units, y upward
    z.calque = calque;
    z.style = kZoneFrame | kZoneWordBreak;
    z.frameColour = 0x000000;
    z.backgroundColour = background;
    z.textColour = 0xFF0000;  // blue
    z.height = 1;             // paper units: 50 plan units, 40 pixels here
    z.face = "Arial";
    z.text = "Attention \xE0 la reprise de b\xE9tonnage";
    return z;
}

class ZoneTexteDraw : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ClearZonesTexte();
        gCurrentCalque.current = 0;
        gPlanSettings.titleBlockType = 0;
    }
    void TearDown() override
    {
        ClearZonesTexte();
        GraphicsTest::TearDown();
    }
};

}  // namespace

TEST_F(ZoneTexteDraw, ZonesOfTheCalqueOnShowAreDrawnInThePlan)
{
    AddZoneTexte(nullptr, MakeZone(0, 0x00FFFF));  // yellow, on show
    AddZoneTexte(nullptr, MakeZone(1, 0xFF00FF));  // magenta, another calque
    EnableMetafileCapture();
    RefreshPlan();
    cairo_surface_t* window = device.Window();
    // Plan (100..500, 300..600) is pixels x 80..400, y 120..360 on the 800 x 600 window.
    EXPECT_EQ(Pixel(window, 240, 340), 0xFFFF00u);
    EXPECT_EQ(Pixel(window, 80, 240), 0x000000u);  // the frame
    EXPECT_EQ(Pixel(window, 60, 240), 0xFFFFFFu);  // outside: the plan background
    int blue = 0;
    for (int y = 121; y < 200; ++y)
        for (int x = 81; x < 399; ++x) blue += Pixel(window, x, y) != 0xFFFF00u;
    EXPECT_GT(blue, 200);  // the text at the top of the box
    if (const char* dir = std::getenv("KORVANE_TEST_PNG"))
        cairo_surface_write_to_png(window, (std::string(dir) + "/zones-in-plan.png").c_str());
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) ASSERT_NE(Pixel(window, x, y), 0xFF00FFu) << x << "," << y;

    // The other calque on show: the other zone.
    gCurrentCalque.current = 1;
    gPlanSettings.captureStamp += 1;
    RefreshPlan();
    EXPECT_EQ(Pixel(window, 240, 340), 0xFF00FFu);
}

TEST_F(ZoneTexteDraw, DeviceUnitZonesAreNotDrawnAndStandardPlansTellOnce)
{
    ZoneTexte z = MakeZone(0, 0x00FFFF);
    z.deviceUnits = 16;
    ZoneTexte* added = AddZoneTexte(nullptr, z);
    added->deviceUnits = 16;  // as a zone in pixels would be
    cairo_t* cr = cairo_create(device.Window());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    DrawZonesTexte();
    EXPECT_EQ(Pixel(device.Window(), 240, 340), 0xFFFFFFu);

    plat::ScriptedBoxes boxes;
    gPlanSettings.titleBlockType = 5;
    gZoneTexteList.onceFlag = 1;
    DrawZonesTexte();
    DrawZonesTexte();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("plan standard contient des zones de texte"), std::string::npos);
}

}  // namespace korvane
