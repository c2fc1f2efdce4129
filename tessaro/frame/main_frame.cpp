/*
 * Builds and runs the main window: a vertical box holding the menu bar, the tool bar, a middle row
 * with the information bar beside the GL view, and the status bar, all inside a plat window whose
 * FrameProc routes messages to the frame and the view. Create makes the GL widget, then the
 * window, whose kMsgCreate hands it to the view, then the "view" and "app" action groups, then the
 * bars, which read the groups' states, and finally the dialogs. FrameProc passes each message the
 * frame does not handle itself to the view, then calls RefreshActions to keep GTK's actions in
 * step. OnDestroy nulls the widget pointers, and the public methods test IsWindow first, so they
 * do nothing once the window is gone.
 */
#include "tessaro/frame/main_frame.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/app/drop_files.h"
#include "platform/app/loop.h"
#include "platform/app/resources.h"
#include "platform/ui/tooltips.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/colour_picker.h"
#include "tessaro/frame/dialogs.h"
#include "tessaro/frame/diaporama_dlg.h"
#include "tessaro/frame/frame_actions.h"
#include "tessaro/frame/printing.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/view_actions.h"

namespace tessaro {

namespace {

// Each tool picture is a 16 x 16 square cut from one horizontal strip.
constexpr int32_t kPictureSize = 16;
constexpr const char* kToolStrip = "/tessaro/bitmaps/128.png";
// Strip indices of the first button's picture in each viewpoint list; BuildViewpointButtons adds k
// for the k-th button.
constexpr int32_t kFirstListPicture = 22;
constexpr int32_t kSecondListPicture = 31;
// Object-data key for each tool item's command id, read back by ToolBarButtons, ToolButton and
// BuildViewpointButtons.
constexpr const char* kCommandKey = "tessaro-command";
// The status bar's timer, a timer of the window beside the view's.
constexpr uintptr_t kStatusTimer = 3;
// kMsgTimer tells timers apart only by wParam, so the window's timer id must differ from the
// view's camera and slide timers.
static_assert(kStatusTimer != kCameraTimer && kStatusTimer != kSlideTimer);
// Milliseconds, which gives two updates a second.
constexpr uint32_t kStatusTimerPeriod = 500;

void OpenDroppedFiles(plat::Window* window, const std::vector<std::string>& paths)
{
    // Does nothing when the window carries no frame.
    if (auto* frame = static_cast<CMainFrame*>(plat::WindowData(window))) frame->OnDropFiles(paths);
}

// The message pane's text when nothing is going on.
const char* ReadyText(uint16_t language)
{
    return language == plat::kLanguageEnglish ? "Ready" : "Prêt";
}

GdkPixbuf* ToolStrip()
{
    // Decoded once on first use and kept for the program's life; a missing or unreadable resource
    // stays null, and every picture then comes out empty.
    static GdkPixbuf* strip = [] {
        std::optional<std::string> bytes = plat::LoadResource(kToolStrip);
        if (!bytes) return static_cast<GdkPixbuf*>(nullptr);
        // The memory stream reads bytes without copying them, so the pixbuf is built before bytes
        // goes out of scope.
        GInputStream* in =
            g_memory_input_stream_new_from_data(bytes->data(), static_cast<gssize>(bytes->size()), nullptr);
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_stream(in, nullptr, nullptr);
        g_object_unref(in);
        return pixbuf;
    }();
    return strip;
}

GtkWidget* ToolPicture(int32_t index)
{
    GdkPixbuf* strip = ToolStrip();
    // Index n covers pixels 16n to 16n+15; with a 512-wide strip, index 31 ends at 512 and fits,
    // while 32 gives an empty image, as does a missing strip.
    if (!strip || (index + 1) * kPictureSize > gdk_pixbuf_get_width(strip)) return gtk_image_new();
    GdkPixbuf* part = gdk_pixbuf_new_subpixbuf(strip, index * kPictureSize, 0, kPictureSize, kPictureSize);
    GtkWidget* image = gtk_image_new_from_pixbuf(part);
    // The image keeps its own reference to the sub-picture.
    g_object_unref(part);
    return image;
}

// How a tool button looks: its pictures and tips, in the frame's language.
struct ButtonLook {
    ToolButton button;
    uint16_t language;
};
// Key of the ButtonLook that ShowButtonLook attaches to each command button; the item frees it
// when it goes.
constexpr const char* kLookKey = "tessaro-look";

// Gives a tool button the picture and tip of its state.
void ShowLook(GtkToolItem* item, bool checked)
{
    // Items without a look, such as the viewpoint buttons, are left as they are.
    const auto* look = static_cast<const ButtonLook*>(g_object_get_data(G_OBJECT(item), kLookKey));
    if (!look) return;
    const ToolButton& b = look->button;
    // The checked picture and tip are used only when the button is checked and defines them
    // (checkedPicture at least 0, checkedTip.french set); otherwise the normal ones are used.
    GtkWidget* picture = ToolPicture(checked && b.checkedPicture >= 0 ? b.checkedPicture : b.picture);
    gtk_widget_show(picture);
    // ToolPicture builds a new widget each time, so every call replaces the icon.
    gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(item), picture);
    const MenuText& tip = checked && b.checkedTip.french ? b.checkedTip : b.tip;
    gtk_widget_set_tooltip_text(GTK_WIDGET(item), tip.In(look->language));
}

}  // namespace

