// CStartDlg: the launcher's window. A caption-less window of the template's
// size with the background picture stretched over it, four pill-shaped
// buttons ("Visualiser les plans 2D" starts Korvane on its playlist,
// "Visualiser les vues 3D" Tessaro in slide-show mode, "Parcourir le CD" opens
// the launcher's folder, "Quitter" closes) and the maker's link. Dragging the
// background moves the window; Escape closes it, Enter does nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "start/link_label.h"
#include "start/shaped_button.h"

namespace start {

class CStartDlg {
   public:
    // programFolder: where the viewers are looked for and the folder that opens.
    explicit CStartDlg(std::string programFolder);
    ~CStartDlg();
    CStartDlg(const CStartDlg&) = delete;
    CStartDlg& operator=(const CStartDlg&) = delete;

    // Stores the flag and runs the window until it closes; returns 2 (cancel).
    int32_t DoModalWithFlag(bool tessaroMissing);

    // The window made, initialised and shown, without running it (tests and
    // DoModalWithFlag). False when it cannot be made.
    bool Create(bool tessaroMissing);
    plat::Window* Window() const { return window_; }
    CShapedButton* Button(int32_t id) const;
    CLinkLabel& Link() { return link_; }

    // Starts the viewer of the launcher's folder with one argument; false when
    // it did not start (nothing is shown either way).
    bool LaunchProgram(std::string_view name, std::string_view argument);

   private:
    static intptr_t Proc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam);
    bool OnInitDialog();
    void ArrangeButtons();
    void MakePillButton(int32_t id, const std::string& text, const plat::Rect& place);
    void OnPaint();
    void OnCommand(int32_t id);
    void OnBrowseFolder();
    void OnView2D();
    void OnView3D();
    void OnOK();
    void OnCancel();

    std::string folder_;
    bool tessaroMissing_ = false;
    plat::Window* window_ = nullptr;
    std::map<int32_t, std::unique_ptr<CShapedButton>> buttons_;
    CLinkLabel link_;
};

}  // namespace start
