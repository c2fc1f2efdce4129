/*
 * Runs the modal input loops of the drawing layer: the locator, the wait for one raw event and the
 * zoom-window rectangle. Each loop pumps messages with GetMessage, first answering a plan-list
 * selection and handing the messages of the modeless windows to them, and turns mouse positions
 * into y-up logical units. The locator and the zoom window save the client bitmap, draw their
 * feedback between BeginOverlayFrame and EndOverlayFrame, and restore and free the bitmap and set
 * raster op 13 when they end. A LoopDepthGuard in every loop keeps InputLoopDepth above 0 while
 * one runs. CurrentInputLoops gives the installed loops, with the Gdi ones in place of any null
 * entry.
 */
#include "korvane/graphics/input_loops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/numbers.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls.h"

namespace korvane {

namespace {

// The cursor size word: it divides the client height for the cursor circle, and in shape 2 the
// locator's keys 43 and 45 move it in steps of 10 within 10..120.
int16_t gCursorSize = 100;
// 6 at rest; DrawLocatorFeedback sets it to 13 only for the time it draws.
int32_t gRasterWord = 6;
int32_t gLoopDepth = 0;
// The installed loops; CurrentInputLoops falls back to the Gdi loops for each null entry.
InputLoops gLoops;
LoopWindowsSource gLoopWindowsSource = nullptr;
// The text height of the zoom state that the rounded-frame preview uses; nothing sets it.
float gPreviewTextHeight = 0.0f;

// Counts the running loops for as long as one runs.
struct LoopDepthGuard {
    LoopDepthGuard() { ++gLoopDepth; }
    ~LoopDepthGuard() { --gLoopDepth; }
    LoopDepthGuard(const LoopDepthGuard&) = delete;
    LoopDepthGuard& operator=(const LoopDepthGuard&) = delete;
};

// Asks for the current device on each call instead of keeping one.
plat::GdiDevice& Device()
{
    return plat::CurrentGdiDevice();
}

// Only the height of GdiDeviceSize(1, ...) is kept; ClientWidth below keeps only the width.
int32_t ClientHeight()
{
    int32_t w = 0, h = 0, dx = 0, dy = 0;
    plat::GdiDeviceSize(1, w, h, dx, dy);
    return h;
}

int32_t ClientWidth()
{
    int32_t w = 0, h = 0, dx = 0, dy = 0;
    plat::GdiDeviceSize(1, w, h, dx, dy);
    return w;
}

// A message position in logical units (y upward).
void MessagePoint(const plat::Msg& msg, int32_t& x, int32_t& y)
{
    // The message y is turned upward: with a client height of 600, a message y of 100 gives 500.
    x = plat::PointX(msg.lParam);
    y = ClientHeight() - plat::PointY(msg.lParam);
}

// The wheel is not counted here, so a wheel message leaves the last cursor position as it was.
bool IsMouseMessage(plat::MessageId m)
{
    return m == plat::kMsgMouseMove || m == plat::kMsgLButtonDown || m == plat::kMsgLButtonUp ||
           m == plat::kMsgRButtonDown || m == plat::kMsgRButtonUp || m == plat::kMsgMButtonDown ||
           m == plat::kMsgMButtonUp;
}

// Asked again for each message because the windows can change while a loop runs; with no source,
// every entry stays null and nothing is routed.
LoopWindows CurrentLoopWindows()
{
    LoopWindows windows;
    if (gLoopWindowsSource != nullptr) gLoopWindowsSource(windows);
    return windows;
}

// A change of selection in the plan-list view: the item chosen (from 0), or -1.
int32_t PlanListHit(const plat::Msg& msg, const LoopWindows& windows)
{
    // Only a selection-change command from the plan-list window, whose wParam is the plan-list
    // control id, counts as a hit. std::max turns any negative selection into -1.
    if (windows.planList == nullptr || msg.window != windows.planList) return -1;
    if (msg.message != plat::kMsgCommand || msg.lParam != plat::kNotifySelChange) return -1;
    if (static_cast<int32_t>(msg.wParam) != windows.planListControl) return -1;
    return std::max(plat::ListBoxSelection(windows.planList, windows.planListControl), -1);
}

// Hands a message of one of the modeless windows to it; false for any other.
bool RouteToModeless(const plat::Msg& msg, const LoopWindows& windows)
{
    // A message without a window returns at once, so the null entries of the list never match it.
    if (msg.window == nullptr) return false;
    for (plat::Window* window : windows.modeless) {
        if (window != nullptr && window == msg.window) {
            plat::DispatchMessage(msg);
            return true;
        }
    }
    return false;
}

// The central plan area: the drawing area without the panels around it.
bool InCentralArea(int32_t x, int32_t y)
{
    // Example with an 800 by 600 client: x from 0 to 700, and y strictly between 42 and 552.
    const auto h = static_cast<double>(ClientHeight());
    const auto right = static_cast<int32_t>(0.875 * static_cast<double>(ClientWidth()));
    return x >= 0 && x <= right && y > 0.07 * h && y < 0.92 * h;
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Device().MoveTo(x1, y1);
    Device().LineTo(x2, y2);
}

// The locator's answer code of a message; -1 for a message that does not end it.
int32_t LocatorCode(const plat::Msg& msg, int32_t shape)
{
    // Codes 0..2 and 6/7 come from buttons and the wheel, 255..260 from the arrow and page keys,
    // and 10/11 from the user messages +1 and +3. Keys above 64 return their own code, and -1
    // keeps the loop running.
    switch (msg.message) {
        case plat::kMsgLButtonDown:
            return 1;
        case plat::kMsgRButtonDown:
            return 0;
        case plat::kMsgMButtonDown:
            return 2;
        case plat::kMsgMouseWheel:
            return plat::WheelDelta(msg.wParam) > 0 ? 7 : 6;
        case plat::kMsgCommand:
            // The menu command is stored through SetCommandeMenu and is not dispatched; it ends
            // the input as a cancel.
            SetCommandeMenu(static_cast<int32_t>(msg.wParam));
            return 0;
        case plat::kMsgKeyDown: {
            const auto key = static_cast<int32_t>(msg.wParam);
            switch (key) {
                case plat::kKeyEscape:
                    return 0;
                case plat::kKeyUp:
                    return 255;
                case plat::kKeyDown:
                    return 256;
                case plat::kKeyLeft:
                    return 257;
                case plat::kKeyRight:
                    return 258;
                case plat::kKeyPageUp:
                    return 259;
                case plat::kKeyPageDown:
                    return 260;
                default:
                    break;
            }
            // Keys 43 and 45 never end the input. In shape 2, 43 lowers the size by 10 and 45
            // raises it, clamped to 10..120, and SetZoomPas gets the result: starting from 100,
            // key 45 gives 110 and then 120, where it stays.
            if (key == 43 || key == 45) {
                if (shape == 2) {
                    gCursorSize =
                        static_cast<int16_t>(std::clamp(gCursorSize + (key == 43 ? -10 : 10), 10, 120));
                    SetZoomPas(gCursorSize);
                }
                return -1;
            }
            return key > 64 ? key : -1;
        }
        default:
            if (msg.message == plat::kMsgUser + 1) return 10;
            if (msg.message == plat::kMsgUser + 3) return 11;
            return -1;
    }
}

}  // namespace

int16_t CursorSizeWord()
{
    return gCursorSize;
}

void SetCursorSizeWord(int16_t count)
{
    // 0 becomes 100; any other value, negative ones too, is kept as given, and GdiCursorCircle
    // uses 100 in place of a value that is not positive.
    gCursorSize = count == 0 ? static_cast<int16_t>(100) : count;
}

int32_t RubberRasterWord()
{
    return gRasterWord;
}

int32_t InputLoopDepth()
{
    return gLoopDepth;
}

LoopWindowsSource SetLoopWindowsSource(LoopWindowsSource source)
{
    // Returns the previous source so that a caller can put it back.
    return std::exchange(gLoopWindowsSource, source);
}

void SetInputLoops(const InputLoops& loops)
{
    gLoops = loops;
}

const InputLoops& CurrentInputLoops()
{
    // One static set, rebuilt on every call, so the reference returned always shows the loops of
    // the latest call.
    static InputLoops loops;
    loops.requestLocator = gLoops.requestLocator != nullptr ? gLoops.requestLocator : GdiRequestLocator;
    loops.waitEvent = gLoops.waitEvent != nullptr ? gLoops.waitEvent : GdiWaitEvent;
    loops.requestZoomWindow =
        gLoops.requestZoomWindow != nullptr ? gLoops.requestZoomWindow : GdiRequestZoomWindow;
    return loops;
}

// The size r is the client height divided by the size word, in whole pixels: 600 / 100 gives 6. It
// is passed to Ellipse as both of its size arguments.
void GdiCursorCircle(int32_t x, int32_t y)
{
    const int32_t size = gCursorSize > 0 ? gCursorSize : 100;
    const int32_t r = ClientHeight() / size;
    Device().Ellipse(x, y, r, r);
}

// Saves the raster op, draws with op 13 and puts the saved op back. A colour equal to
// BackgroundIndex() becomes 0. The lines span the normalised plan area: with areaXMin 0.1 and a
// client width of 800, the horizontal line starts at x 80.
void GdiDrawCrosshair(int32_t x, int32_t y, int32_t colour, int32_t withLines)
{
    plat::GdiDevice& device = Device();
    const int32_t rop = device.RasterOp();
    device.SetRasterOp(13);
    device.SelectPen(0, 0, colour == BackgroundIndex() ? 0 : colour);
    GdiCursorCircle(x, y);
    if (withLines == 1) {
        const TransfoTable& t = gTransfoTable;
        const float w = static_cast<float>(ClientWidth());
        const float h = static_cast<float>(ClientHeight());
        Line(static_cast<int32_t>(t.areaXMin * w), y, static_cast<int32_t>(t.areaXMax * w), y);
        Line(x, static_cast<int32_t>(t.areaYMin * h), x, static_cast<int32_t>(t.areaYMax * h));
    }
    device.SetRasterOp(rop);
}

void GdiRubberLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Line(x1, y1, x2, y2);
}

