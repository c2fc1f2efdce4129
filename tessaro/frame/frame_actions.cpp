#include "tessaro/frame/frame_actions.h"

#include <gtk/gtk.h>

#include <vector>

#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/save_dialog.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/dialogs.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/view_actions.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

struct AppAction {
    int32_t command;
    const char* name;
};

constexpr AppAction kAppActions[] = {
    {kCmdFileNew, "new"},       {kCmdFileOpen, "open"},
    {kCmdFileSave, "save"},     {kCmdFileSaveAs, "save-as"},
    {kCmdSnapshot, "snapshot"}, {kCmdPrintSetup, "print-setup"},
    {kCmdAbout, "about"},       {kCmdAppExit, "quit"},
    {kCmdInfoBar, "info-bar"},  {kCmdPreferences, "preferences"},
};

constexpr const char* kRecentAction = "recent-file";

// The menu's section of recently used files, and the files it shows.
GMenu* gRecentSection = nullptr;
std::vector<std::string> gRecentShown;

void UpdateRecentSection()
{
    const std::vector<std::string>& files = theApp.recentFiles.Entries();
    if (!gRecentSection || files == gRecentShown) return;
    gRecentShown = files;
    g_menu_remove_all(gRecentSection);
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t slash = files[i].find_last_of("/\\");
        const std::string name = slash == std::string::npos ? files[i] : files[i].substr(slash + 1);
        GMenuItem* item = g_menu_item_new(nullptr, nullptr);
        g_menu_item_set_action_and_target_value(item, "app.recent-file",
                                                g_variant_new_int32(static_cast<int32_t>(i)));
        g_menu_item_set_label(item, ("_" + std::to_string(i + 1) + " " + plat::ToUtf8(name)).c_str());
        g_menu_append_item(gRecentSection, item);
        g_object_unref(item);
    }
}

struct ToolTip {
    int32_t command;
    const char* text;
};

constexpr ToolTip kToolTips[] = {
    {kCmdFileNew, "Nouveau"},
    {kCmdFileOpen, "Ouvrir"},
    {kCmdFileSaveAs, "Enregistrer sous (VXL)"},
    {kCmdPrint, "Imprimer"},
    {kCmdAbout, "A propos du Tessaro"},
    {kCmdPoints, "Affichage en points"},
    {kCmdWireFrame, "Affichage filaire"},
    {kCmdFilledFaces, "Affichage en faces pleines"},
    {kCmdTextured, "Affichage texturé"},
    {kCmdBoundingBox, "Bounding box"},
    {kCmdEdges, "Contours polygones"},
    {kCmdNormals, "Normales des sommets"},
    {kCmdGround, "affichage du quadrillage"},
    {kCmdToggleFreeMode, "Passage mode libre"},
    {kCmdAutoRotateLeft, "rotation gauche auto"},
    {kCmdAutoRotateRight, "rotation droite auto"},
    {kCmdAutoElevation, "elevation auto"},
    {kCmdAutoDescent, "descente auto"},
    {kCmdExportCAD, "Export vers application CAO"},
    {kCmdPreviousSlide, "Vue Précédente"},
    {kCmdStopDiaporama, "Arrête le diaporama"},
    {kCmdNextSlide, "Vue Suivante"},
};

struct Accelerator {
    guint key;
    GdkModifierType modifiers;
    const char* action;
};

constexpr Accelerator kAccelerators[] = {
    {GDK_KEY_n, GDK_CONTROL_MASK, "app.new"},
    {GDK_KEY_o, GDK_CONTROL_MASK, "app.open"},
    {GDK_KEY_s, GDK_CONTROL_MASK, "app.save"},
    {GDK_KEY_p, GDK_CONTROL_MASK, "view.print"},
    {GDK_KEY_f, GDK_CONTROL_MASK, "view.toggle-free-mode"},
};

void Item(GMenu* menu, const char* label, const char* action, const char* accel = nullptr)
{
    GMenuItem* item = g_menu_item_new(label, action);
    if (accel) g_menu_item_set_attribute(item, "accel", "s", accel);
    g_menu_append_item(menu, item);
    g_object_unref(item);
}

GMenu* Section(GMenu* menu)
{
    GMenu* section = g_menu_new();
    g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    g_object_unref(section);
    return section;
}

