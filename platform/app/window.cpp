// Program windows: a GtkWindow holding a drawing area whose back buffer is
// copied 1:1 to the screen; GTK events become our messages.
#include "platform/app/window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/app/window_internal.h"
#include "platform/memory/large_page_image.h"

namespace plat {

namespace {

// Every live Window, for IsWindow's checks; DestroyWindow removes a window from it before its
// memory is freed.
std::unordered_set<Window*> gWindows;
std::vector<Window*> gWindowOrder;  // creation order, for LiveWindows()
// The window holding the mouse capture, or null; it is set even when no grab could be made (see
// SetCapture).
Window* gCapture = nullptr;

// Each GtkWindow keeps its Window under this key. WindowFromWidget reads it, and DestroyWindow
// clears it.
constexpr const char* kWindowKey = "plat-window";
// A fixed caption height, subtracted from the work area's height in GetSystemMetric.
constexpr int32_t kCaptionHeight = 24;

// Only Shift, Control and the first three buttons are carried; Alt and the other modifiers are
// dropped.
uint32_t KeyStateOf(guint state)
{
    uint32_t keys = 0;
    if (state & GDK_SHIFT_MASK) keys |= kModShift;
    if (state & GDK_CONTROL_MASK) keys |= kModControl;
    if (state & GDK_BUTTON1_MASK) keys |= kModLeftButton;
    if (state & GDK_BUTTON2_MASK) keys |= kModMiddleButton;
    if (state & GDK_BUTTON3_MASK) keys |= kModRightButton;
    return keys;
}

uint32_t ButtonFlag(guint button)
{
    switch (button) {
        case 1:
            return kModLeftButton;
        case 2:
            return kModMiddleButton;
        case 3:
            return kModRightButton;
        default:
            return 0;
    }
}

// v == v is false only for NaN, which gives 0. Clamping to ±1e9 keeps the cast defined, so 3e12
// becomes 1000000000.
int32_t Saturate(double v)
{
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9));
}

// rgb is 0xRRGGBB: 0x336699 fills with (0.2, 0.4, 0.6). The SOURCE operator replaces the pixels
// instead of blending with them.
void FillBackground(cairo_surface_t* surface, uint32_t rgb, int x, int y, int width, int height)
{
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// A new buffer of the given size holding the old content at the top left.
void ResizeBuffer(Window* w, int32_t width, int32_t height)
{
    cairo_surface_t* fresh = CreateLargeImageSurface(CAIRO_FORMAT_RGB24, width, height);
    // The fresh buffer is filled first, so the area beyond the old size shows the background:
    // growing 100x50 to 200x50 keeps the left 100 columns and fills the rest.
    FillBackground(fresh, w->background, 0, 0, width, height);
    if (w->buffer) {
        cairo_t* cr = cairo_create(fresh);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, w->buffer, 0, 0);
        // Only the old area: beyond it the source is transparent, which would
        // turn the background black.
        cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(w->buffer),
                        cairo_image_surface_get_height(w->buffer));
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(w->buffer);
    }
    w->buffer = fresh;
}

void PaintIfNeeded(Window* w)
{
    // Windows with a client of their own have no buffer and are never painted here.
    if (!w->needsPaint || !w->buffer) return;
    // Cleared before the paint message, so an invalidation made while painting sets it again and
    // is not lost.
    w->needsPaint = false;
    if (w->eraseOnPaint) {
        FillBackground(w->buffer, w->background, 0, 0, cairo_image_surface_get_width(w->buffer),
                       cairo_image_surface_get_height(w->buffer));
    }
    w->eraseOnPaint = false;
    // The procedure may destroy the window while it paints, hence the IsWindow check after it.
    SendMessage(w, kMsgPaint);
    if (IsWindow(w) && w->buffer) cairo_surface_flush(w->buffer);
}

