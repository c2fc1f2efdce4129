// The launcher's window in the test process, driven with the real pointer:
// the hover sound once per entry, the states of a button under the mouse, the
// link's colours, tool tip and failure box.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gui/app/gui_helpers.h"
#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/app/sound.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/string_table.h"
#include "start/launcher_layout.h"
#include "start/start_dlg.h"
#include "support/desktop.h"
#include "support/test_support.h"

namespace {

class LauncherWindow : public ::testing::Test {
   protected:
    void SetUp() override
    {
        plat::SetResourceRoot("/start");
        ASSERT_TRUE(dialog_.Create(false));
        ASSERT_TRUE(guitest::WaitUntil([&] { return Viewable(dialog_.Button(start::kIdView2D)->Widget()); }));
    }
    void TearDown() override
    {
        MovePointer(0, 0);
        plat::SetResourceRoot("/korvane");
    }

    static bool Viewable(GtkWidget* widget)
    {
        GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
        return window && gdk_window_is_viewable(window);
    }

    // Moves the real pointer to a point of a widget and lets the events arrive.
    static void MovePointerTo(GtkWidget* widget, int x, int y)
    {
        int ox = 0, oy = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &ox, &oy);
        MovePointer(ox + x, oy + y);
    }
    static void MovePointer(int x, int y)
    {
        ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)).c_str()),
                  0);
        guitest::WaitUntil([] { return false; }, 200);
    }

    fixtures::ScratchDir folder_{"launcher-window"};
    start::CStartDlg dialog_{folder_.Path().string()};
};

TEST_F(LauncherWindow, HoverSoundPlaysOncePerEntry)
{
    start::CShapedButton* button = dialog_.Button(start::kIdView2D);
    GtkWidget* widget = button->Widget();
    const int w = button->Width(), h = button->Height();
    const uint64_t before = plat::SoundRequests();

    MovePointerTo(widget, w / 2, h / 2);
    EXPECT_TRUE(guitest::WaitUntil([&] { return button->Hovering(); }));
    MovePointerTo(widget, w / 2 + 10, h / 2);
    MovePointerTo(widget, w / 2 + 20, h / 2 + 3);
    EXPECT_EQ(plat::SoundRequests(), before + 1);
    EXPECT_EQ(button->CurrentState(), start::ButtonState::Hover);

    // Into the corner of its box, outside the pill: the mouse has left it.
    MovePointerTo(widget, 1, 1);
    EXPECT_TRUE(guitest::WaitUntil([&] { return !button->Hovering(); }));
    EXPECT_EQ(button->CurrentState(), start::ButtonState::Normal);
    MovePointerTo(widget, w / 2, h / 2);
    EXPECT_TRUE(guitest::WaitUntil([&] { return button->Hovering(); }));
    EXPECT_EQ(plat::SoundRequests(), before + 2);

    // A disabled button shows its disabled state even under the mouse.
    button->SetEnabled(false);
    EXPECT_EQ(button->CurrentState(), start::ButtonState::Disabled);
}

// The window has no caption of its own, but the desktop lists it by the
// program's name: the name the X server holds for it.
TEST_F(LauncherWindow, TheDesktopListsTheWindowByTheProgramsName)
{
    GtkWindow* window = GTK_WINDOW(plat::WindowWidget(dialog_.Window()));
    EXPECT_FALSE(gtk_window_get_decorated(window));
    EXPECT_STREQ(gtk_window_get_title(window), "start");
    // The X server holds the name for the window manager and the task list.
    EXPECT_NE(fixtures::WindowWithName("^start$"), "");
}

TEST_F(LauncherWindow, LinkShowsTheMakersLineInLinkColoursWithTheAddressAsTip)
{
    start::CLinkLabel& link = dialog_.Link();
    ASSERT_NE(link.Widget(), nullptr);
    EXPECT_EQ(link.Target(), plat::LoadStringResource(start::kIdsLinkTarget, plat::kLanguageFrench));
    EXPECT_FALSE(link.Text().empty());
    EXPECT_NE(link.Text(), link.Target());
    EXPECT_EQ(link.ToolTipText(), link.Target());  // an empty tip shows the target
    gchar* tip = gtk_widget_get_tooltip_text(link.Widget());
    EXPECT_EQ(std::string(tip ? tip : ""), link.Target());
    g_free(tip);
    // Fitted to its text: one line of the dialog font, narrower than its template width.
    const plat::Rect place = start::ControlPixelRect(start::kIdLink);
    EXPECT_EQ(gtk_widget_get_allocated_width(link.Widget()), link.Place().width);
    EXPECT_LT(link.Place().width, place.width + 1);
    EXPECT_GT(link.Place().height, 8);
    EXPECT_LT(link.Place().height, 20);

    const plat::ColorRef linkColour = plat::MakeColorRef(0, 0, 238);
    EXPECT_EQ(link.TextColour(), linkColour);
    MovePointerTo(link.Widget(), 10, link.Place().height / 2);
    EXPECT_TRUE(guitest::WaitUntil([&] { return link.Hovering(); }));
    EXPECT_EQ(link.TextColour(), plat::GetSysColour(plat::SysColour::Highlight));
    MovePointerTo(dialog_.Button(start::kIdQuit)->Widget(), 65, 16);
    EXPECT_TRUE(guitest::WaitUntil([&] { return !link.Hovering(); }));
    EXPECT_EQ(link.TextColour(), linkColour);
}

// The message is in the desktop's language, as the launcher's other texts are.
TEST_F(LauncherWindow, LinkThatCannotOpenBeepsAndSaysWhy)
{
    start::CLinkLabel& link = dialog_.Link();
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {
        {"fr_FR.UTF-8",
         "Impossible d'ouvrir le lien :\n\nAucune application n'est associée\nà l'extension de ce nom de "
         "fichier."},
        {"en_US.UTF-8",
         "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename "
         "extension."},
    };
    // The desktop's locale variables, put back at the end.
    const char* const variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> kept[3];
    for (size_t i = 0; i < 3; ++i)
        if (const char* value = std::getenv(variables[i])) kept[i] = value;
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        plat::ScriptedBoxes boxes;
        link.SetLinkTarget("file:///etc/passwd", "");
        link.OnLinkClicked();
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.lang;
        EXPECT_EQ(boxes.Shown()[0].text, c.text) << c.lang;
        EXPECT_EQ(boxes.Shown()[0].icon, plat::BoxIcon::Warning);
        EXPECT_FALSE(link.Visited());
        EXPECT_EQ(link.TextColour(), plat::MakeColorRef(0, 0, 238));
    }
    for (size_t i = 0; i < 3; ++i) {
        if (kept[i])
            setenv(variables[i], kept[i]->c_str(), 1);
        else
            unsetenv(variables[i]);
    }
}

TEST(LinkLabelAlone, EmptyTextShowsTheTarget)
{
    guitest::Recorder recorder;
    plat::Window* window =
        guitest::MakeWindow(recorder, plat::kStylePopup | plat::kStyleVisible, 0, 0, 400, 100);
    ASSERT_NE(window, nullptr);
    {
        start::CLinkLabel link;
        link.SetLinkTarget("https://www.korvane.example/", "");
        ASSERT_TRUE(link.Subclass(window, "", plat::Rect{5, 5, 300, 13}));
        EXPECT_EQ(link.Text(), "https://www.korvane.example/");
        EXPECT_EQ(link.ToolTipText(), "https://www.korvane.example/");
        link.SetLinkTarget("https://www.korvane.example/", "Le site");
        EXPECT_EQ(link.ToolTipText(), "Le site");
    }
    plat::DestroyWindow(window);
}

}  // namespace
