// The launcher's window size and button places, with and without Tessaro.
#include "start/launcher_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(LauncherLayout, WindowIsTheTemplateSizeInPixels)
{
    const plat::Rect window = start::DialogPixelRect();
    EXPECT_EQ(window.width, 602);
    EXPECT_EQ(window.height, 444);
}

TEST(LauncherLayout, ButtonsWithAndWithoutTessaro)
{
    struct Place {
        int32_t id, x, y, width, height;
    };
    struct Case {
        bool missing;
        std::vector<Place> buttons;  // in the order they are made
    };
    const Case cases[] = {
        {false,
         {{start::kIdView3D, 257, 343, 318, 49},
          {start::kIdView2D, 257, 283, 318, 49},
          {start::kIdBrowseFolder, 32, 299, 130, 33},
          {start::kIdQuit, 32, 340, 130, 32}}},
        // Without Tessaro: three buttons, the 2D one moved 30 pixels down,
        // halfway between the places of the two.
        {true,
         {{start::kIdView2D, 257, 313, 318, 49},
          {start::kIdBrowseFolder, 32, 299, 130, 33},
          {start::kIdQuit, 32, 340, 130, 32}}},
    };
    for (const Case& c : cases) {
        const std::vector<start::ButtonPlace> buttons = start::ArrangeLayout(c.missing);
        ASSERT_EQ(buttons.size(), c.buttons.size()) << "missing " << c.missing;
        for (size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i].text);
            EXPECT_EQ(buttons[i].id, c.buttons[i].id);
            EXPECT_EQ(buttons[i].rect.x, c.buttons[i].x);
            EXPECT_EQ(buttons[i].rect.y, c.buttons[i].y);
            EXPECT_EQ(buttons[i].rect.width, c.buttons[i].width);
            EXPECT_EQ(buttons[i].rect.height, c.buttons[i].height);
        }
    }
    EXPECT_EQ(start::ArrangeLayout(true)[0].text, "Visualiser les plans 2D");
}

}  // namespace