// The draw handler of drawing-area clients: a pending paint runs first, then the buffer is copied
// 1:1; returning TRUE ends the signal here.
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    PaintIfNeeded(w);
    if (!IsWindow(w) || !w->buffer) return TRUE;
    PaintPicture(cr, w->buffer);
    return TRUE;
}

void OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    // An allocation of 0x0 counts as 1x1, so neither the buffer nor the reported size reaches
    // zero.
    const int32_t width = std::max(1, allocation->width);
    const int32_t height = std::max(1, allocation->height);
    // Only windows with a back buffer resize it. The resized buffer keeps its content and is
    // marked to be painted again.
    if (w->buffer && (cairo_image_surface_get_width(w->buffer) != width ||
                      cairo_image_surface_get_height(w->buffer) != height)) {
        ResizeBuffer(w, width, height);
        w->needsPaint = true;
    }
    // kMsgSize goes out only when the size changes, because GTK allocates again for many other
    // reasons.
    if (width != w->reportedWidth || height != w->reportedHeight) {
        w->reportedWidth = width;
        w->reportedHeight = height;
        SendMessage(w, kMsgSize, 0, PackSize(width, height));
    }
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    static constexpr MessageId kDown[] = {kMsgLButtonDown, kMsgMButtonDown, kMsgRButtonDown};
    static constexpr MessageId kUp[] = {kMsgLButtonUp, kMsgMButtonUp, kMsgRButtonUp};
    static constexpr MessageId kDouble[] = {kMsgLButtonDblClk, kMsgMButtonDblClk, kMsgRButtonDblClk};
    // Buttons beyond the third return FALSE, so GTK passes the event on.
    if (event->button < 1 || event->button > 3) return FALSE;
    const int index = static_cast<int>(event->button) - 1;
    const intptr_t point = PackPoint(Saturate(event->x), Saturate(event->y));
    // event->state holds the modifiers as they were before the event, so a press adds the pressed
    // button's flag and a release removes it.
    uint32_t keys = KeyStateOf(event->state);
    switch (event->type) {
        case GDK_BUTTON_PRESS:
            PostMessage(w, kDown[index], keys | ButtonFlag(event->button), point);
            break;
        // For a double click GDK first sends a plain press, then GDK_2BUTTON_PRESS, which
        // PostDoubleClick gets with both the down and the double-click message. Triple-click
        // events fall to the default case and are dropped.
        case GDK_2BUTTON_PRESS:
            PostDoubleClick(w, kDown[index], kDouble[index], keys | ButtonFlag(event->button), point);
            break;
        case GDK_BUTTON_RELEASE:
            PostMessage(w, kUp[index], keys & ~ButtonFlag(event->button), point);
            break;
        default:
            break;
    }
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    PostMessage(w, kMsgMouseMove, KeyStateOf(event->state),
                PackPoint(Saturate(event->x), Saturate(event->y)));
    return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    int32_t delta = 0;
    if (event->direction == GDK_SCROLL_UP) delta = kWheelDelta;
    if (event->direction == GDK_SCROLL_DOWN) delta = -kWheelDelta;
    // delta_y is positive downward, so its sign is turned: delta_y 1.0 gives -kWheelDelta.
    // Sideways scrolling leaves delta at 0 and posts nothing.
    if (event->direction == GDK_SCROLL_SMOOTH) delta = Saturate(-event->delta_y * kWheelDelta);
    if (delta != 0) {
        PostMessage(w, kMsgMouseWheel, PackWheel(delta, KeyStateOf(event->state)),
                    PackPoint(Saturate(event->x), Saturate(event->y)));
    }
    return TRUE;
}