GMenuModel* MenuModel()
{
    GMenu* bar = g_menu_new();
    auto submenu = [bar](const char* label) {
        GMenu* menu = g_menu_new();
        g_menu_append_submenu(bar, label, G_MENU_MODEL(menu));
        g_object_unref(menu);
        return menu;
    };
    GMenu* file = submenu("_Fichier");
    GMenu* s = Section(file);
    Item(s, "_Nouveau", "app.new", "<Control>n");
    Item(s, "_Ouvrir...", "app.open", "<Control>o");
    Item(s, "En_registrer sous... (VXL)", "app.save-as");
    Item(s, "En_registrer capture d'écran sous...", "app.snapshot");
    Item(s, "Export CAO", "view.export-cad");
    s = Section(file);
    Item(s, "_Imprimer...", "view.print", "<Control>p");
    Item(s, "Aperçu a_vant impression", "view.print-preview");
    Item(s, "C_onfiguration de l'impression...", "app.print-setup");
    gRecentSection = Section(file);
    Item(Section(file), "_Quitter", "app.quit");

    GMenu* view = submenu("_Affichage");
    s = Section(view);
    Item(s, "points", "view.display-points");
    Item(s, "filaire", "view.display-wire-frame");
    Item(s, "faces pleines", "view.display-filled-faces");
    Item(s, "textures", "view.display-textured");
    s = Section(view);
    Item(s, "Bounding box", "view.bounding-box");
    Item(s, "Contours polygones", "view.polygon-edges");
    Item(s, "Normales des sommets", "view.vertex-normals");
    s = Section(view);
    Item(s, "mode SMOOTH", "view.shade-smooth");
    Item(s, "mode FLAT", "view.shade-flat");
    Item(s, "Activer le ciel", "view.sky");
    s = Section(view);
    Item(s, "Barre d'information 3D", "app.info-bar");
    Item(s, "Configuration du rendu", "view.render-settings");
    Item(s, "info GL/WIN32", "view.gl-info");

    GMenu* camera = submenu("_Caméra");
    s = Section(camera);
    Item(s, "mode libre", "view.free-mode");
    Item(s, "mode Visualisation", "view.visualisation-mode");
    Item(s, "point de vue", "view.viewpoint-mode");
    Item(Section(camera), "Passage mode libre", "view.toggle-free-mode", "<Control>f");

    GMenu* colours = submenu("C_ouleurs");
    GMenu* background = g_menu_new();
    Item(background, "Blanc", "view.background-white");
    Item(background, "Bleu", "view.background-blue");
    Item(background, "Couleur personnalisée...", "view.background-custom");
    g_menu_append_submenu(colours, "Fond", G_MENU_MODEL(background));
    g_object_unref(background);
    GMenu* texts = g_menu_new();
    Item(texts, "Blanc", "view.text-white");
    Item(texts, "Noir", "view.text-black");
    Item(texts, "couleur personnalisée", "view.text-custom");
    g_menu_append_submenu(colours, "Textes", G_MENU_MODEL(texts));
    g_object_unref(texts);

    GMenu* show = submenu("_Diaporama");
    s = Section(show);
    Item(s, "Vue Suivante", "view.next-slide");
    Item(s, "Vue Précédente", "view.previous-slide");
    s = Section(show);
    Item(s, "Paramétrage", "view.slide-show-settings");
    Item(s, "Sauvegarder", "view.save-slide-show");
    Item(s, "Voir les Informations", "view.show-caption");

    GMenu* options = submenu("O_ptions");
    Item(options, "Préférences", "app.preferences");
    GMenu* help = submenu("_?");
    Item(help, "_A propos du Tessaro...", "app.about");
    return G_MENU_MODEL(bar);
}

void OnFileSaveAs(CMainFrame& frame)
{
    if (!theApp.document || !theApp.document->IsLoaded()) return;
    plat::SaveFileRequest request;
    request.title = "Enregistrer sous";
    request.filterName = "talv binaires  (*.vxl)";
    request.pattern = "*.vxl";
    request.initialPath = plat::NativePath(theApp.document->SaveAsInitialName());
    std::optional<std::string> chosen = plat::AskSaveFileName(frame.Window(), request);
    if (!chosen) return;
    std::string path = *chosen;
    const size_t slash = path.rfind('/');
    if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".vxl";
    const DocOutcome outcome = theApp.document->SaveAs(path);
    if (outcome.kind == DocOutcome::Refused && !outcome.message.empty())
        plat::MessageBox(frame.Window(), outcome.message, plat::ToUtf8(path), plat::BoxButtons::Ok,
                         plat::BoxIcon::Error);
}

struct Binding {
    CMainFrame* frame;
    int32_t command;
};

void Activated(GSimpleAction*, GVariant* parameter, gpointer data)
{
    auto* binding = static_cast<Binding*>(data);
    int32_t command = binding->command;
    if (parameter && g_variant_is_of_type(parameter, G_VARIANT_TYPE_INT32))
        command = kCmdFirstRecentFile + g_variant_get_int32(parameter);
    binding->frame->OnCommand(command);
    binding->frame->RefreshActions();
}

