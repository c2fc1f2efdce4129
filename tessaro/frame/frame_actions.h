// The frame's menus, accelerators and tool-bar layout, read from the command
// tables of the frame (the application's and the document's commands: File
// New, Open, Save As, the snapshot, print set-up, the information bar,
// preferences, about, Exit) and of the view; and the "app" action group with
// the recent files. Menu items and tool buttons name their action
// ("app.open", "view.display-points", ...); GTK keeps their enabled flags and
// check marks in step with the actions' own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessaro/frame/command_table.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GSimpleActionGroup GSimpleActionGroup;

namespace tessaro {

class CMainFrame;

// A command of the main window's two tables, with its full action name
// ("app.<name>" or "view.<name>").
struct WindowCommand {
    int32_t id;
    std::string action;
    MenuText menu;
    const char* accelerator;
    ToolButton button;
};

std::vector<WindowCommand> WindowCommands();
std::optional<WindowCommand> FindWindowCommand(int32_t id);
// The commands with a tool-bar button, in the bar's order.
std::vector<WindowCommand> ToolBarCommands();

// The menu bar in the language, with the accelerators on toplevel.
GtkWidget* CreateMenuBar(GtkWidget* toplevel, uint16_t language);
// The group of the frame's commands (the caller owns the reference).
GSimpleActionGroup* CreateAppActions(CMainFrame& frame);
void RefreshAppActions(GSimpleActionGroup* group, CMainFrame& frame);

}  // namespace tessaro
