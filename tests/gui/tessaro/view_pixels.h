// The running program's main frame, and the pixels of its view as shown on
// screen.
#pragma once

#include <gtk/gtk.h>

#include "gui/app/gui_helpers.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"

namespace tessarotest {

// The main frame of an application that was started (null when it has none).
inline tessaro::CMainFrame* MainFrame(const tessaro::CTessaroApp& app)
{
    return static_cast<tessaro::CMainFrame*>(app.Frame());
}

// The middle of the frame's view (0xRRGGBB).
inline uint32_t MiddlePixel(tessaro::CMainFrame& frame)
{
    GtkWidget* client = plat::ClientWidget(frame.Window());
    GtkAllocation at{};
    gtk_widget_get_allocation(client, &at);
    return guitest::ScreenPixel(plat::WindowWidget(frame.Window()), at.x + at.width / 2,
                                at.y + at.height / 2);
}

// The colour channel that dominates the middle of the view: 0 red, 1 green, 2 blue, -1 none.
inline int MiddleChannel(tessaro::CMainFrame& frame)
{
    const uint32_t c = MiddlePixel(frame);
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (r > g + 40 && r > b + 40) return 0;
    if (g > r + 40 && g > b + 40) return 1;
    if (b > r + 40 && b > g + 40) return 2;
    return -1;
}

}  // namespace tessarotest