// Letters map to upper-case codes in either case: GDK_KEY_c and GDK_KEY_C both give 'C'. Unmapped
// keys give kKeyNone and post no key message.
uint32_t KeyFromKeyval(guint kv)
{
    if (kv >= GDK_KEY_a && kv <= GDK_KEY_z) return 'A' + (kv - GDK_KEY_a);
    if (kv >= GDK_KEY_A && kv <= GDK_KEY_Z) return 'A' + (kv - GDK_KEY_A);
    if (kv >= GDK_KEY_0 && kv <= GDK_KEY_9) return '0' + (kv - GDK_KEY_0);
    if (kv >= GDK_KEY_KP_0 && kv <= GDK_KEY_KP_9) return kKeyNumpad0 + (kv - GDK_KEY_KP_0);
    if (kv >= GDK_KEY_F1 && kv <= GDK_KEY_F12) return kKeyF1 + (kv - GDK_KEY_F1);
    switch (kv) {
        case GDK_KEY_BackSpace:
            return kKeyBackspace;
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
            return kKeyTab;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return kKeyReturn;
        case GDK_KEY_Shift_L:
        case GDK_KEY_Shift_R:
            return kKeyShift;
        case GDK_KEY_Control_L:
        case GDK_KEY_Control_R:
            return kKeyControl;
        case GDK_KEY_Alt_L:
        case GDK_KEY_Alt_R:
            return kKeyAlt;
        case GDK_KEY_Pause:
            return kKeyPause;
        case GDK_KEY_Escape:
            return kKeyEscape;
        case GDK_KEY_space:
            return kKeySpace;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return kKeyPageUp;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return kKeyPageDown;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return kKeyEnd;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return kKeyHome;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return kKeyLeft;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return kKeyUp;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return kKeyRight;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return kKeyDown;
        case GDK_KEY_Insert:
        case GDK_KEY_KP_Insert:
            return kKeyInsert;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return kKeyDelete;
        case GDK_KEY_KP_Multiply:
            return kKeyMultiply;
        case GDK_KEY_KP_Add:
            return kKeyAdd;
        case GDK_KEY_KP_Subtract:
            return kKeySubtract;
        case GDK_KEY_KP_Decimal:
            return kKeyDecimal;
        case GDK_KEY_KP_Divide:
            return kKeyDivide;
        default:
            return kKeyNone;
    }
}

// The character a key press types: control characters for Ctrl+letter and for
// Backspace, Tab, Enter and Esc; none for Alt combinations and non-characters.
uint32_t CharFromKey(guint kv, guint state)
{
    // No Alt combination types a character.
    if (state & GDK_MOD1_MASK) return 0;
    switch (kv) {
        case GDK_KEY_BackSpace:
            return 8;
        case GDK_KEY_Tab:
            return 9;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return 13;
        case GDK_KEY_Escape:
            return 27;
        case GDK_KEY_Delete:
        // Delete has a character in GDK, but it types none here.
        case GDK_KEY_KP_Delete:
            return 0;
        default:
            break;
    }
    const gunichar c = gdk_keyval_to_unicode(kv);
    if (c == 0) return 0;
    if (state & GDK_CONTROL_MASK) {
        // Ctrl+letter gives 1 to 26 in either case, so Ctrl+C gives 3; Ctrl with any other
        // character types nothing.
        if (c >= 'a' && c <= 'z') return c - 'a' + 1;
        if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
        return 0;
    }
    return c;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* w = static_cast<Window*>(data);
    // With bars next to the client, the window's mnemonics and accelerators are tried first. A
    // press for another focused, sensitive and mapped widget returns FALSE, so GTK delivers it
    // there.
    if (w->hasBars && event->type == GDK_KEY_PRESS && w->widget) {
        GtkWindow* window = GTK_WINDOW(w->widget);
        if (gtk_window_activate_key(window, event)) return TRUE;
        GtkWidget* focus = gtk_window_get_focus(window);
        if (focus && focus != w->client && !gtk_widget_is_ancestor(focus, w->client) &&
            gtk_widget_is_sensitive(focus) && gtk_widget_get_mapped(focus))
            return FALSE;
    }
    // A release for another focused widget outside the client also goes to that widget; here
    // sensitivity and mapping are not checked.
    if (w->hasBars && event->type == GDK_KEY_RELEASE && w->widget) {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(w->widget));
        if (focus && focus != w->client && !gtk_widget_is_ancestor(focus, w->client)) return FALSE;
    }
    const uint32_t keys = KeyStateOf(event->state) & (kModShift | kModControl);
    const uint32_t key = KeyFromKeyval(event->keyval);
    // A press posts its key message before its character: a plain a gives kMsgKeyDown 'A', then
    // kMsgChar 'a'.
    if (event->type == GDK_KEY_PRESS) {
        if (key != kKeyNone) PostMessage(w, kMsgKeyDown, key, keys);
        if (const uint32_t c = CharFromKey(event->keyval, event->state)) PostMessage(w, kMsgChar, c, keys);
    } else if (key != kKeyNone) {
        PostMessage(w, kMsgKeyUp, key, keys);
    }
    // Returning TRUE keeps GTK's default handling from also acting on the key.
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    SendMessage(static_cast<Window*>(data), kMsgClose);
    return TRUE;  // the procedure decides; DefWindowProc destroys
}