CMainFrame::CMainFrame(FrameContext& context) : context_(context), view_(context) {}

CMainFrame::~CMainFrame()
{
    // The window's going (OnDestroy) ends what the frame hooked to it.
    if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
    // OnDestroy clears only what is still set, so running it again after kMsgDestroy has done so
    // does nothing; it also covers a frame whose window was never made.
    OnDestroy();
    // The frame owns one reference to each group, taken from CreateViewActions and
    // CreateAppActions.
    if (viewActions_) g_object_unref(viewActions_);
    if (appActions_) g_object_unref(appActions_);
}

bool CMainFrame::Create(const char* title, uint16_t language)
{
    language_ = language;
    view_.language = language;
    // The GL widget exists before the window, since the window takes it as its client and
    // kMsgCreate passes it to the view.
    glView_ = std::make_unique<plat::GLView>();
    box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    middle_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    // Packed at the end, so the information bar, packed at the start later, sits to its left.
    gtk_box_pack_end(GTK_BOX(middle_), glView_->Widget(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box_), middle_, TRUE, TRUE, 0);
    // The view takes the keyboard when it is clicked (after a bar's control had it).
    gtk_widget_set_can_focus(glView_->Widget(), TRUE);
    // Returning FALSE lets the click still reach the view's own handlers.
    g_signal_connect(glView_->Widget(), "button-press-event",
                     G_CALLBACK(+[](GtkWidget* widget, GdkEventButton*, gpointer) -> gboolean {
                         gtk_widget_grab_focus(widget);
                         return FALSE;
                     }),
                     nullptr);

    plat::WindowCreate create;
    create.proc = FrameProc;
    create.data = this;
    create.style = plat::kStyleOverlapped;
    create.title = title;
    // The whole work area, also where no window manager maximises it.
    create.x = 0;
    create.y = 0;
    // The full-screen size, but at least 640 x 480.
    create.width = std::max(640, plat::GetSystemMetric(plat::Metric::FullScreenWidth));
    create.height = std::max(480, plat::GetSystemMetric(plat::Metric::FullScreenHeight));
    create.client = glView_->Widget();
    create.content = box_;
    window_ = plat::CreateWindow(create);
    if (!window_) {
        // On failure the frame drops box_; when the view's OnCreate was the cause, Error() holds
        // the view's message.
        box_ = nullptr;
        return false;
    }
    plat::AcceptDroppedFiles(window_, OpenDroppedFiles);
    // Both groups sit on the toplevel before the bars are made, because the tool buttons read
    // their states and the menu items and buttons name "view." and "app." actions.
    viewActions_ = CreateViewActions(view_);
    GtkWidget* toplevel = plat::WindowWidget(window_);
    gtk_widget_insert_action_group(toplevel, "view", G_ACTION_GROUP(viewActions_));
    appActions_ = CreateAppActions(*this);
    gtk_widget_insert_action_group(toplevel, "app", G_ACTION_GROUP(appActions_));
    CreateBars();
    ConnectViewDialogs();
    // One refresh brings every action's enabled flag and state in step with the view and the
    // frame.
    RefreshActions();
    gtk_widget_grab_focus(glView_->Widget());
    return true;
}

