#include "tessaro/frame/view_actions.h"

#include <gio/gio.h>

#include "tessaro/frame/viewer_view.h"

namespace tessaro {

namespace {

constexpr ViewActionName kActions[] = {
    {kCmdPoints, "display-points"},
    {kCmdWireFrame, "display-wire-frame"},
    {kCmdFilledFaces, "display-filled-faces"},
    {kCmdTextured, "display-textured"},
    {kCmdBoundingBox, "bounding-box"},
    {kCmdEdges, "polygon-edges"},
    {kCmdNormals, "vertex-normals"},
    {kCmdSmooth, "shade-smooth"},
    {kCmdFlat, "shade-flat"},
    {kCmdRenderSettings, "render-settings"},
    {kCmdGLInfo, "gl-info"},
    {kCmdAutoElevation, "auto-elevation"},
    {kCmdAutoRotateLeft, "auto-rotate-left"},
    {kCmdAutoRotateRight, "auto-rotate-right"},
    {kCmdFreeMode, "free-mode"},
    {kCmdVisualisationMode, "visualisation-mode"},
    {kCmdAutoDescent, "auto-descent"},
    {kCmdGround, "ground"},
    {kCmdExportCAD, "export-cad"},
    {kCmdBackgroundWhite, "background-white"},
    {kCmdBackgroundBlue, "background-blue"},
    {kCmdBackgroundCustom, "background-custom"},
    {kCmdNextSlide, "next-slide"},
    {kCmdPreviousSlide, "previous-slide"},
    {kCmdStopDiaporama, "start-stop-slide-show"},
    {kCmdToggleFreeMode, "toggle-free-mode"},
    {kCmdDiaporamaSettings, "slide-show-settings"},
    {kCmdSaveDiaporama, "save-slide-show"},
    {kCmdTextWhite, "text-white"},
    {kCmdTextBlack, "text-black"},
    {kCmdTextCustom, "text-custom"},
    {kCmdShowCaption, "show-caption"},
    {kCmdViewpointMode, "viewpoint-mode"},
    {kCmdSky, "sky"},
    {kCmdPrint, "print"},
    {kCmdPrintDirect, "print-direct"},
    {kCmdPrintPreview, "print-preview"},
};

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
    g_object_unref(action);
}

}  // namespace

const char* ViewActionNameOf(int32_t command)
{
    if (command >= kCmdFirstViewpoint && command <= kCmdLastViewpoint) return kViewpointAction;
    for (const ViewActionName& entry : kActions)
        if (entry.command == command) return entry.name;
    return nullptr;
}

GSimpleActionGroup* CreateViewActions(CViewerView& view)
{
    GSimpleActionGroup* group = g_simple_action_group_new();
    for (const ViewActionName& entry : kActions) {
        const CommandState state = view.QueryCommand(entry.command);
        GSimpleAction* action =
            state.checkable
                ? g_simple_action_new_stateful(entry.name, nullptr, g_variant_new_boolean(state.checked))
                : g_simple_action_new(entry.name, nullptr);
        Bind(group, action, view, entry.command);
    }
    Bind(group, g_simple_action_new(kViewpointAction, G_VARIANT_TYPE_INT32), view, 0);
    RefreshViewActions(group, view);
    return group;
}

void RefreshViewActions(GSimpleActionGroup* group, const CViewerView& view)
{
    for (const ViewActionName& entry : kActions) {
        GAction* action = g_action_map_lookup_action(G_ACTION_MAP(group), entry.name);
        if (!action) continue;
        const CommandState state = view.QueryCommand(entry.command);
        g_simple_action_set_enabled(G_SIMPLE_ACTION(action), state.enabled);
        if (state.checkable)
            g_simple_action_set_state(G_SIMPLE_ACTION(action), g_variant_new_boolean(state.checked));
    }
}

}  // namespace tessaro
