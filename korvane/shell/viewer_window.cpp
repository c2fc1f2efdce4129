/*
 * Handles the main viewer window's messages, commands and painting. ViewerWndProc dispatches each
 * message by program mode: keys, mouse buttons, wheel and timers become plan navigation, zoom,
 * pan, pause or drag actions. Command messages go to ViewerCommand, which calls the load, print,
 * delete, export, view and sheet routines of other modules. Several handlers reuse others by
 * sending messages to the same window: presentation keys become button clicks, and arrow keys
 * become pan commands. The state read and changed is global: the mode record, gShell's pause flag
 * and playlist path, and the plan flags.
 */
#include "korvane/shell/viewer_window.h"

#include <gtk/gtk.h>

#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/contour_refusals.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/graphics/transformations.h"
#include "korvane/shell/app.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/file_commands.h"
#include "korvane/shell/load_commands.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/presentation.h"
#include "korvane/shell/sheet_dialogs.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/shell/zoom.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/gdi/gdi.h"

namespace korvane {
namespace {

bool Interactive()
{
    return gModeRecord.programMode == kModeInteractive;
}

// The pointer over the client area, in logical units.
void CursorPosition(plat::Window* window, int32_t& x, int32_t& y)
{
    // Starts at 0,0, so without a client window or display the result is the flipped origin.
    x = y = 0;
    GtkWidget* client = plat::ClientWidget(window);
    GdkWindow* gdkWindow = client != nullptr ? gtk_widget_get_window(client) : nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (gdkWindow != nullptr && display != nullptr) {
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
        int px = 0;
        int py = 0;
        // Position relative to the client widget's GDK window, in pixels from its top-left corner;
        // the modifier mask is not asked for.
        gdk_window_get_device_position(gdkWindow, pointer, &px, &py, nullptr);
        x = px;
        y = py;
    }
    // Flips y to count from the bottom edge, as mouse messages are converted below.
    ClientToLogical(window, x, y);
}

bool HasFocus(plat::Window* window)
{
    GtkWidget* widget = plat::WindowWidget(window);
    // Active means the toplevel window has the keyboard focus; a missing widget counts as
    // unfocused.
    return widget != nullptr && gtk_window_is_active(GTK_WINDOW(widget));
}

void TogglePause(plat::Window* window)
{
    // Resuming repaints without erasing. Pausing stops the slide timer so no further plan is
    // shown, then draws the pause mark.
    if (gShell.paused == 1) {
        gShell.paused = 0;
        plat::InvalidateWindow(window, false);
    } else {
        gShell.paused = 1;
        plat::KillTimer(window, kSlideTimer);
        DrawPauseMark();
    }
}

void ViewAndMark(int32_t code)
{
    // The pause mark is drawn again after every view change so it appears over the new view.
    ViewCommand(code);
    DrawPauseMark();
}

}  // namespace

namespace {

void SelectSlot(plat::GdiDevice& device, plat::GdiDcSlot slot)
{
    // Maps a slot to the two flags: Drawing gives (1, 0), Printer gives (0, 1), and any other slot
    // gives (0, 0).
    device.SelectOutputDC(slot == plat::GdiDcSlot::Drawing ? 1 : 0, slot == plat::GdiDcSlot::Printer ? 1 : 0);
}

}  // namespace

void PaintViewer(plat::Window*)
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    // The whole client area is repainted: what needs the plan is the drawing area.
    if (device.DrawingAreaRect().Empty()) return;
    // Raster operations belong to the selected slot, so each is read or set only after selecting
    // that slot. The output and drawing slots' operations are saved, and both are set to 1 for the
    // refresh.
    const plat::GdiDcSlot output = device.OutputSlot();
    const int32_t outputRop = device.RasterOp();
    device.SetRasterOp(1);
    SelectSlot(device, plat::GdiDcSlot::Drawing);
    const int32_t drawingRop = device.RasterOp();
    device.SetRasterOp(1);
    SelectSlot(device, output);
    RefreshPlan();
    // Both are restored afterwards, ending on the output slot that was selected on entry.
    SelectSlot(device, plat::GdiDcSlot::Drawing);
    device.SetRasterOp(drawingRop);
    SelectSlot(device, output);
    device.SetRasterOp(outputRop);
}

void ClearShellWindowState()
{
    // The plan list is closed, then the toolbar is destroyed, then the playlist path is forgotten.
    ClosePlanList();
    DestroyToolbar();
    gShell.playlistPath.clear();
}

void SetViewerIcon(plat::Window* window)
{
    // The icon comes from the compiled-in resources; when it is missing, the window keeps its
    // default icon.
    GdkPixbuf* icon = gdk_pixbuf_new_from_resource("/korvane/icons/101.png", nullptr);
    if (icon == nullptr) return;
    gtk_window_set_icon(GTK_WINDOW(plat::WindowWidget(window)), icon);
    // The window holds its own reference to the icon, so this one is released.
    g_object_unref(icon);
}

