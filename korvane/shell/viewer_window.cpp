#include "korvane/shell/viewer_window.h"

#include <gtk/gtk.h>

#include "korvane/shell/app.h"
#include "korvane/shell/records.h"
#include "korvane/shell/startup_calls.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"

namespace korvane {

void ClearShellWindowState()
{
    gShell.playlistPath.clear();
}

void SetViewerIcon(plat::Window* window)
{
    GdkPixbuf* icon = gdk_pixbuf_new_from_resource("/korvane/icons/101.png", nullptr);
    if (icon == nullptr) return;
    gtk_window_set_icon(GTK_WINDOW(plat::WindowWidget(window)), icon);
    g_object_unref(icon);
}

intptr_t ViewerWndProc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case plat::kMsgPaint:
        PaintViewer(window);
        DrawPauseMark();
        return 0;
    case plat::kMsgTimer:
        ViewerTimers(window, wParam);
        return 0;
    case plat::kMsgKeyDown:
        if (wParam == plat::kKeyEscape && gModeRecord.programMode == kModePresentation) {
            plat::SendMessage(window, plat::kMsgClose);
        }
        return 0;
    case plat::kMsgClose:
        plat::PostQuitMessage(0);
        return 0;
    case plat::kMsgDestroy:
        plat::GdiTerm();
        return 0;
    default:
        return plat::DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace korvane
