/*
 * Asks the plan code's points through the current input loops. AwaitInput turns the start point
 * into screen coordinates, requests a locator with a rubber-band shape and passes back the ending
 * code, the transformation and the world point. Answers on the plan area (transfo 1) go to
 * ServePlan for view keys and answers on other panels go to ServePanel, while list answers skip
 * both. WaitLocatorEvent waits for a bare event and maps its screen point back to the world.
 * gMarkedListI and gMarkedListJ keep the last marked list cell from one call to the next.
 */
#include "korvane/shell/point_request.h"

#include "korvane/base/point_input.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/graphics/transformations.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/progress.h"
#include "korvane/shell/zoom.h"
#include "korvane/view/plan_view.h"

namespace korvane {

namespace {

// The cell of the list panel marked last.
int32_t gMarkedListI = -1;
// Both stay -1 until a first cell is marked, and ServePanel passes the old cell before the new
// one.
int32_t gMarkedListJ = -1;

// letter must be uppercase: 'Z' matches both 'Z' and 'z'.
bool IsKey(int32_t code, char letter)
{
    return code == letter || code == letter - 'A' + 'a';
}

// The view keys and the panels around the drawing area, while a point is asked.
void ServePlan(LocatorAnswer& answer, int32_t& transfo)
{
    const int32_t code = answer.code;
    // Code 1 and any code not listed below return with transfo left unchanged.
    if (code == 1) return;
    if (IsKey(code, 'R')) {
        RedrawPlanPrecis();
    } else if (code == 2) {
        PanByDrag();
    } else if (code == 6) {
        ZoomCommand(2, answer.x, answer.y);
    } else if (code == 7) {
        ZoomCommand(3, answer.x, answer.y);
    } else if (IsKey(code, 'Z')) {
        ZoomCommand(1, answer.x, answer.y);
    } else if (IsKey(code, 'A')) {
        ZoomCommand(-1, answer.x, answer.y);
    } else if (IsKey(code, 'E')) {
        ZoomAroundPoint(answer.x, answer.y);
    } else {
        return;
    }
    // Only a served key gets here, and it sends transfo back as 0.
    transfo = 0;
}

void ServePanel(int32_t transfo, int32_t& code, float x, float y)
{
    // On a panel, x and y carry a cell, truncated: x 1.7 gives column 1.
    const int32_t i = static_cast<int32_t>(x);
    const int32_t j = static_cast<int32_t>(y);
    if (transfo == 2 && code == 1) {
        // The list choice answers that nothing was chosen.
        const int32_t chosen = 0;
        // The cell marked before, if any, goes to MovePlumeEcranStub first, then the new cell.
        if (gMarkedListI >= 0) MovePlumeEcranStub(2, gMarkedListI, gMarkedListJ);
        MovePlumeEcranStub(2, i, j);
        gMarkedListI = i, gMarkedListJ = j;
        code = 0;
        SetCommandeMenu(chosen);
    } else if (transfo == 5) {
        ZoomByState(x, y);
    } else if (transfo == 12) {
        // By cell: (0,0) gives 10, (0,1) 12, (1,0) 11, (1,1) 13. Cells outside the 2 by 2 grid do
        // nothing.
        static constexpr int32_t kScroll[2][2] = {{10, 12}, {11, 13}};  // [i][j]
        if (i >= 0 && i <= 1 && j >= 0 && j <= 1) ViewCommand(kScroll[i][j]);
    }
}

}  // namespace

void ShellLoopWindows(LoopWindows& windows)
{
    // The plan list is passed twice: as the first modeless window and as the window holding
    // kPlanListBox.
    windows.modeless[0] = PlanListWindow();
    windows.modeless[1] = ProgressWindow();
    windows.planList = PlanListWindow();
    windows.planListControl = kPlanListBox;
}

void AwaitInput(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list)
{
    int32_t ix = 0, iy = 0;
    // Shape 2 takes no start point, so the screen start stays at 0,0.
    if (shape != 2) {
        const float xs[1] = {x};
        const float ys[1] = {y};
        ConvertMondeToEcran(transfo, xs, ys, &ix, &iy, 1);
    }
    int32_t width = 0, height = 0;
    ConvertLongueurToEcran(transfo, PointReferenceLength(), width, height);
    LocatorAnswer answer;
    CurrentInputLoops().requestLocator(shape, width, ix, iy, answer);
    code = answer.code;
    transfo = answer.transfo;
    x = answer.wx;
    y = answer.wy;
    // Codes 10 and 11 with a list answer keep the answer's transfo and return at once.
    if ((code == 10 || code == 11) && answer.list != -1) {
        list = answer.list;
        return;
    }
    if (answer.list != -1) {
        list = answer.list;
        // Any other list answer forces transfo 4, and with code 1 nothing further is served.
        transfo = 4;
        if (code == 1) return;
    } else {
        list = 0;
    }
    // Codes 255 to 258 and 0 go back unserved.
    if (code >= 255 && code <= 258) return;
    if (code == 0) return;
    if (transfo == 1) {
        ServePlan(answer, transfo);
        return;
    }
    ServePanel(transfo, code, x, y);
}

void WaitLocatorEvent(int32_t mode, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list)
{
    // Stays 0 until FindTransfoAtPoint sets it, unless a list answered.
    transfo = 0;
    InputEvent event;
    CurrentInputLoops().waitEvent(mode, event);
    code = event.code;
    list = event.list;
    // A list answer returns with transfo 4, and x and y left as they came in.
    if (event.list > 0) {
        transfo = 4;
        return;
    }
    FindTransfoAtPoint(event.x, event.y, transfo);
    ConvertEcranToMonde(transfo, static_cast<float>(event.x), static_cast<float>(event.y), x, y);
}

}  // namespace korvane