void ClientToLogical(plat::Window* window, int32_t& /*x*/, int32_t& y)
{
    // Only y changes: it is measured from the bottom edge. With a client area 600 high, y 100
    // becomes 500; x is left as it is.
    int32_t width = 0;
    int32_t height = 0;
    plat::GetClientSize(window, width, height);
    y = height - y;
}

void ViewerCommand(plat::Window* window, int32_t command, intptr_t notification)
{
    switch (command) {
        case kCmdLoadPlans:
            OnLoadPlans();
            break;
        case kCmdLoadEtude:
            OnLoadEtude();
            break;
        case kCmdLoadProposition:
            OnLoadProposition();
            break;
        case kCmdLoadCommande:
            OnLoadCommande();
            break;
        case kCmdLoadStandards:
            OnLoadPlansStandards();
            break;
        case kCmdPrinterSetup:
            ShowPrinterSetup();
            break;
        case kCmdPrintCurrent:
            // Prints the current playlist page's plan, then calls InitGraphics again once printing
            // is done.
            PrintPlan(1, CurrentPlaylistPage());
            InitGraphics();
            break;
        case kCmdPrintList:
            PrintListEntries(1);
            break;
        case kCmdDeleteCurrent:
            DeleteCurrentPlan();
            break;
        case kCmdDeleteList:
            DeleteAllPlans();
            break;
        case kCmdRename:
            OnRenamePlan();
            break;
        case kCmdCopy:
            OnCopyPlan();
            break;
        case kCmdDxfCurrent:
            ExportDxfCurrent();
            break;
        case kCmdDxfList:
            ExportDxfList();
            break;
        case kCmdZoomWindow:
            // Zoom-window, whole-page and pan commands each pass their own code to ViewCommand,
            // then redraw the pause mark.
            ViewAndMark(9);
            break;
        case kCmdWholePage:
            ViewAndMark(-1);
            break;
        case kCmdPanLeft:
            ViewAndMark(10);
            break;
        case kCmdPanRight:
            ViewAndMark(11);
            break;
        case kCmdPanUp:
            ViewAndMark(12);
            break;
        case kCmdPanDown:
            ViewAndMark(13);
            break;
        case kCmdQuit:
            // Quit goes through the close message, which posts the quit message.
            plat::SendMessage(window, plat::kMsgClose);
            break;
        case kCmdPreviousPlan:
            PreviousPlan();
            break;
        case kCmdNextPlan:
            NextPlan();
            break;
        case kCmdPhased:
            // Toggles phased display, updates its check button, and repaints with erasing.
            gPlanFlags.phasedDisplay = gPlanFlags.phasedDisplay == 1 ? 0 : 1;
            UpdateToolbar();
            plat::InvalidateWindow(window, true);
            break;
        case kCmdFolderMode:
            // The mode is reset for the new folder state before the toolbar shows the new check.
            gModeRecord.folderMode = gModeRecord.folderMode == 1 ? 0 : 1;
            ResetForFolderMode();
            UpdateToolbar();
            break;
        case kCmdPaperFormat:
            AskCustomFormat();
            break;
        case kCmdScale:
            ShowEchelleDialog();
            break;
        case kCmdCalque:
            // The notification is the combo's, passed in the message's lParam.
            CalqueComboProc(notification);
            break;
        case kCmdPlaylist: {
            // Choice 1 opens the chosen entry and choice 2 prints the playlist; any other value
            // does nothing.
            int32_t entry = -1;
            const int32_t choice = RunListePlanDlg(entry);
            if (choice == 1) OpenPlaylistEntry(entry);
            if (choice == 2) PrintPlaylist();
            break;
        }
        default:
            break;  // 3002, 3009 and 3010 do nothing
    }
}

