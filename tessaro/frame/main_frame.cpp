#include "tessaro/frame/main_frame.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/app/drop_files.h"
#include "platform/app/loop.h"
#include "tessaro/app/tessaro_app.h"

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
    return true;
}

void CMainFrame::ActivateFrame()
{
    if (!plat::IsWindow(window_)) return;
    gtk_window_maximize(GTK_WINDOW(plat::WindowWidget(window_)));
    plat::ShowWindow(window_, true);
}

intptr_t CMainFrame::FrameProc(plat::Window* window, plat::MessageId message, uintptr_t wParam,
                               intptr_t lParam)
{
    auto* frame = static_cast<CMainFrame*>(plat::WindowData(window));
    if (!frame) return plat::DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case plat::kMsgCreate:
            if (!frame->view_.OnCreate(frame->glView_.get())) {
                frame->error_ = frame->view_.Error();
                return -1;
            }
            return 0;
        case plat::kMsgDestroy:
            plat::PostQuitMessage(0);
            return 0;
        case plat::kMsgClose:
            return plat::DefWindowProc(window, message, wParam, lParam);
        default:
            return frame->view_.OnMessage(message, wParam, lParam);
    }
}

}  // namespace tessaro
