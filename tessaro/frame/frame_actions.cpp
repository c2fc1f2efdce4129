/*
 * Builds the main window's menu bar and keyboard accelerators from the command tables and binds
 * each frame command to a GIO action. WindowCommands merges the frame's table (actions under
 * "app.") with the view's (under "view."), and menus, toolbar and accelerators all look commands
 * up there. Activating an action calls CMainFrame::OnCommand, which runs only enabled commands,
 * and then the action states are refreshed. RefreshAppActions also rebuilds the recent-file menu
 * section, which two globals set by MenuModel track. The recent files share one action that
 * carries the file's index as an int32 parameter.
 */
#include "tessaro/frame/frame_actions.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/save_dialog.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/dialogs.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/printing.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/view_actions.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

// Name of the single action shared by every recent-file item; each item's int32 target says which
// file it opens.
constexpr const char* kRecentAction = "recent-file";

// The menu's section of recently used files, and the files it shows.
GMenu* gRecentSection = nullptr;
// Mirrors the section's items, so UpdateRecentSection rebuilds only when the list changes.
// MenuModel clears it whenever it creates a new section.
std::vector<std::string> gRecentShown;

// A file name as a menu label shows it: each underscore doubled, so that GTK
// takes none as a mnemonic mark.
std::string MenuLabelOfName(const std::string& utf8)
{
    // E.g. "my_model.vxl" becomes "my__model.vxl", which the menu shows with a single underscore.
    std::string label;
    for (char c : utf8) {
        if (c == '_') label += '_';
        label += c;
    }
    return label;
}

void UpdateRecentSection(const std::vector<std::string>& files)
{
    // Nothing to do before a menu exists, or when the files are the ones already shown.
    if (!gRecentSection || files == gRecentShown) return;
    gRecentShown = files;
    g_menu_remove_all(gRecentSection);
    for (size_t i = 0; i < files.size(); ++i) {
        // Only the name after the last slash or backslash is shown. The leading "_1 ", "_2 "...
        // gives each item its number as mnemonic, and Activated maps the target index back to
        // kCmdFirstRecentFile + index.
        const size_t slash = files[i].find_last_of("/\\");
        const std::string name = slash == std::string::npos ? files[i] : files[i].substr(slash + 1);
        GMenuItem* item = g_menu_item_new(nullptr, nullptr);
        g_menu_item_set_action_and_target_value(item, "app.recent-file",
                                                g_variant_new_int32(static_cast<int32_t>(i)));
        g_menu_item_set_label(
            item, ("_" + std::to_string(i + 1) + " " + MenuLabelOfName(plat::DisplayFileName(name))).c_str());
        g_menu_append_item(gRecentSection, item);
        g_object_unref(item);
    }
}

GMenu* Section(GMenu* menu)
{
    GMenu* section = g_menu_new();
    g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    // Appending gives the menu its own reference, so the returned pointer stays valid after this
    // unref; Submenu relies on the same.
    g_object_unref(section);
    return section;
}

GMenu* Submenu(GMenu* parent, const MenuText& title, uint16_t language)
{
    GMenu* menu = g_menu_new();
    g_menu_append_submenu(parent, title.In(language), G_MENU_MODEL(menu));
    g_object_unref(menu);
    return menu;
}

// The items of the commands in order, a new section at each 0; commands that
// have no text in the language are left out.
void Items(GMenu* menu, std::initializer_list<int32_t> commands, uint16_t language)
{
    // A first section always exists, and each 0 opens another, which separates the groups.
    GMenu* section = Section(menu);
    for (int32_t id : commands) {
        if (id == 0) {
            section = Section(menu);
            continue;
        }
        const std::optional<WindowCommand> command = FindWindowCommand(id);
        const char* label = command ? command->menu.In(language) : nullptr;
        // Unknown ids and commands with no text in the language produce no item.
        if (!label) continue;
        GMenuItem* item = g_menu_item_new(label, command->action.c_str());
        // The accel attribute only shows the shortcut beside the item; CreateMenuBar connects the
        // keys themselves.
        if (command->accelerator) g_menu_item_set_attribute(item, "accel", "s", command->accelerator);
        g_menu_append_item(section, item);
        g_object_unref(item);
    }
}