intptr_t ViewerWndProc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    const int32_t mode = gModeRecord.programMode;
    switch (message) {
        case plat::kMsgPaint:
            // The plan is painted first, then the playlist notice and the pause mark, so both end
            // up on top of it.
            PaintViewer(window);
            DrawPlaylistNotice(window);
            DrawPauseMark();
            return 0;
        case kMsgContourRefus:
            ShowPendingContourRefus();
            return 0;
        case plat::kMsgDestroy:
            // The drawing layer is shut down when the window is destroyed.
            plat::GdiTerm();
            return 0;
        case plat::kMsgClose:
            // Closing ends the message loop; the window is not destroyed here.
            plat::PostQuitMessage(0);
            return 0;
        case plat::kMsgKeyDown:
            // In the presentation, Return acts as a middle click (pause toggle), Escape closes,
            // Space as a left click (next plan) and Backspace as a right click (previous plan).
            // These keys return at once; other keys fall through.
            if (mode == kModePresentation) {
                switch (wParam) {
                    case plat::kKeyReturn:
                        plat::SendMessage(window, plat::kMsgMButtonDown);
                        return 0;
                    case plat::kKeyEscape:
                        plat::SendMessage(window, plat::kMsgClose);
                        return 0;
                    case plat::kKeySpace:
                        plat::SendMessage(window, plat::kMsgLButtonDown);
                        return 0;
                    case plat::kKeyBackspace:
                        plat::SendMessage(window, plat::kMsgRButtonDown);
                        return 0;
                    default:
                        break;
                }
            }
            // In every mode, the key kKeyF1 + 4 repaints with erasing, and the arrows send pan
            // commands that go through ViewerCommand.
            switch (wParam) {
                case plat::kKeyF1 + 4:
                    plat::InvalidateWindow(window, true);
                    break;
                case plat::kKeyLeft:
                    plat::SendMessage(window, plat::kMsgCommand, kCmdPanLeft);
                    break;
                case plat::kKeyRight:
                    plat::SendMessage(window, plat::kMsgCommand, kCmdPanRight);
                    break;
                case plat::kKeyUp:
                    plat::SendMessage(window, plat::kMsgCommand, kCmdPanUp);
                    break;
                case plat::kKeyDown:
                    plat::SendMessage(window, plat::kMsgCommand, kCmdPanDown);
                    break;
                default:
                    break;
            }
            return 0;
        case plat::kMsgChar: {
            int32_t x = 0;
            int32_t y = 0;
            // Zooms at the pointer position in logical units: a or A uses code -1, z or Z uses
            // code 1. Any other character only redraws the pause mark.
            CursorPosition(window, x, y);
            if (wParam == 'a' || wParam == 'A') ZoomCommand(-1, x, y);
            if (wParam == 'z' || wParam == 'Z') ZoomCommand(1, x, y);
            DrawPauseMark();
            return 0;
        }
        case plat::kMsgMouseWheel: {
            // Ignored while the middle button is held, the button that drives the plan drag.
            if ((plat::WheelKeyState(wParam) & plat::kModMiddleButton) != 0) return 0;
            int32_t x = plat::PointX(lParam);
            int32_t y = plat::PointY(lParam);
            ClientToLogical(window, x, y);
            // A negative delta uses code 2 and a positive one code 3; a zero delta does nothing.
            const int32_t delta = plat::WheelDelta(wParam);
            if (delta < 0) ZoomCommand(2, x, y);
            if (delta > 0) ZoomCommand(3, x, y);
            DrawPauseMark();
            return 0;
        }
        case plat::kMsgLButtonDown:
            // A click on an inactive window only gives it the focus, so the click that activates
            // it never advances the plan.
            if (!HasFocus(window)) {
                plat::SetFocus(window);
                return 0;
            }
            // Outside the interactive mode, a left click shows the next plan unless paused; the
            // right button below shows the previous one.
            if (mode != kModeInteractive && gShell.paused == 0) NextPlan();
            return 0;
        case plat::kMsgRButtonDown:
            if (!Interactive() && gShell.paused == 0) PreviousPlan();
            return 0;
        case plat::kMsgMButtonDown:
            // In the presentation, it toggles the pause, and only when slides run on a timer. In
            // the other modes, it starts dragging the plan when metafile capture is on.
            if (mode == kModePresentation) {
                if (gSlideSettings.timer != 0) TogglePause(window);
            } else if (IsMetafileCaptureOn() != 0) {
                BeginPlanDrag(plat::PointX(lParam), plat::PointY(lParam));
            }
            return 0;
        case plat::kMsgMButtonUp:
            // The drag ends only if one was started.
            if (gPlanMetafile.dragActive != 0) EndPlanDrag(plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgMouseMove:
            // Every move is passed on in client coordinates, whether or not a drag is active.
            DragPlanMetafile(plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgTimer:
            // A timer that would load another plan waits while an input loop runs
            // (it fires again once the loop has ended).
            if (InputLoopDepth() > 0) return 0;
            if (wParam == kPlaylistTimer) {
                // The playlist timer fires once: it is killed before loading so it does not
                // repeat.
                plat::KillTimer(window, kPlaylistTimer);
                LoadPlaylist(gShell.playlistPath);
            } else if (wParam == kSlideTimer && gShell.paused == 0) {
                NextPlan();
            }
            return 0;
        case plat::kMsgCommand:
            // lParam carries the control's notification, which the calque combo uses.
            ViewerCommand(window, static_cast<int32_t>(wParam), lParam);
            return 0;
        default:
            return plat::DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace korvane
