#include "tessaro/frame/main_frame.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/app/drop_files.h"
#include "platform/app/loop.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/view_actions.h"

namespace tessaro {

namespace {

void OpenDroppedFiles(plat::Window*, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) theApp.OpenDocumentFile(path);
}

}  // namespace

CMainFrame::~CMainFrame()
{
    if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
    if (viewActions_) g_object_unref(viewActions_);
}

bool CMainFrame::Create(const char* title)
{
    glView_ = std::make_unique<plat::GLView>();
    box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box_), glView_->Widget(), TRUE, TRUE, 0);

    plat::WindowCreate create;
    create.proc = FrameProc;
    create.data = this;
    create.style = plat::kStyleOverlapped;
    create.title = title;
    // The whole work area, also where no window manager maximises it.
    create.x = 0;
    create.y = 0;
    create.width = std::max(640, plat::GetSystemMetric(plat::Metric::FullScreenWidth));
    create.height = std::max(480, plat::GetSystemMetric(plat::Metric::FullScreenHeight));
    create.client = glView_->Widget();
    create.content = box_;
    window_ = plat::CreateWindow(create);
    if (!window_) {
        box_ = nullptr;
        return false;
    }
    plat::AcceptDroppedFiles(window_, OpenDroppedFiles);
    viewActions_ = CreateViewActions(view_);
    gtk_widget_insert_action_group(plat::WindowWidget(window_), "view", G_ACTION_GROUP(viewActions_));
    return true;
}

void CMainFrame::ActivateFrame()
{
    if (!plat::IsWindow(window_)) return;
    gtk_window_maximize(GTK_WINDOW(plat::WindowWidget(window_)));
    plat::ShowWindow(window_, true);
}

void CMainFrame::ToggleFullScreen()
{
    if (!plat::IsWindow(window_)) return;
    fullScreen_ = !fullScreen_;
    GtkWindow* window = GTK_WINDOW(plat::WindowWidget(window_));
    if (fullScreen_)
        gtk_window_fullscreen(window);
    else
        gtk_window_unfullscreen(window);
}

intptr_t CMainFrame::FrameProc(plat::Window* window, plat::MessageId message, uintptr_t wParam,
                               intptr_t lParam)
{
    auto* frame = static_cast<CMainFrame*>(plat::WindowData(window));
    if (!frame) return plat::DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case plat::kMsgCreate:
            if (!frame->view_.OnCreate(window, frame->glView_.get())) {
                frame->error_ = frame->view_.Error();
                return -1;
            }
            return 0;
        case plat::kMsgDestroy:
            plat::PostQuitMessage(0);
            return 0;
        case plat::kMsgClose:
            return plat::DefWindowProc(window, message, wParam, lParam);
        case plat::kMsgKeyDown:
            // The accelerator Ctrl+F: free mode and back.
            if (wParam == 'F' && (static_cast<uint32_t>(lParam) & plat::kModControl)) {
                frame->view_.OnCommand(kCmdToggleFreeMode);
                break;
            }
            frame->view_.OnMessage(message, wParam, lParam);
            break;
        default:
            frame->view_.OnMessage(message, wParam, lParam);
            break;
    }
    // The check marks and enabled commands follow every change of the view.
    if (frame->viewActions_ && message != plat::kMsgPaint)
        RefreshViewActions(frame->viewActions_, frame->view_);
    return 0;
}

}  // namespace tessaro