void CMainFrame::CreateBars()
{
    GtkWidget* toplevel = plat::WindowWidget(window_);
    menuBar_ = CreateMenuBar(toplevel, language_);
    gtk_box_pack_start(GTK_BOX(box_), menuBar_, FALSE, FALSE, 0);
    // Packing at the start and then reordering puts the menu at index 0 and the tool bar at 1,
    // above middle_, which Create packed first.
    gtk_box_reorder_child(GTK_BOX(box_), menuBar_, 0);
    CreateToolBar();
    gtk_box_pack_start(GTK_BOX(box_), toolBar_, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(box_), toolBar_, 1);
    GtkWidget* bar = infoBar_.Create(toplevel, language_);
    // The bar reads programFolder only in its handlers, so setting it after Create is in time.
    infoBar_.programFolder = context_.ProgramFolder;
    // After Apply the view is invalidated and the window repainted.
    infoBar_.changed = [this] {
        view_.Invalidate();
        plat::InvalidateWindow(window_);
    };
    infoBar_.beforeTextureLoad = [this] { view_.MakeCurrent(); };
    gtk_box_pack_start(GTK_BOX(middle_), bar, FALSE, FALSE, 0);
    CreateStatusBar();
    gtk_box_pack_end(GTK_BOX(box_), statusBar_, FALSE, FALSE, 0);
    // Shows everything except the information bar, whose no-show-all keeps it hidden.
    gtk_widget_show_all(box_);
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = gtk_toolbar_new();
    gtk_toolbar_set_style(GTK_TOOLBAR(toolBar_), GTK_TOOLBAR_ICONS);
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(toolBar_), GTK_ICON_SIZE_SMALL_TOOLBAR);
    for (const WindowCommand& command : ToolBarCommands()) {
        // A command that starts a group gets a separator before its button.
        if (command.button.groupStart)
            gtk_toolbar_insert(GTK_TOOLBAR(toolBar_), gtk_separator_tool_item_new(), -1);
        // Toggling comes from the view's state for "view." actions and from the frame's command
        // table otherwise; every non-view tool-bar command must be in Commands(), since the lookup
        // result is dereferenced.
        const bool toggle = command.action.starts_with("view.")
                                ? view_.QueryCommand(command.id).checkable
                                : StateOf(*FindCommand(Commands(), command.id), *this).checkable;
        GtkToolItem* item = toggle ? gtk_toggle_tool_button_new() : gtk_tool_button_new(nullptr, nullptr);
        // The action name ties the button to its group, so GTK enables it and, for toggles, keeps
        // its pressed state.
        gtk_actionable_set_action_name(GTK_ACTIONABLE(item), command.action.c_str());
        // The command id is stored on the item as a pointer-sized integer.
        g_object_set_data(G_OBJECT(item), kCommandKey, GINT_TO_POINTER(command.id));
        ShowButtonLook(item, command);
        plat::HideTooltipUnderDialogs(GTK_WIDGET(item));
        // The status bar tells what the button under the pointer does.
        g_signal_connect(GTK_WIDGET(item), "enter-notify-event",
                         G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer self) -> gboolean {
                             // gtk_widget_get_tooltip_text returns a copy, which is freed after
                             // use.
                             const char* tip = gtk_widget_get_tooltip_text(w);
                             static_cast<CMainFrame*>(self)->SetStatusText(tip ? tip : "");
                             g_free(const_cast<char*>(tip));
                             return FALSE;
                         }),
                         this);
        g_signal_connect(GTK_WIDGET(item), "leave-notify-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                             auto* frame = static_cast<CMainFrame*>(self);
                             // Leaving the button puts the idle text back.
                             frame->SetStatusText(ReadyText(frame->language_));
                             return FALSE;
                         }),
                         this);
        gtk_toolbar_insert(GTK_TOOLBAR(toolBar_), item, -1);
    }
}