// One connected path: MoveTo at (x1,y1), then three LineTo calls that close the rectangle back at
// (x1,y1).
void GdiRubberRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Line(x1, y1, x2, y1);
    Device().LineTo(x2, y2);
    Device().LineTo(x1, y2);
    Device().LineTo(x1, y1);
}

void GdiRubberCircle(int32_t cx, int32_t cy, int32_t x, int32_t y)
{
    // The radius is the distance to the cursor: centre (0,0) and cursor (3,4) give 5. Under one
    // pixel, nothing is drawn.
    const double r = std::hypot(static_cast<double>(x - cx), static_cast<double>(y - cy));
    if (r < 1.0) return;
    const auto ir = static_cast<int32_t>(r);
    Device().Ellipse(cx, cy, ir, ir);
}

void GdiRubberSheetLandscape(int32_t x, int32_t y)
{
    // A quarter of the client width, with the height at width / √2: an 800-pixel client gives 200
    // by 141, centred on the cursor.
    const int32_t w = ClientWidth() / 4;
    const auto h = static_cast<int32_t>(static_cast<double>(w) / std::sqrt(2.0));
    GdiRubberRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

void GdiRubberSheetPortrait(int32_t x, int32_t y)
{
    // An eighth of the client width, with the height at width × √2: an 800-pixel client gives 100
    // by 141.
    const int32_t w = ClientWidth() / 8;
    const auto h = static_cast<int32_t>(static_cast<double>(w) * std::sqrt(2.0));
    GdiRubberRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

void GdiRubberDoubleLine(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width)
{
    // (nx, ny) is the left normal of the segment. By default the two lines lie width/2 on each
    // side of the axis. Shape 80 keeps one line on the axis and moves the other by width against
    // the normal, and 81 moves it along the normal. For a horizontal segment of width 10, the
    // default offsets are y +5 and -5, and the int casts truncate toward zero.
    const double theta = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    const double nx = -std::sin(theta);
    const double ny = std::cos(theta);
    const double w = static_cast<double>(width);
    double offsets[2] = {w / 2.0, -w / 2.0};
    if (shape == 80) offsets[0] = 0.0, offsets[1] = -w;
    if (shape == 81) offsets[0] = 0.0, offsets[1] = w;
    for (const double d : offsets) {
        const auto dx = static_cast<int32_t>(nx * d);
        const auto dy = static_cast<int32_t>(ny * d);
        Line(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    }
}

void GdiRubberPreview(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    DrawApercuForme(shape, x1, y1, x2, y2);
}

namespace {

// Two device points as world points of the plan, drawn in the plan's transformation.
struct PlanPreview {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    int32_t previous = 0;
    // Both points are converted with transformation 1 before it is selected. Transformation 1 is
    // selected only if it is not the current one, and the destructor restores the previous one.
    PlanPreview(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) : previous(gTransfoTable.current)
    {
        ConvertEcranToMonde(1, static_cast<float>(dx1), static_cast<float>(dy1), x1, y1);
        ConvertEcranToMonde(1, static_cast<float>(dx2), static_cast<float>(dy2), x2, y2);
        if (previous != 1) SelectTransfo(1);
    }
    ~PlanPreview()
    {
        if (previous != 1) SelectTransfo(previous);
    }
    PlanPreview(const PlanPreview&) = delete;
    PlanPreview& operator=(const PlanPreview&) = delete;
    // GetVectorAngle takes the y difference first.
    float Angle() const { return GetVectorAngle(y2 - y1, x2 - x1); }
    float Distance() const { return GetDistance(x1, y1, x2, y2); }
};

}  // namespace

void DrawApercuForme(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (shape == 11) DrawApercuCadre(x1, y1, x2, y2);
    if (shape == 12) DrawApercuFleche(x1, y1, x2, y2);
}

void DrawApercuCadre(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PlanPreview p(x1, y1, x2, y2);
    // A non-finite distance draws nothing. A finite one is clamped to 0..1e9 and truncated to a
    // whole length, and the frame height is twice gPreviewTextHeight.
    const double distance = p.Distance();
    if (!std::isfinite(distance)) return;
    const auto length = static_cast<int32_t>(std::clamp(distance, 0.0, 1e9));
    DrawCadreArrondi(p.x1, p.y1, 2.0f * gPreviewTextHeight, length, p.Angle(), 1);
}

void DrawApercuFleche(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PlanPreview p(x1, y1, x2, y2);
    const float distance = p.Distance();
    if (!std::isfinite(distance)) return;
    DrawFlecheLigne(p.x1, p.y1, distance, p.Angle());
}

void DrawRubberShape(int32_t shape, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t width)
{
    // Codes above 500 map to the code 500 below: 504 draws the line of 4. Code 15 draws nothing.
    // Codes above 10 that are not listed go to the preview, which draws only 11 and 12, and codes
    // 1..3 and 10 draw nothing.
    if (shape > 500) shape -= 500;
    switch (shape) {
        case 4:
            GdiRubberLine(sx, sy, cx, cy);
            break;
        case 5:
            GdiRubberRect(sx, sy, cx, cy);
            break;
        case 6:
            GdiRubberCircle(sx, sy, cx, cy);
            break;
        case 7:
            GdiRubberSheetLandscape(cx, cy);
            break;
        case 9:
            GdiRubberSheetPortrait(cx, cy);
            break;
        case 8:
        case 80:
        case 81:
            GdiRubberDoubleLine(shape, sx, sy, cx, cy, width);
            break;
        case 15:
            break;
        default:
            if (shape > 10) GdiRubberPreview(shape, sx, sy, cx, cy);
            break;
    }
}

void DrawLocatorFeedback(int32_t shape, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t width,
                         bool band)
{
    // The crosshair always follows C with its lines. The band needs both the band flag and a start
    // point, and an sx of 0 counts as no start point.
    BeginOverlayFrame();
    gRasterWord = 13;
    GdiDrawCrosshair(cx, cy, 1, 1);
    if (sx != 0 && band) {
        Device().SelectDashDotPen(-2);
        DrawRubberShape(shape, sx, sy, cx, cy, width);
    }
    gRasterWord = 6;
    EndOverlayFrame();
}

void GdiRequestLocator(int32_t shape, int32_t width, int32_t startX, int32_t startY, LocatorAnswer& answer)
{
    // The answer is cleared first, so a loop that ends on a quit or a cancel reports the default
    // list -1.
    answer = LocatorAnswer{};
    if (shape > 500) shape -= 500;
    SaveClientBitmap();
    LoopDepthGuard depth;
    int32_t cx = startX;
    int32_t cy = startY;
    bool band = true;
    // Shape 15 never shows feedback, either at the start or on a mouse move.
    if (shape != 15) DrawLocatorFeedback(shape, startX, startY, cx, cy, width, band);
    plat::Msg msg;
    for (;;) {
        if (!plat::GetMessage(msg)) {
            answer.code = 0;  // a quit request ends the input as a cancel
            break;
        }
        const LoopWindows windows = CurrentLoopWindows();
        const int32_t item = PlanListHit(msg, windows);
        // A plan-list hit is not routed to a modeless window, so that it reaches the answer below.
        if (item < 0 && RouteToModeless(msg, windows)) continue;
        // Non-mouse messages keep the last position. The answer's point, transformation and world
        // coordinates are refreshed for every message, so they always describe the last cursor
        // position.
        if (IsMouseMessage(msg.message)) MessagePoint(msg, cx, cy);
        answer.x = cx;
        answer.y = cy;
        FindTransfoAtPoint(cx, cy, answer.transfo);
        ConvertEcranToMonde(answer.transfo, static_cast<float>(cx), static_cast<float>(cy), answer.wx,
                            answer.wy);
        // The band is shown only over transformation 1 or inside the central plan area.
        band = answer.transfo == 1 || InCentralArea(cx, cy);
        if (item >= 0) {
            // A click on an item of the plan list answers it (the plan is not opened under the loop).
            answer.list = item + 1;
            answer.code = 1;
            break;
        }
        // A message taken by the filter hook is neither answered nor dispatched.
        if (InputFilterHook(&msg) != 0) continue;
        const int32_t code = LocatorCode(msg, shape);
        if (code >= 0) {
            answer.code = code;
            // Codes 10 and 11 carry their wParam as the list value, and the message is still
            // dispatched.
            if (code == 10 || code == 11) {
                answer.list = static_cast<int32_t>(msg.wParam);
                plat::DispatchMessage(msg);
            }
            break;
        }
        if (msg.message == plat::kMsgMouseMove) {
            if (shape != 15) DrawLocatorFeedback(shape, startX, startY, cx, cy, width, band);
            continue;
        }
        // Keys and characters that did not end the input are dropped, and other messages go to
        // their window.
        if (msg.message != plat::kMsgKeyDown && msg.message != plat::kMsgChar) plat::DispatchMessage(msg);
    }
    // The saved picture is restored before it is freed, and the raster op is left at 13 whatever
    // the feedback set.
    RestoreClientBitmap();
    FreeClientBitmap();
    Device().SetRasterOp(13);
}

void GdiWaitEvent(int32_t /*mode*/, InputEvent& event)
{
    LoopDepthGuard depth;
    event = InputEvent{};
    plat::Msg msg;
    for (;;) {
        if (!plat::GetMessage(msg)) {
            event.code = 0;
            return;
        }
        const LoopWindows windows = CurrentLoopWindows();
        const int32_t item = PlanListHit(msg, windows);
        if (item >= 0) {
            event.list = item + 1;
            event.code = 1;
            return;
        }
        if (RouteToModeless(msg, windows)) continue;
        if (IsMouseMessage(msg.message)) MessagePoint(msg, event.x, event.y);
        switch (msg.message) {
            case plat::kMsgPaint:
                plat::DispatchMessage(msg);
                event.code = -1;
                return;
            case plat::kMsgKeyDown:
                // Escape gives 0, and any other key gives its own code, below 65 too, unlike the
                // locator.
                event.code = msg.wParam == plat::kKeyEscape ? 0 : static_cast<int32_t>(msg.wParam);
                return;
            case plat::kMsgMouseMove:
                event.code = -1;
                return;
            case plat::kMsgLButtonDown:
                event.code = 1;
                return;
            case plat::kMsgLButtonUp:
                event.code = 3;
                return;
            case plat::kMsgRButtonDown:
                event.code = 0;
                return;
            case plat::kMsgRButtonUp:
                event.code = 4;
                return;
            case plat::kMsgMButtonDown:
                event.code = 2;
                return;
            case plat::kMsgMButtonUp:
                event.code = 5;
                return;
            case plat::kMsgMouseWheel:
                event.code = plat::WheelDelta(msg.wParam) > 0 ? 7 : 6;
                return;
            case plat::kMsgCommand:
                // A command does not run under the wait: it ends it as the locator does.
                SetCommandeMenu(static_cast<int32_t>(msg.wParam));
                event.code = 0;
                return;
            default:
                plat::DispatchMessage(msg);
                break;
        }
    }
}

void GdiRequestZoomWindow(int32_t divisor, ZoomWindowAnswer& answer)
{
    answer = ZoomWindowAnswer{};
    answer.accepted = 1;
    const TransfoTable& t = gTransfoTable;
    // The frame keeps the proportions of the screen size recorded with the paper format, or is
    // square when either of those sizes is not positive. Example: a client width of 800, divisor 4
    // and a recorded screen of 800 by 600 give 200 by 150.
    const float ratio = t.screenHeight > 0.0f && t.screenWidth > 0.0f ? t.screenWidth / t.screenHeight : 1.0f;
    const int32_t d = divisor > 0 ? divisor : 1;
    int32_t w = ClientWidth() / d;
    int32_t h = static_cast<int32_t>(static_cast<float>(w) / ratio);
    bool resize = false;
    int32_t toggleX = 0, toggleY = 0, toggleW = w;
    int32_t cx = 0, cy = 0;
    SaveClientBitmap();
    LoopDepthGuard depth;
    plat::Msg msg;
    for (;;) {
        if (!plat::GetMessage(msg)) {
            answer.accepted = 0;
            break;
        }
        const LoopWindows windows = CurrentLoopWindows();
        if (PlanListHit(msg, windows) >= 0) {
            answer.accepted = 0;  // another plan is not opened under the zoom window
            break;
        }
        if (RouteToModeless(msg, windows)) continue;
        if (IsMouseMessage(msg.message)) MessagePoint(msg, cx, cy);
        if (msg.message == plat::kMsgMouseMove) {
            // In resize mode the frame stays centred on the anchor and its width follows the
            // horizontal distance from it, never below 1: from width 200 at anchor x 400, the
            // cursor at 450 gives 250.
            if (resize) {
                w = std::max(toggleW + (cx - toggleX), 1);
                h = static_cast<int32_t>(static_cast<float>(w) / ratio);
            }
            const int32_t ox = resize ? toggleX : cx;
            const int32_t oy = resize ? toggleY : cy;
            BeginOverlayFrame();
            Device().SelectDashDotPen(-2);
            GdiRubberRect(ox - w / 2, oy - h / 2, ox - w / 2 + w, oy - h / 2 + h);
            EndOverlayFrame();
            continue;
        }
        // The rectangle accepted is the frame drawn last, centred on the anchor or on the cursor.
        if (msg.message == plat::kMsgLButtonDown) {
            const int32_t ox = resize ? toggleX : cx;
            const int32_t oy = resize ? toggleY : cy;
            answer.x1 = ox - w / 2;
            answer.y1 = oy - h / 2;
            answer.x2 = answer.x1 + w;
            answer.y2 = answer.y1 + h;
            break;
        }
        // Right button, Escape or any command cancels. The command is not stored with
        // SetCommandeMenu here, unlike in the locator.
        if (msg.message == plat::kMsgRButtonDown || msg.message == plat::kMsgCommand ||
            (msg.message == plat::kMsgKeyDown && msg.wParam == plat::kKeyEscape)) {
            answer.accepted = 0;
            break;
        }
        // The middle button toggles resize mode; entering it anchors the frame at the cursor with
        // its current width.
        if (msg.message == plat::kMsgMButtonDown) {
            resize = !resize;
            if (resize) toggleX = cx, toggleY = cy, toggleW = w;
            continue;
        }
        if (msg.message != plat::kMsgKeyDown && msg.message != plat::kMsgChar) plat::DispatchMessage(msg);
    }
    RestoreClientBitmap();
    FreeClientBitmap();
    Device().SetRasterOp(13);
    // Only an accepted rectangle is fitted to the sheet.
    if (answer.accepted == 0) return;
    FitZoomWindowToSheet(answer);
}

void FitZoomWindowToSheet(ZoomWindowAnswer& answer)
{
    // Example: a landscape sheet of 297 by 210 and a window of x 0..200, y 0..150 keep the width
    // 200. The height becomes int(200 × 210 / 297) = 141 and is centred on 75, giving y 5..146. A
    // sheet size that is zero, negative or NaN leaves the corners only ordered.
    if (answer.x1 > answer.x2) std::swap(answer.x1, answer.x2);
    if (answer.y1 > answer.y2) std::swap(answer.y1, answer.y2);
    const float sw = gTransfoTable.sheetWidth;
    const float sh = gTransfoTable.sheetHeight;
    if (!(sw > 0.0f) || !(sh > 0.0f)) return;
    if (sh > sw) {
        const int32_t height = answer.y2 - answer.y1;
        const auto width = static_cast<int32_t>(static_cast<float>(height) * sw / sh);
        const int32_t centre = (answer.x1 + answer.x2) / 2;
        answer.x1 = centre - width / 2;
        answer.x2 = answer.x1 + width;
    } else {
        const int32_t width = answer.x2 - answer.x1;
        const auto height = static_cast<int32_t>(static_cast<float>(width) * sh / sw);
        const int32_t centre = (answer.y1 + answer.y2) / 2;
        answer.y1 = centre - height / 2;
        answer.y2 = answer.y1 + height;
    }
}

}  // namespace korvane