// Destroyed from GTK's side (for instance with its owner).
void OnGtkDestroy(GtkWidget*, gpointer data)
{
    // When DestroyWindow already runs for this window, its handlers are disconnected before the
    // widget goes, and the destroying flag stops a second pass.
    DestroyWindow(static_cast<Window*>(data));
}

void OnRealize(GtkWidget*, gpointer data)
{
    // Realize is when the client first has its GdkWindow.
    ApplyCursor(static_cast<Window*>(data));
}

GtkCssProvider* BorderStyle()
{
    // Made once, kept for the whole run and shared by every bordered window; its black background
    // shows in the one-pixel container border.
    static GtkCssProvider* provider = [] {
        GtkCssProvider* p = gtk_css_provider_new();
        gtk_css_provider_load_from_data(p, "window.plat-border { background-color: #000000; }", -1, nullptr);
        return p;
    }();
    return provider;
}

// Frees the Window on the main loop's next idle turn, after the handlers and callers now on the
// stack have returned.
void DeleteLater(Window* w)
{
    g_idle_add(
        [](gpointer p) -> gboolean {
            delete static_cast<Window*>(p);
            return G_SOURCE_REMOVE;
        },
        w);
}

// Closes what is dropped down in a window (a menu of its menu bar, a combo
// box's list) while the window is still whole: a menu that closes while its
// window is being torn down looks for a window that is no longer there.
void CloseDroppedDown(GtkWidget* widget, gpointer)
{
    // A menu shell is deactivated and its children are not searched. forall also reaches internal
    // children, such as a combo box's own parts.
    if (GTK_IS_MENU_SHELL(widget)) {
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(widget));
        return;
    }
    if (GTK_IS_COMBO_BOX(widget)) gtk_combo_box_popdown(GTK_COMBO_BOX(widget));
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), CloseDroppedDown, nullptr);
}

GdkMonitor* PrimaryMonitor()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return nullptr;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // Falls back to the first monitor; null without a display or with no monitor.
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

// Queues the client's redraw. A client that paints itself asks TakeInvalidation
// whether this redraw was queued here or by the toolkit for its own reasons.
void QueueClientRedraw(Window* window)
{
    if (window->client) gtk_widget_queue_draw(window->client);
}

}  // namespace

void RegisterWindow(Window* w)
{
    gWindows.insert(w);
    gWindowOrder.push_back(w);
}

void UnregisterWindow(Window* w)
{
    gWindows.erase(w);
    // Erasing keeps the remaining windows in creation order.
    gWindowOrder.erase(std::remove(gWindowOrder.begin(), gWindowOrder.end(), w), gWindowOrder.end());
}

std::vector<Window*> LiveWindows()
{
    // Returned as a copy, so a caller may destroy windows while going through it.
    return gWindowOrder;
}

bool IsWindow(Window* window)
{
    return window && gWindows.count(window) != 0;
}