void CMainFrame::ShowButtonLook(GtkToolItem* item, const WindowCommand& command)
{
    // The look is freed with the item through the data's destroy function.
    auto* look = new ButtonLook{command.button, language_};
    g_object_set_data_full(G_OBJECT(item), kLookKey, look,
                           [](gpointer data) { delete static_cast<ButtonLook*>(data); });
    GActionGroup* group = G_ACTION_GROUP(command.action.starts_with("view.") ? viewActions_ : appActions_);
    // The name without its prefix: "view.display-points" gives "display-points".
    const std::string name = command.action.substr(command.action.find('.') + 1);
    // A stateless action gives null, and the button then shows unchecked.
    GVariant* state = g_action_group_get_action_state(group, name.c_str());
    ShowLook(item, state && g_variant_get_boolean(state));
    if (state) g_variant_unref(state);
    // Buttons with nothing different to show when checked skip the state signal.
    if (command.button.checkedPicture < 0 && !command.button.checkedTip.french) return;
    // The picture and the tip follow the check mark, for as long as the button lives.
    g_signal_connect_object(group, ("action-state-changed::" + name).c_str(),
                            G_CALLBACK(+[](GActionGroup*, const char*, GVariant* value, gpointer button) {
                                // g_signal_connect_object drops the connection when the item is
                                // finalised, so the group never calls into a freed button.
                                ShowLook(static_cast<GtkToolItem*>(button), g_variant_get_boolean(value));
                            }),
                            item, GConnectFlags(0));
}

std::vector<int32_t> CMainFrame::ToolBarButtons() const
{
    // One id per item in bar order; separators carry no data and give 0.
    std::vector<int32_t> commands;
    if (!toolBar_) return commands;
    const gint n = gtk_toolbar_get_n_items(GTK_TOOLBAR(toolBar_));
    for (gint i = 0; i < n; ++i) {
        GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolBar_), i);
        commands.push_back(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kCommandKey)));
    }
    return commands;
}

GtkWidget* CMainFrame::ToolButton(int32_t command) const
{
    // Null before the bar exists, or when no item has that id.
    if (!toolBar_) return nullptr;
    const gint n = gtk_toolbar_get_n_items(GTK_TOOLBAR(toolBar_));
    for (gint i = 0; i < n; ++i) {
        GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolBar_), i);
        if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kCommandKey)) == command)
            return GTK_WIDGET(item);
    }
    return nullptr;
}

void CMainFrame::BuildViewpointButtons(int32_t firstCount, int32_t secondCount)
{
    if (!toolBar_) return;
    gint n = gtk_toolbar_get_n_items(GTK_TOOLBAR(toolBar_));
    gint next = -1;
    // next ends at the last item that carries kCmdNextSlide.
    for (gint i = 0; i < n; ++i)
        if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolBar_), i)),
                                              kCommandKey)) == kCmdNextSlide)
            next = i;
    // Without that button no viewpoint buttons are built.
    if (next < 0) return;
    // Every item after it, left from an earlier model, is destroyed; n is read again after each
    // destroy shrinks the bar.
    while (n > next + 1) {
        gtk_widget_destroy(GTK_WIDGET(gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolBar_), next + 1)));
        n = gtk_toolbar_get_n_items(GTK_TOOLBAR(toolBar_));
    }
    // Zero or negative counts only clear the old buttons.
    if (firstCount <= 0 && secondCount <= 0) return;
    gtk_toolbar_insert(GTK_TOOLBAR(toolBar_), gtk_separator_tool_item_new(), -1);
    auto add = [this](int32_t command, int32_t picture) {
        GtkToolItem* item = gtk_tool_button_new(ToolPicture(picture), nullptr);
        // All viewpoint buttons share one action and are told apart by an int32 target holding the
        // command id.
        gtk_actionable_set_action_name(GTK_ACTIONABLE(item), "view.viewpoint");
        gtk_actionable_set_action_target_value(GTK_ACTIONABLE(item), g_variant_new_int32(command));
        g_object_set_data(G_OBJECT(item), kCommandKey, GINT_TO_POINTER(command));
        const std::string tip =
            InterfaceText{"Point de vue ", "Viewpoint "}.In(language_) + std::to_string(command);
        gtk_widget_set_tooltip_text(GTK_WIDGET(item), tip.c_str());
        plat::HideTooltipUnderDialogs(GTK_WIDGET(item));
        gtk_toolbar_insert(GTK_TOOLBAR(toolBar_), item, -1);
    };
    // Each list gives at most 9 buttons: the first uses kCmdFirstViewpoint + 0 to 8 with pictures
    // 22 to 30, the second kCmdFirstViewpoint + 11 to 19 with pictures 31 to 39; counts 2 and 1
    // give commands +0, +1 and +11.
    for (int32_t k = 0; k < std::min(firstCount, 9); ++k) add(kCmdFirstViewpoint + k, kFirstListPicture + k);
    for (int32_t k = 0; k < std::min(secondCount, 9); ++k)
        add(kCmdFirstViewpoint + 11 + k, kSecondListPicture + k);
    // The new items need showing, since the box's show_all ran before they existed.
    gtk_widget_show_all(toolBar_);
}

