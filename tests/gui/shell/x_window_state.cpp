// Kept apart from the tests: the X headers define names (None, Bool, Status)
// that clash with GoogleTest's.
#include "gui/shell/x_window_state.h"

#include <gdk/gdkx.h>

#include <array>
#include <cstdio>

namespace guitest {

std::string XMapState(GtkWidget* window)
{
    GdkWindow* gdkWindow = window != nullptr ? gtk_widget_get_window(window) : nullptr;
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return {};
    const std::string command = "xwininfo -id " + std::to_string(gdk_x11_window_get_xid(gdkWindow)) +
                                " 2>/dev/null | sed -n 's/^ *Map State: *//p'";
    std::string state;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 128> line{};
        while (fgets(line.data(), static_cast<int>(line.size()), pipe)) state += line.data();
        pclose(pipe);
    }
    while (!state.empty() && (state.back() == '\n' || state.back() == ' ')) state.pop_back();
    return state;
}

}  // namespace guitest
