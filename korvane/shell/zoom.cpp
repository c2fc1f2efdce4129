/*
 * Zooms and pans the plan by setting the window of transformation 1 with SetPlanFenetre and then
 * refreshing the plan. gZoomHistory keeps a 1-based list of windows with count pointing at the
 * newest. ViewCommand and the x2 zoom of ZoomCommand push their windows through PushWindow. The
 * back command, the step zooms, the drag pan and the close-up only set and refresh. Commands other
 * than ZoomAroundPoint clear closeUp. The next close-up therefore always starts a new one rather
 * than restoring beforeCloseUp. ResetZoomState sets count back to 1 for a new plan.
 */
#include "korvane/shell/zoom.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/shell/app.h"
#include "korvane/shell/point_request.h"
#include "platform/app/window.h"

namespace korvane {

ZoomHistory gZoomHistory;

namespace {

// The sheet's aspect W / H; 1 when the sheet has no size yet.
float SheetAspect()
{
    const float w = gPlanFlags.sheetWidth;
    const float h = gPlanFlags.sheetHeight;
    const float a = h > 0.0f && w > 0.0f ? w / h : 1.0f;
    return std::isfinite(a) && a > 0.0f ? a : 1.0f;
}

FenetreRecord WholeSheet()
{
    return FenetreRecord{0.0f, 0.0f, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight};
}

// Reading the window leaves transformation 1 selected for the caller's later conversions.
FenetreRecord CurrentWindow()
{
    SelectTransfo(1);
    FenetreRecord window;
    GetFenetre(window);
    return window;
}

void PushWindow(const FenetreRecord& window)
{
    // A negative count is treated as 0, so the first push lands at entry 1. When count 20 becomes
    // 21, the oldest entry is shifted out and the new window is written at entry 20.
    ZoomHistory& h = gZoomHistory;
    h.count = std::max(h.count, 0) + 1;
    if (h.count > ZoomHistory::kCapacity) {
        PushZoomHistory();
        h.count = ZoomHistory::kCapacity;
    }
    h.windows[h.count] = window;
}

// Sets the window, pushes it and refreshes the plan when it is at least 1 wide
// (and, with checkHeight, 1 high).
void SetPushRefresh(FenetreRecord window, bool checkHeight)
{
    // The negated comparisons also reject NaN sizes.
    if (!(window.xMax - window.xMin >= 1.0f)) return;
    if (checkHeight && !(window.yMax - window.yMin >= 1.0f)) return;
    SetPlanFenetre(window);
    PushWindow(window);
    RefreshPlan();
}

// Unlike SetPushRefresh, this adds no history entry.
void SetRefresh(FenetreRecord window)
{
    SetPlanFenetre(window);
    RefreshPlan();
}

// Steps the window's sides out (sign 1) or in (sign -1) about its centre.
void StepZoom(const FenetreRecord& current, int32_t sign)
{
    // The step is a seventh of the width in fast-zoom mode and a twentieth otherwise. The vertical
    // step is divided by the sheet aspect. For example, width 1000 with aspect 1.414 gives steps
    // of 50 and about 35.4, and zooming out makes the width 1100.
    const float w = current.xMax - current.xMin;
    const float s = (gModeRecord.fastZoom == 1 ? w / 7.0f : w / 20.0f) * static_cast<float>(sign);
    const float sv = s / SheetAspect();
    const FenetreRecord next{current.xMin - s, current.yMin - sv, current.xMax + s, current.yMax + sv};
    // A step that would leave a side under 10 units is refused without any change.
    if (!(next.xMax - next.xMin >= 10.0f) || !(next.yMax - next.yMin >= 10.0f)) return;
    SetRefresh(next);
}

// The window whose drawing area the box of two points fills.
bool WindowOfTwoPoints(FenetreRecord& window)
{
    ShowMessageMuet("1er point de la fenetre..", "1st point of the window..");
    float x1 = 0.0f, y1 = 0.0f;
    if (!RequestPlanPoint(2, x1, y1)) return false;
    ShowMessageMuet("2eme point de la fenetre...", "2nd point of the window...");
    // The second request starts from the first point, presumably for a rubber band anchored there.
    float x2 = x1, y2 = y1;
    if (!RequestPlanPoint(5, x2, y2)) return false;
    const float bw = std::fabs(x2 - x1);
    const float bh = std::fabs(y2 - y1);
    // Only the box width is tested, so a tall box under 10 wide is refused.
    if (!(bw >= 10.0f)) return false;
    const TransfoTable& t = gTransfoTable;
    const float ww = t.windowXMax[1] - t.windowXMin[1];
    const float wh = t.windowYMax[1] - t.windowYMin[1];
    // r and rv are the extension-to-window ratios of transformation 1 in x and y. A zero window
    // size gives 0, which the branches below refuse.
    const float r = ww != 0.0f ? (t.extensionXMax - t.extensionXMin) / ww : 0.0f;
    const float rv = wh != 0.0f ? (t.extensionYMax - t.extensionYMin) / wh : 0.0f;
    const float a = SheetAspect();
    float hw = 0.0f;
    float hh = 0.0f;
    // The box's longer side sets its half-size, and the other half-size follows from the sheet
    // aspect. For example, bw 200, bh 100, r 2 and aspect 1.414 give hw 50 and hh about 35.4.
    if (bw >= bh) {
        if (!(r > 0.0f)) return false;
        hw = (bw / 2.0f) / r;
        hh = hw / a;
    } else {
        if (!(rv > 0.0f)) return false;
        hh = (bh / 2.0f) / rv;
        hw = a * hh;
    }
    const float cx = (x1 + x2) / 2.0f;
    const float cy = (y1 + y2) / 2.0f;
    window = FenetreRecord{cx - hw, cy - hh, cx + hw, cy + hh};
    return true;
}

bool ZoomWindow(int32_t divisor, FenetreRecord& window)
{
    ShowMessageMuet("Designez la zone a zoomer....", "Select the area to zoom....");
    ZoomWindowAnswer answer;
    // The divisor is passed to the input loop as given; ViewCommand uses 8 or 4. The two screen
    // corners are converted as returned and are not reordered.
    CurrentInputLoops().requestZoomWindow(divisor, answer);
    if (answer.accepted == 0) return false;
    ConvertEcranToMonde(1, static_cast<float>(answer.x1), static_cast<float>(answer.y1), window.xMin,
                        window.yMin);
    ConvertEcranToMonde(1, static_cast<float>(answer.x2), static_cast<float>(answer.y2), window.xMax,
                        window.yMax);
    return true;
}

}  // namespace

void PushZoomHistory()
{
    // Entries 2..20 move down to 1..19, and entry 20 keeps its value until the caller overwrites
    // it. count is left for the caller to adjust.
    ZoomHistory& h = gZoomHistory;
    for (int32_t i = 1; i < ZoomHistory::kCapacity; ++i) h.windows[i] = h.windows[i + 1];
}

void ZoomCommand(int32_t code, int32_t x, int32_t y)
{
    int32_t n = 0;
    // The command acts only when the point lies in transformation 1.
    FindTransfoAtPoint(x, y, n);
    if (n != 1) return;
    gZoomHistory.closeUp = 0;
    const FenetreRecord current = CurrentWindow();
    float px = 0.0f, py = 0.0f;
    ConvertEcranToMonde(1, static_cast<float>(x), static_cast<float>(y), px, py);
    switch (code) {
        case -1: {
            ZoomHistory& h = gZoomHistory;
            // Going back decrements count and shows that entry while it is above 1. Otherwise it
            // shows the whole sheet and sets count to 1. From count 3 it shows entry 2; from count
            // 2 it shows the whole sheet, so entry 1 is never shown here.
            h.count -= 1;
            FenetreRecord window = WholeSheet();
            if (h.count > 1 && h.count <= ZoomHistory::kCapacity) {
                window = h.windows[h.count];
            } else {
                h.count = 1;
            }
            SetRefresh(window);
            break;
        }
        case 1: {
            const float a = SheetAspect();
            // The half-width is a quarter of the current width, so the window halves about the
            // point. The half-height is the half-width times the aspect on a portrait sheet and
            // divided by it otherwise. Only the width is checked.
            const float hw = (current.xMax - current.xMin) / 4.0f;
            const float hh = gPlanFlags.sheetHeight > gPlanFlags.sheetWidth ? hw * a : hw / a;
            SetPushRefresh(FenetreRecord{px - hw, py - hh, px + hw, py + hh}, false);
            break;
        }
        case 2:
            StepZoom(current, 1);
            break;
        case 3:
            StepZoom(current, -1);
            break;
        default:
            break;
    }
}

void ViewCommand(int32_t code)
{
    gZoomHistory.closeUp = 0;
    const FenetreRecord current = CurrentWindow();
    const float w = current.xMax - current.xMin;
    const float h = current.yMax - current.yMin;
    const float sw = gPlanFlags.sheetWidth;
    const float sh = gPlanFlags.sheetHeight;
    FenetreRecord window = current;
    switch (code) {
        case -1:
            window = WholeSheet();
            break;
        case 1:
            if (!WindowOfTwoPoints(window)) return;
            break;
        case 5:
        case 9:
            if (!ZoomWindow(code == 5 ? 8 : 4, window)) return;
            break;
        // Each side grows by half the size, which doubles the window. If the result goes past any
        // sheet edge, the whole sheet is shown instead.
        case 6:
            window = FenetreRecord{current.xMin - w / 2.0f, current.yMin - h / 2.0f, current.xMax + w / 2.0f,
                                   current.yMax + h / 2.0f};
            if (window.xMin < 0.0f || window.yMin < 0.0f || window.xMax > sw || window.yMax > sh)
                window = WholeSheet();
            break;
        case 7:
            // The sheet is centred in a window twice its width and height.
            window = FenetreRecord{-sw / 2.0f, -sh / 2.0f, 1.5f * sw, 1.5f * sh};
            break;
        case 10:
            // The window scrolls by a third of its size. At a sheet edge it is clamped while
            // keeping its width or height, as in the cases below.
            window.xMin -= w / 3.0f;
            window.xMax -= w / 3.0f;
            if (window.xMin < 0.0f) window.xMin = 0.0f, window.xMax = w;
            break;
        case 11:
            window.xMin += w / 3.0f;
            window.xMax += w / 3.0f;
            if (window.xMax > sw) window.xMax = sw, window.xMin = sw - w;
            break;
        case 12:
            window.yMin += h / 3.0f;
            window.yMax += h / 3.0f;
            if (window.yMax > sh) window.yMax = sh, window.yMin = sh - h;
            break;
        case 13:
            window.yMin -= h / 3.0f;
            window.yMax -= h / 3.0f;
            if (window.yMin < 0.0f) window.yMin = 0.0f, window.yMax = h;
            break;
        // Unknown codes return before any window is set or pushed.
        default:
            return;
    }
    SetPushRefresh(window, true);
}

void ZoomByState(float x, float y)
{
    // The point is truncated to a grid cell and each listed cell runs one view code. For example,
    // (2.5, 0.3) is cell (2, 0) and gives code 5. Cell (0, 2) repaints the window, and any other
    // cell does nothing.
    const int32_t i = static_cast<int32_t>(x);
    const int32_t j = static_cast<int32_t>(y);
    static constexpr struct {
        int32_t i, j, code;
    } kCells[] = {{0, 0, 1}, {0, 1, 6}, {1, 1, -1}, {1, 0, 7}, {2, 0, 5}, {2, 1, 9}};
    for (const auto& cell : kCells) {
        if (cell.i == i && cell.j == j) {
            ViewCommand(cell.code);
            return;
        }
    }
    if (i == 0 && j == 2) RepaintViewerWindow();
}

void PanByDrag()
{
    gZoomHistory.closeUp = 0;
    int32_t moves = 0;
    float startX = 0.0f, startY = 0.0f;
    for (;;) {
        int32_t transfo = 0, code = 0, list = 0;
        float x = 0.0f, y = 0.0f;
        // Locator events are read until one arrives whose code is not -1, which ends the pan.
        // Events outside transformation 1 restart the move count.
        WaitLocatorEvent(2, transfo, code, x, y, list);
        if (code != -1) return;
        if (transfo != 1) {
            moves = 0;
            continue;
        }
        ++moves;
        if (moves == 1) startX = x, startY = y;
        // The window moves by the start point minus the current point, both in plan units. In
        // fast-zoom mode every event pans from the same start. Otherwise every fifth event pans,
        // and the count restarts so the next start is taken from the new point.
        if (gModeRecord.fastZoom == 1 || moves == 5) {
            FenetreRecord window = CurrentWindow();
            const float dx = startX - x;
            const float dy = startY - y;
            window.xMin += dx, window.xMax += dx, window.yMin += dy, window.yMax += dy;
            SetRefresh(window);
            if (gModeRecord.fastZoom != 1) moves = 0;
        }
    }
}

void ZoomAroundPoint(int32_t x, int32_t y)
{
    ZoomHistory& h = gZoomHistory;
    // The first call shows a window 600 units wide centred on the point, with its height from the
    // sheet aspect, after saving the current window. The next call restores the saved window.
    // Neither call touches the history.
    if (h.closeUp == 0) {
        float px = 0.0f, py = 0.0f;
        ConvertEcranToMonde(1, static_cast<float>(x), static_cast<float>(y), px, py);
        h.beforeCloseUp = CurrentWindow();
        const float a = SheetAspect();
        SetRefresh(FenetreRecord{px - 300.0f, py - 300.0f / a, px + 300.0f, py + 300.0f / a});
        h.closeUp = 1;
    } else {
        SelectTransfo(1);
        FenetreRecord window = h.beforeCloseUp;
        SetPlanFenetre(window);
        // The window comes back exactly as it was shown: its height is not
        // recomputed from the sheet's proportions, whose rounding may differ
        // from the one the window was first set with.
        const FenetreRecord& shown = h.beforeCloseUp;
        SetFenetre(1, shown.xMin, shown.xMax, shown.yMin, shown.yMax);
        RefreshPlan();
        h.closeUp = 0;
    }
}

void RepaintViewerWindow()
{
    // Nothing happens before the main window exists. The true argument asks for the background to
    // be erased.
    if (gShell.mainWindow != nullptr) plat::InvalidateWindow(gShell.mainWindow, true);
}

void ResetZoomState()
{
    // Only count and closeUp are reset; the stored windows stay until they are overwritten.
    gZoomHistory.count = 1;
    gZoomHistory.closeUp = 0;
}

}  // namespace korvane