void CMainFrame::CreateStatusBar()
{
    statusBar_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
    gtk_container_set_border_width(GTK_CONTAINER(statusBar_), 2);
    // Each pane is a label in an inset frame; only the message pane expands and is left-aligned,
    // while the others are centred within chars characters.
    auto pane = [this](const char* text, int chars, bool expand) {
        GtkWidget* frame = gtk_frame_new(nullptr);
        gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
        GtkWidget* label = gtk_label_new(text);
        gtk_label_set_xalign(GTK_LABEL(label), expand ? 0.0f : 0.5f);
        if (chars > 0) gtk_label_set_width_chars(GTK_LABEL(label), chars);
        gtk_widget_set_margin_start(label, 3);
        gtk_widget_set_margin_end(label, 3);
        gtk_container_add(GTK_CONTAINER(frame), label);
        gtk_box_pack_start(GTK_BOX(statusBar_), frame, expand, expand, 0);
        return label;
    };
    const bool english = language_ == plat::kLanguageEnglish;
    messagePane_ = pane(ReadyText(language_), 0, true);
    fpsPane_ = pane("", 8, false);
    // Caps, num and scroll lock, in the same order as the on array in UpdateStatusPanes.
    lockPanes_[0] = pane(english ? "CAP" : "MAJ", 4, false);
    lockPanes_[1] = pane("NUM", 4, false);
    lockPanes_[2] = pane(english ? "SCRL" : "DEF", 4, false);
    // The keyboard outlives the window: its handler goes with the window (OnDestroy).
    keymap_ = gdk_keymap_get_for_display(gdk_display_get_default());
    // The handler id is kept so that OnDestroy can disconnect it.
    keymapHandler_ = g_signal_connect(keymap_, "state-changed", G_CALLBACK(+[](GdkKeymap*, gpointer self) {
                                          static_cast<CMainFrame*>(self)->UpdateStatusPanes();
                                      }),
                                      this);
    UpdateStatusPanes();
    // The frames-per-second pane follows the frames twice a second (a text
    // changed at every frame would lay the window out again at every frame),
    // on a timer of the window, which ends with it.
    plat::SetTimer(window_, kStatusTimer, kStatusTimerPeriod);
}

void CMainFrame::OnDestroy()
{
    // The keymap belongs to the display, so its handler must be cut, or it would call into a frame
    // that is gone.
    if (keymapHandler_ != 0) g_signal_handler_disconnect(keymap_, keymapHandler_);
    keymapHandler_ = 0;
    keymap_ = nullptr;
    // The bars went with the window.
    box_ = middle_ = menuBar_ = toolBar_ = statusBar_ = messagePane_ = fpsPane_ = nullptr;
    std::fill(std::begin(lockPanes_), std::end(lockPanes_), nullptr);
}

void CMainFrame::UpdateStatusPanes()
{
    // A null statusBar_ means the bar is not built yet or went with the window.
    if (!statusBar_) return;
    const std::string fps = view_.FramesPerSecondText();
    // The label is set only when the text differs, so an unchanged rate causes no new layout.
    if (fps != gtk_label_get_text(GTK_LABEL(fpsPane_))) gtk_label_set_text(GTK_LABEL(fpsPane_), fps.c_str());
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const bool on[3] = {gdk_keymap_get_caps_lock_state(keymap) != FALSE,
                        gdk_keymap_get_num_lock_state(keymap) != FALSE,
                        gdk_keymap_get_scroll_lock_state(keymap) != FALSE};
    // A lock pane is sensitive when its lock is on and greyed when it is off; sensitivity is set
    // only when it changes.
    for (int i = 0; i < 3; ++i)
        if (gtk_widget_get_sensitive(lockPanes_[i]) != on[i]) gtk_widget_set_sensitive(lockPanes_[i], on[i]);
}