// The menu bar: which commands each menu lists; their texts come from the
// command tables.
GMenuModel* MenuModel(uint16_t language)
{
    GMenu* bar = g_menu_new();
    GMenu* file = Submenu(bar, {"_Fichier", "_File"}, language);
    Items(file,
          {kCmdFileNew, kCmdFileOpen, kCmdFileSaveAs, kCmdSnapshot, kCmdExportCAD, 0, kCmdPrint,
           kCmdPrintPreview, kCmdPrintSetup},
          language);
    // The recent-file section sits between the print commands and Exit. A new model means a new,
    // empty section, so the shown list is reset and the next refresh fills it.
    gRecentSection = Section(file);
    gRecentShown.clear();
    Items(file, {kCmdAppExit}, language);

    GMenu* view = Submenu(bar, {"_Affichage", "_View"}, language);
    Items(view,
          {kCmdPoints, kCmdWireFrame, kCmdFilledFaces, kCmdTextured, 0, kCmdBoundingBox, kCmdEdges,
           kCmdNormals, 0, kCmdSmooth, kCmdFlat, kCmdSky, 0, kCmdInfoBar, kCmdRenderSettings, kCmdGLInfo},
          language);
    GMenu* camera = Submenu(bar, {"_Caméra", "_Camera"}, language);
    Items(camera, {kCmdFreeMode, kCmdVisualisationMode, kCmdViewpointMode, 0, kCmdToggleFreeMode}, language);
    GMenu* colours = Submenu(bar, {"C_ouleurs", "C_olors"}, language);
    Items(Submenu(colours, {"Fond", "Background"}, language),
          {kCmdBackgroundWhite, kCmdBackgroundBlue, kCmdBackgroundCustom}, language);
    Items(Submenu(colours, {"Textes", "Texts"}, language), {kCmdTextWhite, kCmdTextBlack, kCmdTextCustom},
          language);
    GMenu* show = Submenu(bar, {"_Diaporama", "_Slide show"}, language);
    Items(show,
          {kCmdNextSlide, kCmdPreviousSlide, 0, kCmdDiaporamaSettings, kCmdSaveDiaporama, kCmdShowCaption},
          language);
    Items(Submenu(bar, {"O_ptions", "O_ptions"}, language), {kCmdPreferences}, language);
    Items(Submenu(bar, {"_?", "_?"}, language), {kCmdAbout}, language);
    return G_MENU_MODEL(bar);
}

// A key of the accelerator table runs its command's action when it is enabled.
gboolean OnAccelerator(GtkAccelGroup*, GObject* acceleratable, guint, GdkModifierType, gpointer data)
{
    // data is the full action name, such as "app.open": the part before the dot names the action
    // group found from the window, the rest names the action.
    const std::string name(static_cast<const char*>(data));
    const size_t dot = name.find('.');
    GActionGroup* group = gtk_widget_get_action_group(GTK_WIDGET(acceleratable), name.substr(0, dot).c_str());
    // With no such group the key is not consumed.
    if (!group) return FALSE;
    const std::string action = name.substr(dot + 1);
    if (g_action_group_get_action_enabled(group, action.c_str()))
        g_action_group_activate_action(group, action.c_str(), nullptr);
    // TRUE even for a disabled action, so the key is consumed either way.
    return TRUE;
}

void OnFileSaveAs(CMainFrame& frame)
{
    CViewerDoc* document = frame.View().document;
    // Nothing to save without a loaded document.
    if (!document || !document->IsLoaded()) return;
    plat::SaveFileRequest request;
    request.title = InterfaceText{"Enregistrer sous", "Save As"}.In(frame.Language());
    request.language = frame.Language();
    request.filterName = InterfaceText{"Fichier TALV (*.vxl)", "TALV file (*.vxl)"}.In(frame.Language());
    request.pattern = "*.vxl";
    request.initialPath = plat::NativePath(document->SaveAsInitialName());
    // The chosen name is passed through FileNameOfKind for the binary model kind before the dialog
    // returns it.
    request.complete = [](const std::string& chosen, int32_t) {
        return FileNameOfKind(chosen, DocumentKind::BinaryModel);
    };
    const std::optional<std::string> chosen = plat::AskSaveFileName(frame.Window(), request);
    if (!chosen) return;
    const std::string& path = *chosen;
    const DocOutcome outcome = document->SaveAs(path);
    // Only a refusal that carries a message is reported, titled with the file's display name;
    // other outcomes show nothing here.
    if (outcome.kind == DocOutcome::Refused && !outcome.message.empty())
        plat::MessageBox(frame.Window(), outcome.MessageIn(frame.Language()), plat::DisplayFileName(path),
                         plat::BoxButtons::Ok, plat::BoxIcon::Error);
}

