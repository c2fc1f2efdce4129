/*
 * Turns the view's command table into a GSimpleActionGroup. Each action is bound to a Binding on
 * the heap that holds the view, the group and the command id; the signal's destroy callback frees
 * it once the handler goes. Activating an action calls the view's OnCommand, then refreshes the
 * state of every table action in the group.
 */
#include "tessaro/frame/view_actions.h"

#include <gio/gio.h>

#include "tessaro/frame/viewer_view.h"

namespace tessaro {

namespace {

constexpr const char* kViewpointAction = "viewpoint";

struct Binding {
    CViewerView* view;
    GSimpleActionGroup* group;
    int32_t command;
};

void Activated(GSimpleAction*, GVariant* parameter, gpointer data)
{
    auto* binding = static_cast<Binding*>(data);
    int32_t command = binding->command;
    // An int32 parameter, such as the one the shared viewpoint action carries, replaces the bound
    // id.
    if (parameter && g_variant_is_of_type(parameter, G_VARIANT_TYPE_INT32))
        command = g_variant_get_int32(parameter);
    binding->view->OnCommand(command);
    RefreshViewActions(binding->group, *binding->view);
}

void Bind(GSimpleActionGroup* group, GSimpleAction* action, CViewerView& view, int32_t command)
{
    auto* binding = new Binding{&view, group, command};
    g_signal_connect_data(
        action, "activate", G_CALLBACK(Activated), binding,
        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
    // The group's map keeps its own reference, so dropping the reference from creation leaves the
    // group as the owner.
    g_object_unref(action);
}

}  // namespace

const char* ViewActionNameOf(int32_t command)
{
    if (command >= kCmdFirstViewpoint && command <= kCmdLastViewpoint) return kViewpointAction;
    const Command<CViewerView>* entry = FindCommand(CViewerView::Commands(), command);
    return entry ? entry->action : nullptr;
}

GSimpleActionGroup* CreateViewActions(CViewerView& view)
{
    GSimpleActionGroup* group = g_simple_action_group_new();
    for (const Command<CViewerView>& entry : CViewerView::Commands())
        Bind(group, NewCommandAction(entry.action, StateOf(entry, view)), view, entry.id);
    // The viewpoint action has no table entry, so RefreshViewActions never changes its state.
    Bind(group, g_simple_action_new(kViewpointAction, G_VARIANT_TYPE_INT32), view, 0);
    RefreshViewActions(group, view);
    return group;
}

void RefreshViewActions(GSimpleActionGroup* group, const CViewerView& view)
{
    for (const Command<CViewerView>& entry : CViewerView::Commands())
        ApplyCommandState(group, entry.action, StateOf(entry, view));
}

}  // namespace tessaro
