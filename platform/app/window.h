// Program windows on GTK 3: creation with the styles the programs use, the
// window procedure that receives our messages (message.h), the client area's
// back buffer, invalidation and painting, mouse capture and screen metrics.
//
// Painting. Every window with a client area owns a cairo image surface
// (CAIRO_FORMAT_RGB24, client size) that GTK's draw handler copies 1:1 to the
// screen. A window is "invalid" after InvalidateWindow, a size change or its
// first showing; when GTK draws an invalid window, the procedure first gets
// kMsgPaint and draws into WindowBackBuffer(), then the buffer is copied. Draws
// of a valid window (exposure, PresentBackBuffer) copy the buffer only, so what
// was drawn outside kMsgPaint (highlights, rubber bands) stays until the next
// invalidation. Drawing outside kMsgPaint: draw into the buffer, then call
// PresentBackBuffer(). The surface is replaced on a size change (the old content
// is kept at the top left, the rest filled with the background): take it from
// WindowBackBuffer() each time, never keep it across messages.
//
// Window size means the GTK window's own size (client area plus the 1-pixel
// border of kStyleBorder); decorations of a window manager are not counted.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/app/message.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace plat {

struct Window;

using WindowProc = intptr_t (*)(Window* window, MessageId message, uintptr_t wParam, intptr_t lParam);

// Default handling: kMsgClose destroys the window; everything else returns 0.
intptr_t DefWindowProc(Window* window, MessageId message, uintptr_t wParam, intptr_t lParam);

enum WindowStyle : uint32_t {
    kStyleOverlapped = 0x01,  // decorated window with a title bar
    kStylePopup = 0x02,       // undecorated window, no title bar
    kStyleBorder = 0x04,      // a 1-pixel black border around the client area
    kStyleVisible = 0x08,     // shown at creation
};

inline constexpr int32_t kDefaultPosition = INT32_MIN;  // let the window system place it

struct WindowCreate {
    WindowProc proc = DefWindowProc;
    void* data = nullptr;  // WindowData()
    uint32_t style = kStyleOverlapped;
    const char* title = "";  // UTF-8
    int32_t x = kDefaultPosition;
    int32_t y = kDefaultPosition;
    int32_t width = 640;  // window size, at least 1 x 1
    int32_t height = 480;
    Window* owner = nullptr;         // kept above its owner
    uint32_t background = 0xFFFFFF;  // 0xRRGGBB: new buffer areas and erased paints
    intptr_t param = 0;              // lParam of kMsgCreate
    // A client widget of the creator's in place of the drawing area and its back
    // buffer (an OpenGL view, for instance): its mouse and size events become
    // messages as usual, but it paints itself; the window has no back buffer and
    // InvalidateWindow queues the widget's own redraw (TakeInvalidation tells
    // the widget whether the window was invalidated). content is what the
    // window holds: the client itself when null, else a container the creator
    // has put the client into (with bars around it). Both are destroyed with
    // the window. In a window with bars, the toolkit's keys come first (menu
    // accelerators and mnemonics), and keys typed into a bar's control go to
    // that control; only the other keys become messages.
    GtkWidget* client = nullptr;
    GtkWidget* content = nullptr;
};

// Creates the window; the procedure gets kMsgCreate before this returns.
Window* CreateWindow(const WindowCreate& create);
// Sends kMsgDestroy, ends its timers, drops its queued messages and ends modal
// loops that watch it. Nothing happens for a window that is not alive.
void DestroyWindow(Window* window);
bool IsWindow(Window* window);  // created and not yet destroyed

void* WindowData(Window* window);
void SetWindowData(Window* window, void* data);
void SetWindowProc(Window* window, WindowProc proc);

void ShowWindow(Window* window, bool show);
bool IsWindowVisible(Window* window);
void SetWindowTitle(Window* window, std::string_view utf8);

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
Rect GetWindowRect(Window* window);  // position on screen and window size
void MoveWindow(Window* window, int32_t x, int32_t y, int32_t width, int32_t height);
void GetClientSize(Window* window, int32_t& width, int32_t& height);

// The client area's back buffer (null for windows without one, such as dialogs).
cairo_surface_t* WindowBackBuffer(Window* window);
// Shows a widget's picture: copies it onto the widget's cairo context at the top
// left, replacing what is there (a draw handler's last step).
void PaintPicture(cairo_t* cr, cairo_surface_t* picture);
// Marks the window invalid and queues a redraw: kMsgPaint follows. With erase,
// the buffer is filled with the background colour before kMsgPaint.
void InvalidateWindow(Window* window, bool erase = true);
// For a window whose client paints itself: whether the window was invalidated
// since the last call (or since it was made); the window is valid afterwards.
bool TakeInvalidation(Window* window);
// Paints an invalid window now (kMsgPaint into the buffer) and queues the copy.
void UpdateWindow(Window* window);
void UpdateAllWindows();
// Queues the copy of the buffer to the screen, without kMsgPaint.
void PresentBackBuffer(Window* window);

// Mouse capture: every mouse message goes to this window until released.
void SetCapture(Window* window);
void ReleaseCapture();
Window* GetCapture();

// Keyboard focus.
void SetFocus(Window* window);

// Starts moving the window with the mouse from where the pointer is now, as a
// press on a title bar does: the window follows the pointer until the left
// button is released. For a left-button-down message of a caption-less window;
// nothing happens when the left button is no longer down.
void BeginWindowMoveDrag(Window* window);

// The window's icon from a picture resource (full path); false when it cannot be loaded.
bool SetWindowIcon(Window* window, const char* resourcePath);

// Screen metrics of the primary monitor.
enum class Metric {
    ScreenWidth,  // whole screen
    ScreenHeight,
    FullScreenWidth,  // client area of a maximised window: work area less the caption
    FullScreenHeight,
    CaptionHeight,  // title bar height assumed for decorated windows
};
int32_t GetSystemMetric(Metric metric);

// The GTK side, for the dialog and control layers.
GtkWidget* WindowWidget(Window* window);      // the GtkWindow
GtkWindow* WindowGtk(Window* window);         // the same as a GtkWindow; null for no window
GtkWidget* ClientWidget(Window* window);      // the drawing area (null when none)
Window* WindowFromWidget(GtkWidget* widget);  // the window holding widget, or null

}  // namespace plat