// One per action and owned by its signal connection: Bind frees it through the connection's
// destroy notify.
struct Binding {
    CMainFrame* frame;
    int32_t command;
};

void Activated(GSimpleAction*, GVariant* parameter, gpointer data)
{
    auto* binding = static_cast<Binding*>(data);
    int32_t command = binding->command;
    // Only the recent-file action carries an int32 parameter, and its index becomes a command id,
    // e.g. index 2 gives kCmdFirstRecentFile + 2.
    if (parameter && g_variant_is_of_type(parameter, G_VARIANT_TYPE_INT32))
        command = kCmdFirstRecentFile + g_variant_get_int32(parameter);
    binding->frame->OnCommand(command);
    // Refreshed after every command, so the action states follow what the command changed.
    binding->frame->RefreshActions();
}

void Bind(GSimpleActionGroup* group, GSimpleAction* action, CMainFrame& frame, int32_t command)
{
    auto* binding = new Binding{&frame, command};
    g_signal_connect_data(
        action, "activate", G_CALLBACK(Activated), binding,
        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
    // The action map holds its own reference, so this one is dropped.
    g_object_unref(action);
}

}  // namespace

std::span<const Command<CMainFrame>> CMainFrame::Commands()
{
    using F = CMainFrame;
    // Enabled only while the view holds a model; the other two flags stay false.
    static constexpr auto modelLoaded = [](const F& f) {
        return CommandState{f.view_.ModelLoaded(), false, false};
    };
    // Built once. Each entry gives id, action name, menu text, accelerator, toolbar button,
    // handler and an optional state function.
    static const Command<F> table[] = {
        {kCmdFileNew,
         "new",
         {"_Nouveau", "_New"},
         "<Control>n",
         {0, {"Nouveau", "New"}},
         [](F& f) {
             // Slide-show mode is switched off before the new document starts.
             f.context_.DiaporamaMode = 0;
             f.context_.OnFileNew();
         },
         nullptr},
        {kCmdFileOpen,
         "open",
         {"_Ouvrir...", "_Open..."},
         "<Control>o",
         {1, {"Ouvrir", "Open"}},
         [](F& f) { f.context_.OnFileOpen(); },
         nullptr},
        // The model has no other saved form than Save As.
        {kCmdFileSave, "save", {}, "<Control>s", {}, [](F& f) { OnFileSaveAs(f); }, modelLoaded},
        {kCmdFileSaveAs,
         "save-as",
         {"En_registrer sous... (VXL)", "Save _As... (VXL)"},
         nullptr,
         {2, {"Enregistrer sous (VXL)", "Save as (VXL)"}},
         [](F& f) { OnFileSaveAs(f); },
         modelLoaded},
        {kCmdSnapshot,
         "snapshot",
         {"En_registrer capture d'écran sous...", "Save _Screenshot As..."},
         nullptr,
         {},
         [](F& f) { OnSaveScreenshot(f); },
         modelLoaded},
        {kCmdPrintSetup,
         "print-setup",
         {"C_onfiguration de l'impression...", "P_rint Setup..."},
         nullptr,
         {},
         [](F& f) { PrintView(f, kCmdPrintSetup); },
         nullptr},
        {kCmdAbout,
         "about",
         {"_A propos du Tessaro...", "_About Tessaro..."},
         nullptr,
         {4, {"A propos du Tessaro", "About Tessaro"}},
         [](F& f) { RunAboutDialog(f.window_, f.language_); },
         nullptr},
        {kCmdAppExit,
         "quit",
         {"_Quitter", "E_xit"},
         nullptr,
         {},
         [](F& f) { plat::PostMessage(f.window_, plat::kMsgClose, 0, 0); },
         nullptr},
        {kCmdInfoBar,
         "info-bar",
         {"Barre d'information 3D", "3D Information Bar"},
         nullptr,
         {},
         [](F& f) { f.ShowInfoBar(!f.InfoBarShown()); },
         [](const F& f) {
             // Always enabled; the third flag follows whether the bar is shown.
             return CommandState{true, true, f.InfoBarShown()};
         }},
        {kCmdPreferences,
         "preferences",
         {"Préférences", "Preferences"},
         nullptr,
         {},
         [](F& f) {
             RunPreferencesDialog(f);
             // The view is redrawn whether the dialog ended with OK or with Cancel.
             f.view_.Invalidate();
         },
         nullptr},
    };
    return table;
}

