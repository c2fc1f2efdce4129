// `CMainFrame`, the program's single frame window, always shown maximised: a
// GTK window holding, from top to bottom, the menu bar, the tool bar, the
// information bar beside the view's OpenGL drawing, and the status bar. The
// frame's window procedure hands the client area's messages to the view and
// ends the program when the window goes.
//
// Menus, tool buttons and accelerators are bound to two action groups on the
// window: "view" (the view's commands, view_actions.h) and "app" (the
// application's and the document's commands, frame_actions.cpp).
//
// Files: main_frame.cpp (window, bars, full screen), frame_actions.cpp (menus,
// accelerators, the frame's command table), info_bar.cpp (the information bar).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "platform/app/window.h"
#include "platform/gl/gl_view.h"
#include "tessaro/app/main_window.h"
#include "tessaro/frame/command_table.h"
#include "tessaro/frame/frame_actions.h"
#include "tessaro/frame/info_bar.h"
#include "tessaro/frame/viewer_view.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkToolItem GtkToolItem;
typedef struct _GSimpleActionGroup GSimpleActionGroup;
typedef struct _GdkKeymap GdkKeymap;

namespace tessaro {

class FrameContext;

// Command ids of the frame and the application.
enum FrameCommand : int32_t {
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileSave = 57603,
    kCmdFileSaveAs = 57604,
    kCmdPrintSetup = 57606,
    kCmdFirstRecentFile = 57616,
    kCmdAbout = 57664,
    kCmdAppExit = 57665,
    kCmdSnapshot = 32812,
    kCmdInfoBar = 32814,
    kCmdPreferences = 32830,
};

class CMainFrame : public MainWindow {
   public:
    // The frame and its view get what they need of the application from context.
    explicit CMainFrame(FrameContext& context);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Creates the window with its bars and its view (and the view's OpenGL
    // context); false, with Error() telling why, when the view has no usable
    // context.
    // The menus, the tool tips and the dialogs are in the language (French or
    // English).
    bool Create(const char* title, uint16_t language);
    uint16_t Language() const { return language_; }
    const std::string& Error() const { return error_; }

    // Shows the window maximised.
    void ActivateFrame() override;
    void ShowModel(CScene& scene, const std::string& caption) override;
    void ShowEmpty(const std::string& caption, bool erase) override;
    bool MakeCurrent() override { return view_.MakeCurrent(); }
    // Full screen and back (the view's "f" key): entering hides the menu and
    // the bars that are visible; leaving shows again exactly those.
    void ToggleFullScreen();
    bool FullScreen() const { return fullScreen_; }

    // The information bar: filled after a model was read, emptied by File New.
    void FillInfoBar(CScene* scene);
    void ClearInfoBar();
    CInfoBar& InfoBar() { return infoBar_; }
    void ShowInfoBar(bool shown);
    bool InfoBarShown() const;

    // The viewpoint buttons after the next-slide button: a separator and one
    // button for each of the first at most 9 markers of each list (35001 ...,
    // 35012 ...); none when both counts are 0.
    void BuildViewpointButtons(int32_t firstCount, int32_t secondCount);
    // The commands of the tool bar's buttons in order (0 for a separator).
    std::vector<int32_t> ToolBarButtons() const;
    GtkWidget* ToolButton(int32_t command) const;

    // The status bar's message pane and frames-per-second pane.
    std::string StatusText() const;
    std::string FramesPerSecondPane() const;
    void SetStatusText(const std::string& utf8);

    // Brings the enabled flags and check marks of both groups up to date.
    void RefreshActions();

    plat::Window* Window() const override { return window_; }
    FrameContext& Context() const { return context_; }
    CViewerView& View() { return view_; }
    GtkWidget* Box() const { return box_; }
    GtkWidget* MenuBar() const { return menuBar_; }
    GtkWidget* ToolBar() const { return toolBar_; }
    GtkWidget* StatusBar() const { return statusBar_; }
    // The view's commands, on the window as the action group "view".
    GSimpleActionGroup* ViewActions() const { return viewActions_; }
    // The application's commands, on the window as the action group "app".
    GSimpleActionGroup* AppActions() const { return appActions_; }

    // The frame's commands (frame_actions.cpp); OnCommand runs one when it is
    // enabled, or opens a recent file (kCmdFirstRecentFile + index).
    static std::span<const Command<CMainFrame>> Commands();
    void OnCommand(int32_t command);
    // Files dropped on the window: each opens as File > Open opens it.
    void OnDropFiles(const std::vector<std::string>& paths);

   private:
    static intptr_t FrameProc(plat::Window* window, plat::MessageId message, uintptr_t wParam,
                              intptr_t lParam);
    void CreateBars();
    void CreateToolBar();
    // Gives a new tool button its picture and tip, which follow its check mark
    // when the command's button looks otherwise while checked.
    void ShowButtonLook(GtkToolItem* item, const WindowCommand& command);
    void CreateStatusBar();
    void UpdateStatusPanes();
    // The window is going: what the frame hooked to things that outlive it
    // (the keyboard) is unhooked, and the bars are forgotten.
    void OnDestroy();
    void ConnectViewDialogs();

    FrameContext& context_;
    plat::Window* window_ = nullptr;
    std::unique_ptr<plat::GLView> glView_;
    GtkWidget* box_ = nullptr;
    GtkWidget* middle_ = nullptr;
    GtkWidget* menuBar_ = nullptr;
    GtkWidget* toolBar_ = nullptr;
    GtkWidget* statusBar_ = nullptr;
    GtkWidget* messagePane_ = nullptr;
    GtkWidget* fpsPane_ = nullptr;
    GtkWidget* lockPanes_[3] = {};
    CViewerView view_;
    CInfoBar infoBar_;
    GSimpleActionGroup* viewActions_ = nullptr;
    GSimpleActionGroup* appActions_ = nullptr;
    GdkKeymap* keymap_ = nullptr;
    unsigned long keymapHandler_ = 0;
    bool fullScreen_ = false;
    bool barsShown_[3] = {};  // status, tool and information bars before full screen
    uint16_t language_ = plat::kLanguageFrench;
    std::string error_;
};

// The maker of the application's main window: the main frame on the context
// and the document (see MainWindowMaker).
std::unique_ptr<MainWindow> MakeMainFrame(FrameContext& context, CViewerDoc& document, const char* title,
                                          uint16_t language, std::string& error);

}  // namespace tessaro
