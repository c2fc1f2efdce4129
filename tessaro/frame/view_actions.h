// The view's commands as GActions, one for each entry of the view's command
// table (the viewpoint buttons share "viewpoint", whose int32 parameter is the
// command id); stateful boolean actions for the commands with a check mark.
// Activating an action runs the view's command; RefreshViewActions() then
// brings every action's enabled flag and check state up to the view's state,
// as the menus and tool bar show them. The main frame puts the group on its
// window as "view".
#pragma once

#include <cstdint>

typedef struct _GSimpleActionGroup GSimpleActionGroup;

namespace tessaro {

class CViewerView;

// The action name of a command ("viewpoint" for 35001 to 35020); null when the
// view has no such command.
const char* ViewActionNameOf(int32_t command);

// A new group (the caller owns the reference) bound to the view.
GSimpleActionGroup* CreateViewActions(CViewerView& view);
void RefreshViewActions(GSimpleActionGroup* group, const CViewerView& view);

}  // namespace tessaro