// Only kMsgClose gets default handling, which destroys the window; every message answers 0.
intptr_t DefWindowProc(Window* window, MessageId message, uintptr_t, intptr_t)
{
    if (message == kMsgClose) DestroyWindow(window);
    return 0;
}

Window* CreateWindow(const WindowCreate& create)
{
    auto* w = new Window;
    w->proc = create.proc ? create.proc : DefWindowProc;
    w->data = create.data;
    w->style = create.style;
    // The top byte is masked off: 0xFF336699 becomes 0x336699.
    w->background = create.background & 0xFFFFFF;
    w->needsPaint = true;
    w->eraseOnPaint = false;

    // Sizes are clamped to 1..32767: 0 becomes 1, and 40000 becomes 32767.
    const int32_t width = std::clamp(create.width, 1, 32767);
    const int32_t height = std::clamp(create.height, 1, 32767);
    const int32_t border = (create.style & kStyleBorder) ? 1 : 0;

    GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // An extra reference keeps the GtkWindow object alive until DestroyWindow drops it, even after
    // GTK destroys the widget.
    g_object_ref(win);
    w->widget = win;
    g_object_set_data(G_OBJECT(win), kWindowKey, w);
    gtk_window_set_title(GTK_WINDOW(win), create.title ? create.title : "");
    gtk_window_set_decorated(GTK_WINDOW(win), (create.style & kStylePopup) == 0);
    if (border) {
        gtk_container_set_border_width(GTK_CONTAINER(win), 1);
        GtkStyleContext* context = gtk_widget_get_style_context(win);
        gtk_style_context_add_class(context, "plat-border");
        gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(BorderStyle()),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    if (IsWindow(create.owner)) {
        gtk_window_set_transient_for(GTK_WINDOW(win), GTK_WINDOW(create.owner->widget));
        // Destroyed with its owner, which reaches DestroyWindow through OnGtkDestroy.
        gtk_window_set_destroy_with_parent(GTK_WINDOW(win), TRUE);
    }
    gtk_window_set_default_size(GTK_WINDOW(win), width, height);
    // Moved only when both coordinates are given; otherwise the window manager places it.
    if (create.x != kDefaultPosition && create.y != kDefaultPosition) {
        gtk_window_move(GTK_WINDOW(win), create.x, create.y);
    }

    // A client supplied by the caller paints itself; otherwise a drawing area shows the back
    // buffer.
    w->client = create.client ? create.client : gtk_drawing_area_new();
    gtk_widget_add_events(w->client, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                         GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK);
    // With both client and content, the content (the client plus its bars) goes into the window,
    // and hasBars lets OnKey share keys with the bars.
    gtk_container_add(GTK_CONTAINER(win), create.client && create.content ? create.content : w->client);
    w->hasBars = create.client && create.content;
    w->buffer = nullptr;
    if (!create.client) {
        // The buffer is the window size less the border on each side: 640x480 with a border gives
        // 638x478. A later size-allocate brings it to the real size.
        ResizeBuffer(w, std::max(1, width - 2 * border), std::max(1, height - 2 * border));
        g_signal_connect(w->client, "draw", G_CALLBACK(OnDraw), w);
    }
    g_signal_connect(w->client, "size-allocate", G_CALLBACK(OnSizeAllocate), w);
    g_signal_connect(w->client, "button-press-event", G_CALLBACK(OnButton), w);
    g_signal_connect(w->client, "button-release-event", G_CALLBACK(OnButton), w);
    g_signal_connect(w->client, "motion-notify-event", G_CALLBACK(OnMotion), w);
    g_signal_connect(w->client, "scroll-event", G_CALLBACK(OnScroll), w);
    g_signal_connect(w->client, "realize", G_CALLBACK(OnRealize), w);
    // Keys are taken on the toplevel, which receives them whichever of its widgets has focus.
    g_signal_connect(win, "key-press-event", G_CALLBACK(OnKey), w);
    g_signal_connect(win, "key-release-event", G_CALLBACK(OnKey), w);
    g_signal_connect(win, "delete-event", G_CALLBACK(OnDelete), w);
    g_signal_connect(win, "destroy", G_CALLBACK(OnGtkDestroy), w);

    // Registered before kMsgCreate, so the procedure can already use every function that checks
    // IsWindow.
    RegisterWindow(w);
    // A procedure answering -1 refuses the window. It may also destroy the window itself during
    // kMsgCreate, hence the IsWindow checks below.
    if (SendMessage(w, kMsgCreate, 0, create.param) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    if (IsWindow(w) && (create.style & kStyleVisible)) ShowWindow(w, true);
    return IsWindow(w) ? w : nullptr;
}

// Adopts a window built by GtkBuilder. The window and builder are both referenced and released by
// DestroyWindow; there is no client and no buffer, so nothing is painted here and only destroy is
// connected.
Window* WrapDialogWindow(GtkWidget* gtkWindow, GtkBuilder* builder, WindowProc proc, void* data)
{
    auto* w = new Window;
    w->proc = proc ? proc : DefWindowProc;
    w->data = data;
    w->widget = gtkWindow;
    g_object_ref(gtkWindow);
    w->builder = builder;
    if (builder) g_object_ref(builder);
    w->needsPaint = false;
    g_object_set_data(G_OBJECT(gtkWindow), kWindowKey, w);
    g_signal_connect(gtkWindow, "destroy", G_CALLBACK(OnGtkDestroy), w);
    RegisterWindow(w);
    return w;
}

void DestroyWindow(Window* w)
{
    // The destroying flag stops re-entry from a kMsgDestroy handler or from OnGtkDestroy.
    if (!IsWindow(w) || w->destroying) return;
    w->destroying = true;
    if (gCapture == w) ReleaseCapture();
    CloseDroppedDown(w->widget, nullptr);
    // Sent while the window is still registered, so the procedure can still use it.
    SendMessage(w, kMsgDestroy);
    KillAllTimers(w);
    DropMessages(w);
    NotifyLoopsOfDestroy(w);
    // From here on, IsWindow is false and every function taking w does nothing.
    UnregisterWindow(w);

    // Disconnected first, so the signals gtk_widget_destroy emits do not come back here.
    g_signal_handlers_disconnect_by_data(w->widget, w);
    if (w->client) g_signal_handlers_disconnect_by_data(w->client, w);
    // Cleared so WindowFromWidget no longer finds this window from a widget that outlives it.
    g_object_set_data(G_OBJECT(w->widget), kWindowKey, nullptr);
    gtk_widget_destroy(w->widget);
    // Drops the reference taken in CreateWindow or WrapDialogWindow.
    g_object_unref(w->widget);
    if (w->builder) g_object_unref(w->builder);
    if (w->buffer) cairo_surface_destroy(w->buffer);
    w->widget = w->client = nullptr;
    w->builder = nullptr;
    w->buffer = nullptr;
    // Callers up the stack may still hold the pointer: free it once they are done.
    DeleteLater(w);
}

void* WindowData(Window* window)
{
    return IsWindow(window) ? window->data : nullptr;
}

void SetWindowData(Window* window, void* data)
{
    if (IsWindow(window)) window->data = data;
}

void SetWindowProc(Window* window, WindowProc proc)
{
    // A null procedure falls back to DefWindowProc, so a registered window always has a procedure.
    if (IsWindow(window)) window->proc = proc ? proc : DefWindowProc;
}

void ShowWindow(Window* window, bool show)
{
    if (!IsWindow(window)) return;
    if (show) {
        gtk_widget_show_all(window->widget);
    } else {
        gtk_widget_hide(window->widget);
    }
}

bool IsWindowVisible(Window* window)
{
    return IsWindow(window) && gtk_widget_get_visible(window->widget);
}

void SetWindowTitle(Window* window, std::string_view utf8)
{
    if (!IsWindow(window)) return;
    const std::string title(utf8);
    gtk_window_set_title(GTK_WINDOW(window->widget), title.c_str());
}

Rect GetWindowRect(Window* window)
{
    Rect r;
    if (!IsWindow(window)) return r;
    // A non-window gets Rect's default values.
    gtk_window_get_position(GTK_WINDOW(window->widget), &r.x, &r.y);
    gtk_window_get_size(GTK_WINDOW(window->widget), &r.width, &r.height);
    return r;
}

void MoveWindow(Window* window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!IsWindow(window)) return;
    gtk_window_move(GTK_WINDOW(window->widget), x, y);
    // The same size clamps as CreateWindow.
    gtk_window_resize(GTK_WINDOW(window->widget), std::clamp(width, 1, 32767), std::clamp(height, 1, 32767));
}

void GetClientSize(Window* window, int32_t& width, int32_t& height)
{
    width = height = 0;
    if (!IsWindow(window)) return;
    // The buffer's size comes first, then the client's allocation, then the toplevel's, which is
    // all a wrapped dialog has.
    if (window->buffer) {
        width = cairo_image_surface_get_width(window->buffer);
        height = cairo_image_surface_get_height(window->buffer);
    } else if (window->client) {
        width = gtk_widget_get_allocated_width(window->client);
        height = gtk_widget_get_allocated_height(window->client);
    } else {
        width = gtk_widget_get_allocated_width(window->widget);
        height = gtk_widget_get_allocated_height(window->widget);
    }
}

cairo_surface_t* WindowBackBuffer(Window* window)
{
    return IsWindow(window) ? window->buffer : nullptr;
}

void PaintPicture(cairo_t* cr, cairo_surface_t* picture)
{
    // Save and restore leave the caller's operator and source as they were.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void InvalidateWindow(Window* window, bool erase)
{
    if (!IsWindow(window)) return;
    // Erasing accumulates while a paint is pending: Invalidate(false) then Invalidate(true)
    // erases, but after a paint Invalidate(false) alone does not.
    window->eraseOnPaint = window->needsPaint ? (window->eraseOnPaint || erase) : erase;
    window->needsPaint = true;
    QueueClientRedraw(window);
}

bool TakeInvalidation(Window* window)
{
    // For self-painting clients, this is true once per invalidation and clears it, so redraws the
    // toolkit queued for its own reasons answer false.
    if (!IsWindow(window) || !window->needsPaint) return false;
    window->needsPaint = false;
    return true;
}

void UpdateWindow(Window* window)
{
    if (!IsWindow(window) || !window->needsPaint) return;
    // Paints into the buffer now. The queued draw then shows it, and OnDraw finds nothing pending
    // and only copies.
    PaintIfNeeded(window);
    if (IsWindow(window)) QueueClientRedraw(window);
}

void UpdateAllWindows()
{
    for (Window* w : LiveWindows()) UpdateWindow(w);
}

void PresentBackBuffer(Window* window)
{
    if (!IsWindow(window) || !window->client) return;
    if (window->buffer) cairo_surface_flush(window->buffer);
    // Unlike InvalidateWindow, this sends no paint message: the buffer is shown as it is.
    gtk_widget_queue_draw(window->client);
}

void SetCapture(Window* window)
{
    if (!IsWindow(window) || !window->client) return;
    // One window holds the capture at a time; another window's capture is released first.
    if (gCapture && gCapture != window) ReleaseCapture();
    gCapture = window;
    GdkWindow* gdkWindow = gtk_widget_get_window(window->client);
    GdkDisplay* display = gdk_display_get_default();
    // The seat grab is tried only when the client's GdkWindow is viewable, but gCapture is set
    // either way.
    if (gdkWindow && display && gdk_window_is_viewable(gdkWindow)) {
        gdk_seat_grab(gdk_display_get_default_seat(display), gdkWindow, GDK_SEAT_CAPABILITY_ALL_POINTING,
                      FALSE, nullptr, nullptr, nullptr, nullptr);
    }
}

void ReleaseCapture()
{
    if (!gCapture) return;
    gCapture = nullptr;
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_seat_ungrab(gdk_display_get_default_seat(display));
}

Window* GetCapture()
{
    return IsWindow(gCapture) ? gCapture : nullptr;
}

void SetFocus(Window* window)
{
    if (!IsWindow(window)) return;
    gtk_window_present(GTK_WINDOW(window->widget));
    if (window->client) {
        // grab_focus only works on a widget that can take focus.
        gtk_widget_set_can_focus(window->client, TRUE);
        gtk_widget_grab_focus(window->client);
    }
}

void BeginWindowMoveDrag(Window* window)
{
    if (!IsWindow(window) || !gtk_widget_get_realized(window->widget)) return;
    GdkDisplay* display = gtk_widget_get_display(window->widget);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (!pointer) return;
    int x = 0, y = 0;
    GdkModifierType state = static_cast<GdkModifierType>(0);
    // The pointer position is read in root-window coordinates, which gtk_window_begin_move_drag
    // takes.
    gdk_window_get_device_position(gdk_screen_get_root_window(gtk_widget_get_screen(window->widget)), pointer,
                                   &x, &y, &state);
    // A press already released (a quick click) moves nothing.
    if (!(state & GDK_BUTTON1_MASK)) return;
    // Our seat grab is released so the pointer is free for the window manager's move.
    if (gCapture == window) ReleaseCapture();
    gtk_window_begin_move_drag(GTK_WINDOW(window->widget), 1, x, y, GDK_CURRENT_TIME);
}

bool SetWindowIcon(Window* window, const char* resourcePath)
{
    if (!IsWindow(window) || !resourcePath) return false;
    // Loaded from the GResource path; null when it is missing or not an image.
    GdkPixbuf* icon = gdk_pixbuf_new_from_resource(resourcePath, nullptr);
    if (!icon) return false;
    gtk_window_set_icon(GTK_WINDOW(window->widget), icon);
    // The window keeps its own reference to the icon.
    g_object_unref(icon);
    return true;
}

int32_t GetSystemMetric(Metric metric)
{
    GdkMonitor* monitor = PrimaryMonitor();
    GdkRectangle screen{0, 0, 0, 0};
    GdkRectangle work{0, 0, 0, 0};
    // Without a monitor, every screen size is 0.
    if (monitor) {
        gdk_monitor_get_geometry(monitor, &screen);
        gdk_monitor_get_workarea(monitor, &work);
    }
    switch (metric) {
        case Metric::ScreenWidth:
            return screen.width;
        case Metric::ScreenHeight:
            return screen.height;
        case Metric::FullScreenWidth:
            return work.width;
        case Metric::FullScreenHeight:
            // A work area 1050 high gives 1026, and the result never goes below 0.
            return std::max(0, work.height - kCaptionHeight);
        case Metric::CaptionHeight:
            return kCaptionHeight;
    }
    return 0;
}

GtkWidget* WindowWidget(Window* window)
{
    return IsWindow(window) ? window->widget : nullptr;
}
GtkWindow* WindowGtk(Window* window)
{
    GtkWidget* widget = WindowWidget(window);
    return widget != nullptr ? GTK_WINDOW(widget) : nullptr;
}
GtkWidget* ClientWidget(Window* window)
{
    return IsWindow(window) ? window->client : nullptr;
}

Window* WindowFromWidget(GtkWidget* widget)
{
    if (!widget) return nullptr;
    // Any widget inside a window leads to that window through its toplevel; the answer is null
    // once DestroyWindow cleared the key or when the toplevel is not one of ours.
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    auto* w = static_cast<Window*>(g_object_get_data(G_OBJECT(top), kWindowKey));
    return IsWindow(w) ? w : nullptr;
}

}  // namespace plat
