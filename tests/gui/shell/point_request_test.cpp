// The point input on the real main window and message queue, over a demo plan:
// the close-up key twice, then a wheel turn and a click while a point is asked,
// checked on the window's drawn picture.
#include "korvane/shell/point_request.h"

#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "korvane/base/records.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/graphics/transformations.h"
#include "korvane/shell/app.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/zoom.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "support/test_support.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

// Messages for the main window, posted once the next input loop waits (a loop
// drops the input that waits when it starts).
std::vector<plat::Msg> gStaged;

gboolean PostStaged(gpointer)
{
    if (InputLoopDepth() == 0) return G_SOURCE_CONTINUE;
    for (const plat::Msg& m : gStaged) plat::PostMessage(m.window, m.message, m.wParam, m.lParam);
    gStaged.clear();
    return G_SOURCE_REMOVE;
}

void Stage(plat::MessageId message, uintptr_t wParam, int32_t x, int32_t y)
{
    if (gStaged.empty()) g_timeout_add(10, PostStaged, nullptr);
    gStaged.push_back(plat::Msg{gShell.mainWindow, message, wParam, plat::PackPoint(x, y)});
}

// Lets the window take every pending message and paint.
void Settle()
{
    for (int i = 0; i < 40; ++i) {
        plat::Msg msg;
        while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
        g_usleep(5000);
    }
}

// The window's drawn picture.
std::vector<unsigned char> Picture()
{
    cairo_surface_t* buffer = plat::WindowBackBuffer(gShell.mainWindow);
    if (buffer == nullptr) return {};
    cairo_surface_flush(buffer);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const size_t size = static_cast<size_t>(cairo_image_surface_get_stride(buffer)) *
                        static_cast<size_t>(cairo_image_surface_get_height(buffer));
    return {data, data + size};
}

FenetreRecord Shown()
{
    SelectTransfo(1);
    FenetreRecord r;
    GetFenetre(r);
    return r;
}

class PointRequestOnDemo : public ::testing::Test {
   protected:
    void SetUp() override
    {
        const fs::path talv = dir_ / "TALV";
        fs::create_directories(talv);
        fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", talv, fs::copy_options::recursive);
        fixtures::WriteFile(talv / "TALV.INI",
                            "[Init]\r\nDossier=0\r\nLangueMenu=1\r\nFormatPapier=3\r\nEchelle=50\r\n"
                            "CouleurFond=0\r\n");
        SetProgramPathForTests((talv / "korvane").string());
        SetInputLoops(InputLoops{});
        ASSERT_EQ(app_.InitInstance(""), 1);
        const std::string plan = (talv / "BETON/B010042_01.KRD").string();
        OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
        Settle();
    }
    void TearDown() override
    {
        app_.ExitInstance();
        SetProgramPathForTests({});
    }
    fixtures::ScratchDir dir_{"point-request"};
    CKorvaneApp app_;
};

}  // namespace

TEST_F(PointRequestOnDemo, CloseUpTwiceWheelAndClickWhileAPointIsAsked)
{
    const FenetreRecord before = Shown();
    const std::vector<unsigned char> sheet = Picture();
    ASSERT_FALSE(sheet.empty());
    int32_t width = 0, height = 0;
    plat::GetClientSize(gShell.mainWindow, width, height);

    // "E" at a point: a close-up 600 units wide about it, drawn; the request ends
    // with transformation 0.
    const int32_t px = width / 4, py = height / 2;
    float wx = 0.0f, wy = 0.0f;
    ConvertEcranToMonde(1, static_cast<float>(px), static_cast<float>(height - py), wx, wy);
    Stage(plat::kMsgMouseMove, 0, px, py);
    Stage(plat::kMsgKeyDown, 'E', px, py);
    int32_t transfo = 1, code = -1, list = -1;
    float x = 0.0f, y = 0.0f;
    RequestPoint(2, transfo, code, x, y, list);
    EXPECT_EQ(code, 'E');
    EXPECT_EQ(transfo, 0);
    const FenetreRecord closeUp = Shown();
    EXPECT_NEAR(closeUp.xMax - closeUp.xMin, 600.0f, 0.5f);
    EXPECT_NEAR((closeUp.xMin + closeUp.xMax) / 2.0f, wx, 0.5f);
    Settle();
    EXPECT_NE(Picture(), sheet);

    // "E" again: the window and the drawn picture are exactly those of before.
    Stage(plat::kMsgKeyDown, 'E', px, py);
    transfo = 1;
    RequestPoint(2, transfo, code, x, y, list);
    EXPECT_EQ(transfo, 0);
    const FenetreRecord again = Shown();
    EXPECT_EQ(again.xMin, before.xMin);
    EXPECT_EQ(again.yMin, before.yMin);
    EXPECT_EQ(again.xMax, before.xMax);
    EXPECT_EQ(again.yMax, before.yMax);
    Settle();
    EXPECT_EQ(Picture(), sheet);

    // A wheel turn forward zooms in by a step and ends the request; a click then
    // answers the world point under the cursor.
    Stage(plat::kMsgMouseWheel, plat::PackWheel(plat::kWheelDelta, 0), px, py);
    transfo = 1;
    RequestPoint(2, transfo, code, x, y, list);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(transfo, 0);
    EXPECT_LT(Shown().xMax - Shown().xMin, before.xMax - before.xMin);
    ConvertEcranToMonde(1, static_cast<float>(px), static_cast<float>(height - py), wx, wy);
    Stage(plat::kMsgLButtonDown, 0, px, py);
    transfo = 1;
    RequestPoint(2, transfo, code, x, y, list);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(transfo, 1);
    EXPECT_FLOAT_EQ(x, wx);
    EXPECT_FLOAT_EQ(y, wy);
    EXPECT_EQ(InputLoopDepth(), 0);
}
