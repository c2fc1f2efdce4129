// The main window's toolbar (full form with the calque combo in the
// interactive mode, reduced form in the presentation with operations), its
// tooltips and the state of its buttons.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
struct Toolbar;
}

namespace korvane {

// Commands of the main window.
enum ViewerCommand : int32_t {
    kCmdLoadPlans = 3000,
    kCmdLoadEtude = 3001,
    kCmdNothing3002 = 3002,
    kCmdLoadProposition = 3003,
    kCmdLoadCommande = 3004,
    kCmdLoadStandards = 3005,
    kCmdPrinterSetup = 3006,
    kCmdPrintCurrent = 3007,
    kCmdPrintList = 3008,
    kCmdNothing3009 = 3009,
    kCmdNothing3010 = 3010,
    kCmdDeleteCurrent = 3011,
    kCmdDeleteList = 3012,
    kCmdRename = 3013,
    kCmdCopy = 3014,
    kCmdDxfCurrent = 3015,
    kCmdDxfList = 3016,
    kCmdZoomWindow = 3017,
    kCmdWholePage = 3018,
    kCmdPanLeft = 3019,
    kCmdPanRight = 3020,
    kCmdPanUp = 3021,
    kCmdPanDown = 3022,
    kCmdQuit = 3023,
    kCmdPreviousPlan = 3024,
    kCmdNextPlan = 3025,
    kCmdPhased = 3026,
    kCmdFolderMode = 3027,
    kCmdPaperFormat = 3028,
    kCmdScale = 3029,
    kCmdCalque = 3030,
    kCmdPlaylist = 3031,
};

// 0 full form with the calque combo, 1 reduced form.
void CreateToolbar(int32_t form);
void DestroyToolbar();
// The toolbar made to show the plan or view on show: its buttons enabled and
// checked from the state, and the calque combo listing that plan's calques.
// Every command that puts a plan, a view or an empty sheet on show ends here.
void UpdateToolbar();
plat::Toolbar* ViewerToolbar();  // null when there is none

// The tooltip of a command: its string resource, cut to 63 bytes (UTF-8).
std::string GetToolTipText(int32_t command);

// The calque combo.
void FillCalqueCombo();
// A selection change of the combo made by the user: the calque chosen is shown,
// unless the plan on show does not list it (the combo is then listed again).
void CalqueComboProc(intptr_t notification);

}  // namespace korvane