std::string CMainFrame::StatusText() const
{
    // An empty string when there is no pane.
    return messagePane_ ? gtk_label_get_text(GTK_LABEL(messagePane_)) : std::string();
}

std::string CMainFrame::FramesPerSecondPane() const
{
    return fpsPane_ ? gtk_label_get_text(GTK_LABEL(fpsPane_)) : std::string();
}

void CMainFrame::SetStatusText(const std::string& utf8)
{
    if (messagePane_) gtk_label_set_text(GTK_LABEL(messagePane_), utf8.c_str());
}

void CMainFrame::FillInfoBar(CScene* scene)
{
    if (!plat::IsWindow(window_)) return;  // the bar went with the window
    infoBar_.Fill(scene);
    // The actions are refreshed after the bar's loaded state changes.
    RefreshActions();
}

void CMainFrame::ClearInfoBar()
{
    if (!plat::IsWindow(window_)) return;
    infoBar_.Clear();
    RefreshActions();
}

void CMainFrame::ShowInfoBar(bool shown)
{
    if (!plat::IsWindow(window_)) return;
    // The widget is shown or hidden directly, which its no-show-all allows.
    if (infoBar_.Widget()) gtk_widget_set_visible(infoBar_.Widget(), shown);
    RefreshActions();
}

bool CMainFrame::InfoBarShown() const
{
    return plat::IsWindow(window_) && infoBar_.Widget() && gtk_widget_get_visible(infoBar_.Widget());
}

void CMainFrame::ShowModel(CScene& scene, const std::string& caption)
{
    if (!plat::IsWindow(window_)) return;
    FillInfoBar(&scene);
    // Binary models of version 5 bring their viewpoints; others leave the buttons.
    if (scene.version == 5 && scene.modelKind == 1)
        BuildViewpointButtons(scene.directionMarkerCount, scene.pointMarkerCount);
    plat::SetWindowTitle(window_, caption);
    view_.OnInitialUpdate();
    plat::InvalidateWindow(window_);
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // Each dropped path is opened in turn through the context, in drop order.
    for (const std::string& path : paths) context_.OpenNamedFile(path);
}

void CMainFrame::ShowEmpty(const std::string& caption, bool erase)
{
    if (!plat::IsWindow(window_)) return;
    ClearInfoBar();
    plat::SetWindowTitle(window_, caption);
    view_.OnInitialUpdate();
    // erase is passed on to the window's invalidation.
    plat::InvalidateWindow(window_, erase);
}

void CMainFrame::ActivateFrame()
{
    if (!plat::IsWindow(window_)) return;
    // The window is maximised before it is shown.
    gtk_window_maximize(GTK_WINDOW(plat::WindowWidget(window_)));
    plat::ShowWindow(window_, true);
}

void CMainFrame::ToggleFullScreen()
{
    if (!plat::IsWindow(window_)) return;
    fullScreen_ = !fullScreen_;
    GtkWindow* window = GTK_WINDOW(plat::WindowWidget(window_));
    // The menu bar is handled apart from the others: it is always hidden on entering full screen
    // and always shown on leaving it.
    GtkWidget* bars[3] = {statusBar_, toolBar_, infoBar_.Widget()};
    if (fullScreen_) {
        for (int i = 0; i < 3; ++i) {
            // Remembers which of the status bar, tool bar and information bar were visible, so
            // leaving full screen shows only those; a bar hidden before stays hidden.
            barsShown_[i] = bars[i] && gtk_widget_get_visible(bars[i]);
            if (barsShown_[i]) gtk_widget_hide(bars[i]);
        }
        if (menuBar_) gtk_widget_hide(menuBar_);
        gtk_window_fullscreen(window);
    } else {
        gtk_window_unfullscreen(window);
        if (menuBar_) gtk_widget_show(menuBar_);
        for (int i = 0; i < 3; ++i)
            if (barsShown_[i] && bars[i]) gtk_widget_show(bars[i]);
    }
    RefreshActions();
}