std::vector<WindowCommand> WindowCommands()
{
    std::vector<WindowCommand> all;
    for (const Command<CMainFrame>& c : CMainFrame::Commands())
        all.push_back({c.id, std::string("app.") + c.action, c.menu, c.accelerator, c.button});
    for (const Command<CViewerView>& c : CViewerView::Commands())
        all.push_back({c.id, std::string("view.") + c.action, c.menu, c.accelerator, c.button});
    return all;
}

std::optional<WindowCommand> FindWindowCommand(int32_t id)
{
    // Rebuilds the whole command list on each call and returns the first entry with the id.
    for (WindowCommand& command : WindowCommands())
        if (command.id == id) return command;
    return std::nullopt;
}

std::vector<WindowCommand> ToolBarCommands()
{
    std::vector<WindowCommand> buttons;
    for (WindowCommand& command : WindowCommands())
        if (command.button.picture >= 0) buttons.push_back(command);
    std::sort(buttons.begin(), buttons.end(), [](const WindowCommand& a, const WindowCommand& b) {
        return a.button.picture < b.button.picture;
    });
    return buttons;
}

GtkWidget* CreateMenuBar(GtkWidget* toplevel, uint16_t language)
{
    GMenuModel* model = MenuModel(language);
    GtkWidget* bar = gtk_menu_bar_new_from_model(model);
    g_object_unref(model);
    GtkAccelGroup* accelerators = gtk_accel_group_new();
    for (const WindowCommand& command : WindowCommands()) {
        if (!command.accelerator) continue;
        guint key = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        // Each accelerator string is parsed into key and modifiers. The closure owns a copy of the
        // action name, which is freed when the closure is destroyed.
        gtk_accelerator_parse(command.accelerator, &key, &modifiers);
        gtk_accel_group_connect(accelerators, key, modifiers, GtkAccelFlags(0),
                                g_cclosure_new(G_CALLBACK(OnAccelerator), g_strdup(command.action.c_str()),
                                               [](gpointer name, GClosure*) { g_free(name); }));
    }
    // The window holds the group, so the local reference is dropped.
    gtk_window_add_accel_group(GTK_WINDOW(toplevel), accelerators);
    g_object_unref(accelerators);
    return bar;
}

GSimpleActionGroup* CreateAppActions(CMainFrame& frame)
{
    GSimpleActionGroup* group = g_simple_action_group_new();
    for (const Command<CMainFrame>& command : CMainFrame::Commands())
        Bind(group, NewCommandAction(command.action, StateOf(command, frame)), frame, command.id);
    // The recent-file action takes an int32 index and is bound to the first recent-file command.
    Bind(group, g_simple_action_new(kRecentAction, G_VARIANT_TYPE_INT32), frame, kCmdFirstRecentFile);
    return group;
}

void RefreshAppActions(GSimpleActionGroup* group, CMainFrame& frame)
{
    for (const Command<CMainFrame>& command : CMainFrame::Commands())
        ApplyCommandState(group, command.action, StateOf(command, frame));
    // Enabled only when there are recent files.
    if (GAction* action = g_action_map_lookup_action(G_ACTION_MAP(group), kRecentAction))
        g_simple_action_set_enabled(G_SIMPLE_ACTION(action), !frame.Context().RecentFiles().empty());
    UpdateRecentSection(frame.Context().RecentFiles());
}

void CMainFrame::OnCommand(int32_t command)
{
    // Four ids are reserved for recent files; an index past the current list does nothing.
    if (command >= kCmdFirstRecentFile && command < kCmdFirstRecentFile + 4) {
        const auto& files = context_.RecentFiles();
        const size_t index = static_cast<size_t>(command - kCmdFirstRecentFile);
        if (index < files.size()) {
            // Copied out of the list, so the argument stays valid whatever OpenNamedFile does to
            // the recent files.
            const std::string path = files[index];
            context_.OpenNamedFile(path);
        }
        return;
    }
    const Command<CMainFrame>* entry = FindCommand(Commands(), command);
    // Commands run only when their state says enabled, whichever way they were reached.
    if (entry && StateOf(*entry, *this).enabled) entry->run(*this);
}

}  // namespace tessaro
