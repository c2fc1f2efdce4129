// The modal input loops of the drawing layer: the locator (a crosshair and a
// rubber band follow the mouse until a button or key ends the input), the wait
// for one raw input event and the zoom-window rectangle. They pump the window's
// messages while they wait and draw over the saved client picture, so the plan
// is never redrawn while the cursor moves.
#pragma once

#include <cstdint>

namespace plat {
struct Window;
}

namespace korvane {

// The answer of the locator.
struct LocatorAnswer {
    int32_t code = 0;      // 1 left, 0 right/Esc/command, 2 middle, 7/6 wheel, 10/11 list messages, keys
    int32_t x = 0, y = 0;  // cursor, device units
    int32_t list = -1;     // plan-list item from 1, or -1
    int32_t transfo = 0;   // transformation under the cursor
    float wx = 0.0f, wy = 0.0f;
};

// One raw input event.
struct InputEvent {
    int32_t code = -1;  // -1 move or paint, 1/3 left down/up, 0/4 right down/up, 2/5 middle, 7/6 wheel, keys
    int32_t x = 0, y = 0;
    int32_t list = -1;
};

// The zoom-window rectangle, device units, x1 <= x2 and y1 <= y2 when accepted.
struct ZoomWindowAnswer {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t accepted = 0;
};

void GdiRequestLocator(int32_t shape, int32_t width, int32_t startX, int32_t startY, LocatorAnswer& answer);
void GdiWaitEvent(int32_t mode, InputEvent& event);
void GdiRequestZoomWindow(int32_t divisor, ZoomWindowAnswer& answer);
// Orders the corners and gives the rectangle the sheet's proportions: a portrait
// sheet keeps its height and centre, any other its width and centre.
void FitZoomWindowToSheet(ZoomWindowAnswer& answer);

// The loops the point input and the view commands run; tests put scripted ones in
// place. Null entries restore the device layer's own loops.
struct InputLoops {
    void (*requestLocator)(int32_t shape, int32_t width, int32_t startX, int32_t startY,
                           LocatorAnswer& answer) = nullptr;
    void (*waitEvent)(int32_t mode, InputEvent& event) = nullptr;
    void (*requestZoomWindow)(int32_t divisor, ZoomWindowAnswer& answer) = nullptr;
};
void SetInputLoops(const InputLoops& loops);
const InputLoops& CurrentInputLoops();

// The shell's windows that the loops serve while they wait: up to four modeless
// windows (null ones skipped) whose messages go to them before anything else,
// and the plan-list view, the list control of a window, where a click answers
// the item instead of opening it under the loop.
struct LoopWindows {
    plat::Window* modeless[4] = {};
    plat::Window* planList = nullptr;
    int32_t planListControl = 0;
};
// The routine that tells them (they come and go), a seam that InstallKorvaneSeams
// fills with the shell's; none: no such windows. Returns the one replaced.
using LoopWindowsSource = void (*)(LoopWindows& windows);
LoopWindowsSource SetLoopWindowsSource(LoopWindowsSource source);

// Depth of the input loops running now; the window procedure defers what would
// reset or reload the plan while it is above 0.
int32_t InputLoopDepth();

// The cursor size word: the zoom step count, 10..120, 100 when 0.
int16_t CursorSizeWord();
// The raster-operation word of the rubber bands (6 invert, 13 copy pen).
int32_t RubberRasterWord();

void GdiDrawCrosshair(int32_t x, int32_t y, int32_t colour, int32_t withLines);
void GdiRubberLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void GdiRubberRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void GdiRubberCircle(int32_t cx, int32_t cy, int32_t x, int32_t y);
void GdiRubberSheetLandscape(int32_t x, int32_t y);
void GdiRubberSheetPortrait(int32_t x, int32_t y);
void GdiRubberDoubleLine(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
void GdiCursorCircle(int32_t x, int32_t y);
// One step of the locator's feedback: the saved client picture with the crosshair
// at C and, when band is set and S is present (sx not 0), the rubber band from S.
void DrawLocatorFeedback(int32_t shape, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t width,
                         bool band);
void GdiRubberPreview(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The preview shapes between two device points of the plan: 11 a rounded text
// frame, 12 an arrow; other codes draw nothing.
void DrawApercuForme(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawApercuCadre(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawApercuFleche(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Draws the rubber band of a shape code (above 500 reduced by 500) between S and C.
void DrawRubberShape(int32_t shape, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t width);

}  // namespace korvane