void CMainFrame::ConnectViewDialogs()
{
    // The view's colour dialogs answer 0xRRGGBB.
    view_.dialogs.chooseColour = [this]() -> std::optional<uint32_t> {
        std::optional<uint32_t> colour =
            ChooseSystemColour(plat::WindowWidget(window_), kPickerDefaultColour, language_);
        if (!colour) return std::nullopt;
        // Swapping the low and high bytes turns the dialog's answer into 0xRRGGBB, so 0x0080FF
        // comes back as 0xFF8000.
        return ((*colour & 0xFF) << 16) | (*colour & 0xFF00) | ((*colour >> 16) & 0xFF);
    };
    infoBar_.chooseColour = [this](uint32_t rgb) -> std::optional<uint32_t> {
        // The bar's 0xRRGGBB starting colour is swapped the same way before it goes to the dialog,
        // and the answer is swapped back.
        const uint32_t initial = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        std::optional<uint32_t> colour = ChooseSystemColour(plat::WindowWidget(window_), initial, language_);
        if (!colour) return std::nullopt;
        return ((*colour & 0xFF) << 16) | (*colour & 0xFF00) | ((*colour >> 16) & 0xFF);
    };
    view_.dialogs.renderSettings = [this] { RunViewRenderSettings(window_, view_, language_); };
    view_.dialogs.glInfo = [this] {
        // The context is made current before ReadOpenGLInfo reads the view's GL.
        view_.MakeCurrent();
        RunOpenGLInfoDialog(window_, ReadOpenGLInfo(), language_);
    };
    view_.dialogs.diaporamaEditor = [this] {
        // The slide table is made on first use and then kept in the context.
        if (!context_.slides) context_.slides = std::make_unique<DiapositiveTable>();
        RunDiaporamaDialog(window_, *context_.slides, context_.slideCount,
                           {context_.DiaporamaFolder, context_.DiaporamaVersion, context_.ProgramFolder},
                           language_);
    };
    view_.dialogs.exportToCAD = [this] { ExportToCAD(*this); };
    view_.dialogs.toggleFullScreen = [this] { ToggleFullScreen(); };
    view_.dialogs.print = [this](int32_t command) { PrintView(*this, command); };
}

void CMainFrame::RefreshActions()
{
    // Each group is refreshed only once it exists.
    if (viewActions_) RefreshViewActions(viewActions_, view_);
    if (appActions_) RefreshAppActions(appActions_, *this);
}

intptr_t CMainFrame::FrameProc(plat::Window* window, plat::MessageId message, uintptr_t wParam,
                               intptr_t lParam)
{
    auto* frame = static_cast<CMainFrame*>(plat::WindowData(window));
    // Messages that arrive before the frame's data is attached get default handling.
    if (!frame) return plat::DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case plat::kMsgCreate:
            if (!frame->view_.OnCreate(window, frame->glView_.get())) {
                frame->error_ = frame->view_.Error();
                // Returning -1 from kMsgCreate fails the creation; the view's error is kept for
                // Error().
                return -1;
            }
            return 0;
        case plat::kMsgDestroy:
            frame->OnDestroy();
            // Destroying the main window ends the message loop.
            plat::PostQuitMessage(0);
            return 0;
        case plat::kMsgTimer:
            // Other timers, such as the view's camera and slide timers, fall through to the view.
            if (wParam != kStatusTimer) break;
            frame->UpdateStatusPanes();
            return 0;
        case plat::kMsgClose:
            // Close goes straight to default handling, without the view or a refresh.
            return plat::DefWindowProc(window, message, wParam, lParam);
        case plat::kMsgPaint:
            // Paint goes to the view without a refresh of the actions.
            frame->view_.OnMessage(message, wParam, lParam);
            return 0;
        default:
            break;
    }
    frame->view_.OnMessage(message, wParam, lParam);
    // The check marks and enabled commands follow every change of the view.
    frame->RefreshActions();
    return 0;
}

std::unique_ptr<MainWindow> MakeMainFrame(FrameContext& context, CViewerDoc& document, const char* title,
                                          uint16_t language, std::string& error)
{
    auto frame = std::make_unique<CMainFrame>(context);
    if (!frame->Create(title, language)) {
        // On failure the frame is destroyed and only its error text is passed out.
        error = frame->Error();
        return nullptr;
    }
    // The document is attached after Create, so nothing run during creation sees it.
    frame->View().document = &document;
    return frame;
}

}  // namespace tessaro
