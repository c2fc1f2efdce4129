// The frame's menus, accelerators and tool tips, and the "app" action group:
// File New, Open, Save As, the snapshot, print set-up, the information bar,
// preferences, about, the recent files and Exit. Menu items and tool buttons
// name their action ("app.open", "view.display-points", ...); GTK keeps their
// enabled flags and check marks in step with the actions' own.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GSimpleActionGroup GSimpleActionGroup;

namespace tessaro {

class CMainFrame;

// "app.<name>" or "view.<name>" for a command of the menus or tool bar; empty
// when none.
std::string ActionNameOf(int32_t command);
// The tool tip of a tool-bar command (UTF-8).
std::string CommandToolTip(int32_t command);

// The menu bar from the menu model, with the accelerators on toplevel.
GtkWidget* CreateMenuBar(GtkWidget* toplevel);
// The group of the application's commands (the caller owns the reference).
GSimpleActionGroup* CreateAppActions(CMainFrame& frame);
void RefreshAppActions(GSimpleActionGroup* group, CMainFrame& frame);

}  // namespace tessaro
