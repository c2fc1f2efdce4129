/*
 * Turns a command's CommandState into GIO actions: one makes a new action, boolean-stateful when
 * the command shows a check mark, and the other updates a group's existing action found by name.
 */
#include "tessaro/frame/command_table.h"

#include <gio/gio.h>

namespace tessaro {

GSimpleAction* NewCommandAction(const char* name, const CommandState& state)
{
    return state.checkable ? g_simple_action_new_stateful(name, nullptr, g_variant_new_boolean(state.checked))
                           : g_simple_action_new(name, nullptr);
}

void ApplyCommandState(GSimpleActionGroup* group, const char* name, const CommandState& state)
{
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(group), name);
    // A name with no action in the group is ignored, so a command can be updated before or without
    // its action.
    if (!action) return;
    g_simple_action_set_enabled(G_SIMPLE_ACTION(action), state.enabled);
    if (state.checkable)
        g_simple_action_set_state(G_SIMPLE_ACTION(action), g_variant_new_boolean(state.checked));
}

}  // namespace tessaro
