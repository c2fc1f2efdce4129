// `CMainFrame`, the program's single frame window, always shown maximised: a
// GTK window whose content is a vertical box holding the view's OpenGL area
// (the bars are added around it). The frame's window procedure hands the client
// area's messages to the view and ends the program when the window goes.
#pragma once

#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/gl/gl_view.h"
#include "tessaro/frame/viewer_view.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GSimpleActionGroup GSimpleActionGroup;

namespace tessaro {

class CMainFrame {
   public:
    CMainFrame() = default;
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Creates the window with its view (and the view's OpenGL context); false,
    // with Error() telling why, when the view has no usable context.
    bool Create(const char* title);
    const std::string& Error() const { return error_; }

    // Shows the window maximised.
    void ActivateFrame();
    // Full screen and back (the view's "f" key).
    void ToggleFullScreen();
    bool FullScreen() const { return fullScreen_; }

    plat::Window* Window() const { return window_; }
    CViewerView& View() { return view_; }
    GtkWidget* Box() const { return box_; }
    // The view's commands, on the window as the action group "view".
    GSimpleActionGroup* ViewActions() const { return viewActions_; }

   private:
    static intptr_t FrameProc(plat::Window* window, plat::MessageId message, uintptr_t wParam,
                              intptr_t lParam);

    plat::Window* window_ = nullptr;
    std::unique_ptr<plat::GLView> glView_;
    GtkWidget* box_ = nullptr;
    CViewerView view_;
    GSimpleActionGroup* viewActions_ = nullptr;
    bool fullScreen_ = false;
    std::string error_;
};

}  // namespace tessaro
