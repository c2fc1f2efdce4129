// The window record shared by the modules of platform/app (not for programs).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

#include "platform/app/loop.h"
#include "platform/app/window.h"

namespace plat {

struct Window {
    GtkWidget* widget = nullptr;    // the GtkWindow (one reference held)
    GtkWidget* client = nullptr;    // the drawing area, or null for dialogs
    GtkBuilder* builder = nullptr;  // dialogs built from a template
    WindowProc proc = DefWindowProc;
    void* data = nullptr;
    uint32_t style = 0;
    uint32_t background = 0xFFFFFF;
    cairo_surface_t* buffer = nullptr;
    int32_t reportedWidth = -1;  // last size sent with kMsgSize
    int32_t reportedHeight = -1;
    bool needsPaint = true;
    bool eraseOnPaint = true;
    bool destroying = false;
    bool hasBars = false;             // the client sits in a content container with bars around it
    ModalLoop* dialogLoop = nullptr;  // the loop of a running template dialog
};

// Registry of live windows.
void RegisterWindow(Window* window);
void UnregisterWindow(Window* window);
std::vector<Window*> LiveWindows();  // a copy: safe while windows come and go

// Marks the loops that watch the window as destroyed (loop.cpp).
void NotifyLoopsOfDestroy(Window* window);
// Applies the wait cursor state to one window (cursor.cpp).
void ApplyCursor(Window* window);
// Turns the queued, not yet dispatched button-down of the window into the
// double-click (GTK reports the second press before the double press), or
// posts the double-click when there is none (loop.cpp).
void PostDoubleClick(Window* window, MessageId down, MessageId dbl, uintptr_t wParam, intptr_t lParam);
// A window record for a GtkWindow built elsewhere (template dialogs); takes a
// reference on both objects; its closing is left to the caller (window.cpp).
Window* WrapDialogWindow(GtkWidget* gtkWindow, GtkBuilder* builder, WindowProc proc, void* data);

}  // namespace plat