void Bind(GSimpleActionGroup* group, GSimpleAction* action, CMainFrame& frame, int32_t command)
{
    auto* binding = new Binding{&frame, command};
    g_signal_connect_data(
        action, "activate", G_CALLBACK(Activated), binding,
        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
    g_object_unref(action);
}

gboolean OnAccelerator(GtkAccelGroup*, GObject* acceleratable, guint key, GdkModifierType modifiers, gpointer)
{
    for (const Accelerator& a : kAccelerators) {
        if (gdk_keyval_to_lower(key) != a.key ||
            (modifiers & gtk_accelerator_get_default_mod_mask()) != a.modifiers)
            continue;
        const std::string name(a.action);
        const size_t dot = name.find('.');
        GActionGroup* group =
            gtk_widget_get_action_group(GTK_WIDGET(acceleratable), name.substr(0, dot).c_str());
        if (!group) return FALSE;
        const std::string action = name.substr(dot + 1);
        if (!g_action_group_get_action_enabled(group, action.c_str())) return TRUE;
        g_action_group_activate_action(group, action.c_str(), nullptr);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::string ActionNameOf(int32_t command)
{
    for (const AppAction& a : kAppActions)
        if (a.command == command) return std::string("app.") + a.name;
    if (const char* name = ViewActionNameOf(command)) return std::string("view.") + name;
    return {};
}

std::string CommandToolTip(int32_t command)
{
    for (const ToolTip& t : kToolTips)
        if (t.command == command) return t.text;
    return {};
}

GtkWidget* CreateMenuBar(GtkWidget* toplevel)
{
    GMenuModel* model = MenuModel();
    GtkWidget* bar = gtk_menu_bar_new_from_model(model);
    g_object_unref(model);
    GtkAccelGroup* accelerators = gtk_accel_group_new();
    for (const Accelerator& a : kAccelerators)
        gtk_accel_group_connect(accelerators, a.key, a.modifiers, GtkAccelFlags(0),
                                g_cclosure_new(G_CALLBACK(OnAccelerator), nullptr, nullptr));
    gtk_window_add_accel_group(GTK_WINDOW(toplevel), accelerators);
    g_object_unref(accelerators);
    return bar;
}

GSimpleActionGroup* CreateAppActions(CMainFrame& frame)
{
    GSimpleActionGroup* group = g_simple_action_group_new();
    for (const AppAction& a : kAppActions) {
        GSimpleAction* action = a.command == kCmdInfoBar ? g_simple_action_new_stateful(
                                                               a.name, nullptr, g_variant_new_boolean(FALSE))
                                                         : g_simple_action_new(a.name, nullptr);
        Bind(group, action, frame, a.command);
    }
    Bind(group, g_simple_action_new(kRecentAction, G_VARIANT_TYPE_INT32), frame, kCmdFirstRecentFile);
    return group;
}

void RefreshAppActions(GSimpleActionGroup* group, CMainFrame& frame)
{
    const bool loaded = frame.View().ModelLoaded();
    auto set = [group](const char* name, bool enabled) {
        if (GAction* action = g_action_map_lookup_action(G_ACTION_MAP(group), name))
            g_simple_action_set_enabled(G_SIMPLE_ACTION(action), enabled);
    };
    set("save", loaded);
    set("save-as", loaded);
    set("snapshot", loaded);
    set("recent-file", !theApp.recentFiles.Entries().empty());
    UpdateRecentSection();
    if (GAction* action = g_action_map_lookup_action(G_ACTION_MAP(group), "info-bar"))
        g_simple_action_set_state(G_SIMPLE_ACTION(action), g_variant_new_boolean(frame.InfoBarShown()));
}

void CMainFrame::OnCommand(int32_t command)
{
    switch (command) {
        case kCmdFileNew:
            DiaporamaMode = 0;
            theApp.OnFileNew();
            break;
        case kCmdFileOpen:
            theApp.OnFileOpen();
            break;
        case kCmdFileSave:  // the model has no other saved form than Save As
        case kCmdFileSaveAs:
            OnFileSaveAs(*this);
            break;
        case kCmdSnapshot:
            OnSaveScreenshot(*this);
            break;
        case kCmdPrintSetup:
            plat::ShowPrinterSetupDialog(window_);
            break;
        case kCmdAbout:
            RunAboutDialog(window_);
            break;
        case kCmdAppExit:
            plat::PostMessage(window_, plat::kMsgClose, 0, 0);
            break;
        case kCmdInfoBar:
            ShowInfoBar(!InfoBarShown());
            break;
        case kCmdPreferences:
            RunPreferencesDialog(window_, theApp.preferences);
            view_.Invalidate();
            break;
        default:
            if (command >= kCmdFirstRecentFile && command < kCmdFirstRecentFile + 4) {
                const auto& files = theApp.recentFiles.Entries();
                const size_t index = static_cast<size_t>(command - kCmdFirstRecentFile);
                if (index < files.size()) {
                    DiaporamaMode = 0;
                    DiaporamaStarting = 0;
                    const std::string path = files[index];
                    theApp.OpenDocumentFile(path);
                }
            }
            break;
    }
}

}  // namespace tessaro
