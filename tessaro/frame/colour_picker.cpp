/*
 * Draws a colour drop-down button and its pop-up palette. A click on the button opens a pop-up
 * window that PickerPainter lays out and paints and that ColourPickerGrid navigates; its cells are
 * the palette table plus an optional default text box above it and an optional "Other..." box
 * below. Hovering and arrow keys move the current cell through MoveTo. A release, Return or Escape
 * goes to EndSelection, which closes the pop-up, asks the system colour dialog when "Other..." was
 * picked, and sets the button's colour. Owners follow each step through notify, and colours are
 * packed with red in the low byte, green in the next and blue in the third.
 */
#include "tessaro/frame/colour_picker.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/app/dialog.h"
#include "tessaro/app/interface_language.h"

namespace tessaro {

// The palette in cell order: index i is drawn at column i % kColumns, row i / kColumns; each name
// is the tooltip shown over its cell.
const PickerColour kPickerColours[kPickerColourCount] = {
    {0, 0, 0, "Black"},
    {165, 42, 0, "Brown"},
    {0, 64, 64, "Dark Olive Green"},
    {0, 85, 0, "Dark Green"},
    {0, 0, 94, "Dark Teal"},
    {0, 0, 139, "Dark blue"},
    {75, 0, 130, "Indigo"},
    {40, 40, 40, "Dark grey"},
    {139, 0, 0, "Dark red"},
    {255, 104, 32, "Orange"},
    {139, 139, 0, "Dark yellow"},
    {0, 147, 0, "Green"},
    {56, 142, 142, "Teal"},
    {0, 0, 255, "Blue"},
    {123, 123, 192, "Blue-grey"},
    {102, 102, 102, "Grey - 40"},
    {255, 0, 0, "Red"},
    {255, 173, 91, "Light orange"},
    {50, 205, 50, "Lime"},
    {60, 179, 113, "Sea green"},
    {127, 255, 212, "Aqua"},
    {125, 158, 192, "Light blue"},
    {128, 0, 128, "Violet"},
    {127, 127, 127, "Grey - 50"},
    {255, 192, 203, "Pink"},
    {255, 215, 0, "Gold"},
    {255, 255, 0, "Yellow"},
    {0, 255, 0, "Bright green"},
    {64, 224, 208, "Turquoise"},
    {192, 255, 255, "Skyblue"},
    {72, 0, 72, "Plum"},
    {192, 192, 192, "Light grey"},
    {255, 228, 225, "Rose"},
    {210, 180, 140, "Tan"},
    {255, 255, 224, "Light yellow"},
    {152, 251, 152, "Pale green "},
    {175, 238, 238, "Pale turquoise"},
    {104, 131, 139, "Pale blue"},
    {230, 230, 250, "Lavender"},
    {255, 255, 255, "White"},
};

namespace {

// Pixel sizes: a palette cell is kBox square, kMargin separates the parts, and the default and
// "Other..." boxes are kTextBoxHeight high.
constexpr int32_t kBox = 18;
constexpr int32_t kMargin = 2;
constexpr int32_t kTextBoxHeight = 22;
constexpr int32_t kLast = kPickerColourCount - 1;

// Unpacks a packed colour for cairo: red from bits 0 to 7, green from 8 to 15, blue from 16 to 23;
// the top byte is ignored.
void SetSource(cairo_t* cr, uint32_t colour)
{
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

// Returning TRUE stops every key here, so the window under the pop-up never sees one while it is
// open.
gboolean OnPopupKeyEvent(GtkWidget*, GdkEventKey* event, gpointer self)
{
    static_cast<CColourPicker*>(self)->OnPopupKey(event->keyval);
    return TRUE;
}

// Once shown, the pop-up holds the pointer and the keyboard until it closes.
gboolean OnPopupMapped(GtkWidget* popup, GdkEvent*, gpointer)
{
    // The grab needs the pop-up's GdkWindow, which exists only once the window is mapped; so it is
    // taken here and not in DropDown.
    if (GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default())) {
        gdk_seat_grab(seat, gtk_widget_get_window(popup), GDK_SEAT_CAPABILITY_ALL, FALSE, nullptr, nullptr,
                      nullptr, nullptr);
    }
    return FALSE;
}

}  // namespace

// An index outside the table gives kPickerDefaultColour, not a palette colour.
uint32_t PickerColourRef(int32_t index)
{
    if (index < 0 || index >= kPickerColourCount) return kPickerDefaultColour;
    const PickerColour& c = kPickerColours[index];
    return ColourRef(c.red, c.green, c.blue);
}

// Keyboard movement. Down and Right go forward and Up and Left go back; past either end of the
// palette they step into the text boxes, then wrap to the other end. With both boxes the forward
// order is last cell, "Other...", default, cell 0. With only "Other...", Right from the last cell
// gives "Other...", and Right again gives cell 0.
int32_t ColourPickerGrid::Move(int32_t cell, PickerKey key) const
{
    // The cells reached by stepping forward past the last palette cell or backward past cell 0;
    // with neither box the palette wraps onto itself.
    const int32_t afterLast = hasCustom ? kCellCustom : hasDefault ? kCellDefault : 0;
    const int32_t beforeFirst = hasDefault ? kCellDefault : hasCustom ? kCellCustom : kLast;
    // With no current cell (a colour that matched nothing and no "Other..." box), any key starts
    // at cell 0.
    if (cell == kCellNone) return 0;
    switch (key) {
        case PickerKey::Down:
            if (cell == kCellCustom) return hasDefault ? kCellDefault : 0;
            if (cell == kCellDefault) return 0;
            // A Down from the bottom row does not wrap by column but leaves the palette, as Right
            // from the last cell does.
            return cell + kColumns <= kLast ? cell + kColumns : afterLast;
        case PickerKey::Up:
            if (cell == kCellDefault) return hasCustom ? kCellCustom : kLast;
            if (cell == kCellCustom) return kLast;
            return cell - kColumns >= 0 ? cell - kColumns : beforeFirst;
        case PickerKey::Right:
            if (cell == kCellDefault) return 0;
            if (cell == kCellCustom) return hasDefault ? kCellDefault : 0;
            return cell < kLast ? cell + 1 : afterLast;
        case PickerKey::Left:
            if (cell == kCellDefault) return hasCustom ? kCellCustom : kLast;
            if (cell == kCellCustom) return kLast;
            return cell > 0 ? cell - 1 : beforeFirst;
    }
    return cell;
}

// The default box wins only when it is shown; otherwise the first palette entry equal to the
// colour. An unmatched colour lands on "Other..." when present, else on no cell.
int32_t ColourPickerGrid::InitialCell(uint32_t colour) const
{
    if (colour == kPickerDefaultColour && hasDefault) return kCellDefault;
    for (int32_t i = 0; i < kPickerColourCount; ++i)
        if (PickerColourRef(i) == colour) return i;
    return hasCustom ? kCellCustom : kCellNone;
}

// The default cell gives kPickerDefaultColour; "Other..." and no cell give back initial, since
// their colour is not known until the dialog answers.
uint32_t ColourPickerGrid::CellColour(int32_t cell, uint32_t initial) const
{
    if (cell == kCellDefault) return kPickerDefaultColour;
    if (cell >= 0 && cell < kPickerColourCount) return PickerColourRef(cell);
    return initial;
}

// Geometry and painting of the pop-up.
struct PickerPainter {
    // The grid's top edge. With the default box it is 2 + 22 + 4 = 28 pixels, without it 2.
    static int32_t GridTop(const CColourPicker& p)
    {
        return kMargin + (p.grid_.hasDefault ? kTextBoxHeight + 2 * kMargin : 0);
    }
    static int32_t Width(const CColourPicker&) { return 2 * kMargin + ColourPickerGrid::kColumns * kBox; }
    static int32_t Height(const CColourPicker& p)
    {
        return GridTop(p) + ColourPickerGrid::kRows * kBox + kMargin +
               (p.grid_.hasCustom ? kTextBoxHeight + 2 * kMargin : 0);
    }
    // Each text box spans the pop-up's width inside the margins. "Other..." sits kMargin below the
    // grid, and a palette cell is placed by its column and row from GridTop.
    static GdkRectangle CellRect(const CColourPicker& p, int32_t cell)
    {
        if (cell == kCellDefault) return {kMargin, kMargin, Width(p) - 2 * kMargin, kTextBoxHeight};
        if (cell == kCellCustom)
            return {kMargin, GridTop(p) + ColourPickerGrid::kRows * kBox + 2 * kMargin,
                    Width(p) - 2 * kMargin, kTextBoxHeight};
        return {(cell % ColourPickerGrid::kColumns) * kBox + kMargin,
                (cell / ColourPickerGrid::kColumns) * kBox + GridTop(p), kBox, kBox};
    }
    // Text boxes are tested before palette cells, and hidden boxes are skipped. A point in a
    // margin or gap gives kCellNone.
    static int32_t CellAt(const CColourPicker& p, double x, double y)
    {
        for (int32_t cell : {kCellDefault, kCellCustom}) {
            if ((cell == kCellDefault && !p.grid_.hasDefault) || (cell == kCellCustom && !p.grid_.hasCustom))
                continue;
            const GdkRectangle r = CellRect(p, cell);
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return cell;
        }
        for (int32_t i = 0; i < kPickerColourCount; ++i) {
            const GdkRectangle r = CellRect(p, i);
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return i;
        }
        return kCellNone;
    }
    // Paints the pop-up from scratch on each draw: the background, the default box, the swatches,
    // the separator and "Other...", then the outer border.
    static void Paint(const CColourPicker& p, cairo_t* cr)
    {
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        // The cell chosen when the pop-up opened gets a white ground and a sunken bevel, dark
        // top-left and light bottom-right. The current cell gets a raised bevel, which takes
        // precedence when both are the same cell.
        auto frameCell = [&](const GdkRectangle& r, int32_t cell) {
            if (cell == p.chosen_ && cell != p.current_) {
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                cairo_fill(cr);
            }
            if (cell == p.current_ || cell == p.chosen_) {
                const bool raised = cell == p.current_;
                cairo_set_source_rgb(cr, raised ? 1 : 0.4, raised ? 1 : 0.4, raised ? 1 : 0.4);
                cairo_move_to(cr, r.x + 0.5, r.y + r.height - 0.5);
                cairo_line_to(cr, r.x + 0.5, r.y + 0.5);
                cairo_line_to(cr, r.x + r.width - 0.5, r.y + 0.5);
                cairo_stroke(cr);
                cairo_set_source_rgb(cr, raised ? 0.4 : 1, raised ? 0.4 : 1, raised ? 0.4 : 1);
                cairo_move_to(cr, r.x + r.width - 0.5, r.y + 0.5);
                cairo_line_to(cr, r.x + r.width - 0.5, r.y + r.height - 0.5);
                cairo_line_to(cr, r.x + 0.5, r.y + r.height - 0.5);
                cairo_stroke(cr);
            }
        };
        auto textBox = [&](int32_t cell, const std::string& text) {
            const GdkRectangle r = CellRect(p, cell);
            frameCell(r, cell);
            cairo_text_extents_t e;
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 12);
            cairo_text_extents(cr, text.c_str(), &e);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, r.x + (r.width - e.width) / 2 - e.x_bearing, r.y + r.height / 2.0 + 4);
            cairo_show_text(cr, text.c_str());
        };
        if (p.grid_.hasDefault) textBox(kCellDefault, p.defaultText);
        for (int32_t i = 0; i < kPickerColourCount; ++i) {
            const GdkRectangle r = CellRect(p, i);
            frameCell(r, i);
            // The swatch sits 3 pixels inside its cell, so the bevel of a framed cell stays
            // visible around it. With an 18-pixel cell the swatch is 11 pixels wide.
            const int inset = kMargin + 1;
            cairo_rectangle(cr, r.x + inset + 0.5, r.y + inset + 0.5, r.width - 2 * inset - 1,
                            r.height - 2 * inset - 1);
            SetSource(cr, PickerColourRef(i));
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_stroke(cr);
        }
        if (p.grid_.hasCustom) {
            const GdkRectangle r = CellRect(p, kCellCustom);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            // A grey separator line in the margin between the grid and the "Other..." box.
            cairo_move_to(cr, r.x, r.y - kMargin + 0.5);
            cairo_line_to(cr, r.x + r.width, r.y - kMargin + 0.5);
            cairo_stroke(cr);
            textBox(kCellCustom, p.customText);
        }
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        cairo_rectangle(cr, 0.5, 0.5, Width(p) - 1, Height(p) - 1);
        cairo_stroke(cr);
    }
};

CColourPicker::CColourPicker(uint16_t language)
    : customText(InterfaceText{"Autres...", "Other..."}.In(language))
{
    button_ = gtk_button_new();
    // The picker keeps its own reference, so the button outlives removal from a container until
    // the destructor drops it.
    g_object_ref_sink(button_);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 40, 14);
    gtk_container_add(GTK_CONTAINER(button_), area);
    g_signal_connect(area, "draw", G_CALLBACK(+[](GtkWidget* w, cairo_t* cr, gpointer self) -> gboolean {
                         auto* picker = static_cast<CColourPicker*>(self);
                         const int width = gtk_widget_get_allocated_width(w);
                         const int height = gtk_widget_get_allocated_height(w);
                         const bool disabled = !gtk_widget_is_sensitive(w);
                         // A disabled button, or the default colour, shows neutral grey. The right
                         // 12 pixels are left for the arrow.
                         if (disabled || picker->colour_ == kPickerDefaultColour)
                             cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
                         else
                             SetSource(cr, picker->colour_);
                         cairo_rectangle(cr, 0, 0, width - 12, height);
                         cairo_fill(cr);
                         // The drop-down arrow.
                         cairo_set_source_rgb(cr, disabled ? 0.6 : 0.1, disabled ? 0.6 : 0.1,
                                              disabled ? 0.6 : 0.1);
                         cairo_move_to(cr, width - 9, height / 2.0 - 2);
                         cairo_line_to(cr, width - 1, height / 2.0 - 2);
                         cairo_line_to(cr, width - 5, height / 2.0 + 2);
                         cairo_close_path(cr);
                         cairo_fill(cr);
                         return TRUE;
                     }),
                     this);
    g_signal_connect(
        button_, "clicked",
        G_CALLBACK(+[](GtkButton*, gpointer self) { static_cast<CColourPicker*>(self)->DropDown(); }), this);
    // The "Other..." action. It is a replaceable function, and EndSelection treats an empty one,
    // or one that returns no colour, as a cancel.
    chooseOther = [this, language](uint32_t initial) {
        return ChooseSystemColour(button_, initial, language);
    };
}

// The pop-up is closed first so that its grab and handlers go away. The button's handlers are then
// disconnected, since they carry this as their data.
CColourPicker::~CColourPicker()
{
    ClosePopup();
    if (button_) {
        g_signal_handlers_disconnect_matched(button_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        gtk_widget_destroy(button_);
        g_object_unref(button_);
    }
}

void CColourPicker::SetColour(uint32_t colour)
{
    colour_ = colour;
    if (button_) gtk_widget_queue_draw(button_);
}

// A second click while the pop-up is open is ignored. The box flags are taken from the texts each
// time, so changing defaultText or customText between openings changes the layout.
void CColourPicker::DropDown()
{
    if (popup_) return;
    grid_.hasDefault = !defaultText.empty();
    grid_.hasCustom = !customText.empty();
    initial_ = colour_;
    // chosen_ marks the cell of the colour at opening and stays fixed while current_ moves.
    chosen_ = current_ = grid_.InitialCell(colour_);
    popup_ = gtk_window_new(GTK_WINDOW_POPUP);
    GtkWidget* top = gtk_widget_get_toplevel(button_);
    if (GTK_IS_WINDOW(top)) gtk_window_set_transient_for(GTK_WINDOW(popup_), GTK_WINDOW(top));
    area_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(area_, PickerPainter::Width(*this), PickerPainter::Height(*this));
    gtk_widget_set_can_focus(area_, TRUE);
    gtk_widget_add_events(popup_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON_PRESS_MASK |
                                      GDK_KEY_PRESS_MASK);
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON_PRESS_MASK |
                                     GDK_KEY_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(popup_), area_);
    g_signal_connect(area_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer self) -> gboolean {
                         PickerPainter::Paint(*static_cast<CColourPicker*>(self), cr);
                         return TRUE;
                     }),
                     this);
    g_signal_connect(popup_, "motion-notify-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventMotion* e, gpointer self) -> gboolean {
                         auto* p = static_cast<CColourPicker*>(self);
                         const int32_t cell = PickerPainter::CellAt(*p, e->x, e->y);
                         if (cell != kCellNone) p->MoveTo(cell);
                         return TRUE;
                     }),
                     this);
    // A release outside the pop-up, or in a gap between cells, ends with a cancel; a release on a
    // cell picks it.
    g_signal_connect(popup_, "button-release-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventButton* e, gpointer self) -> gboolean {
                         auto* p = static_cast<CColourPicker*>(self);
                         const int32_t cell = PickerPainter::CellAt(*p, e->x, e->y);
                         const bool inside = e->x >= 0 && e->y >= 0 && e->x < PickerPainter::Width(*p) &&
                                             e->y < PickerPainter::Height(*p);
                         if (inside && cell != kCellNone) p->current_ = cell;
                         p->EndSelection(inside && cell != kCellNone);
                         return TRUE;
                     }),
                     this);
    // The pop-up window takes the keys (it holds the keyboard while open).
    g_signal_connect(popup_, "key-press-event", G_CALLBACK(OnPopupKeyEvent), this);
    gtk_widget_set_has_tooltip(area_, TRUE);
    g_signal_connect(
        area_, "query-tooltip",
        G_CALLBACK(+[](GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self) -> gboolean {
            auto* p = static_cast<CColourPicker*>(self);
            const int32_t cell = PickerPainter::CellAt(*p, x, y);
            // Only cells with a non-negative number look up kPickerColours, so the text boxes get
            // no tooltip.
            if (cell < 0) return FALSE;
            gtk_tooltip_set_text(tip, kPickerColours[cell].name);
            const GdkRectangle r = PickerPainter::CellRect(*p, cell);
            gtk_tooltip_set_tip_area(tip, &r);
            return TRUE;
        }),
        this);
    // Below the button, kept on the screen; above it when there is no room below.
    gint ox = 0, oy = 0;
    GtkAllocation at{};
    gtk_widget_get_allocation(button_, &at);
    if (GdkWindow* window = gtk_widget_get_window(button_)) gdk_window_get_origin(window, &ox, &oy);
    // The wanted position is the screen point just under the button's bottom-left corner.
    int32_t x = ox + at.x, y = oy + at.y + at.height;
    // A fixed fallback work area, used only when no monitor is found at that point.
    GdkRectangle screen{0, 0, 1280, 1024};
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(gdk_display_get_default(), x, y))
        gdk_monitor_get_workarea(monitor, &screen);
    const int32_t w = PickerPainter::Width(*this), h = PickerPainter::Height(*this);
    if (x + w > screen.x + screen.width) x = screen.x + screen.width - w;
    if (x < screen.x) x = screen.x;
    // Flips above the button. For example, with a button 30 high and a pop-up 150 high, y moves up
    // by 180, so the pop-up ends at the button's top edge.
    if (y + h > screen.y + screen.height) y -= h + at.height;
    gtk_window_move(GTK_WINDOW(popup_), x, y);
    g_signal_connect(popup_, "map-event", G_CALLBACK(OnPopupMapped), nullptr);
    gtk_widget_show_all(popup_);
    gtk_widget_grab_focus(area_);
    // Above a modal dialog's own grab, so that the keys come here.
    gtk_grab_add(popup_);
    // Told after the pop-up is shown, with the colour it opened on.
    if (notify) notify(kPickerDropDown, colour_);
}

// Hovering over the same cell again does nothing, so each move redraws and notifies once. With
// trackSelection the button previews the hovered colour, and EndSelection restores it on a cancel.
void CColourPicker::MoveTo(int32_t cell)
{
    if (cell == current_) return;
    current_ = cell;
    if (area_) gtk_widget_queue_draw(area_);
    const uint32_t colour = grid_.CellColour(cell, initial_);
    if (trackSelection) SetColour(colour);
    if (notify) notify(kPickerSelChange, colour);
}

// Other keys are swallowed without effect, because the key handler always returns TRUE.
void CColourPicker::OnPopupKey(unsigned keyval)
{
    switch (keyval) {
        case GDK_KEY_Up:
            MoveTo(grid_.Move(current_, PickerKey::Up));
            break;
        case GDK_KEY_Down:
            MoveTo(grid_.Move(current_, PickerKey::Down));
            break;
        case GDK_KEY_Left:
            MoveTo(grid_.Move(current_, PickerKey::Left));
            break;
        case GDK_KEY_Right:
            MoveTo(grid_.Move(current_, PickerKey::Right));
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_space:
            EndSelection(true);
            break;
        case GDK_KEY_Escape:
            EndSelection(false);
            break;
        default:
            break;
    }
}

void CColourPicker::ClosePopup()
{
    if (!popup_) return;
    if (GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default())) gdk_seat_ungrab(seat);
    gtk_grab_remove(popup_);
    gtk_widget_destroy(popup_);
    // Both pointers are cleared so that DropDown can open again and a later EndSelection sees the
    // pop-up as closed.
    popup_ = area_ = nullptr;
}

void CColourPicker::EndSelection(bool ok)
{
    // Guards against a second end, such as a release arriving after a key already ended the
    // selection.
    if (!popup_) return;
    // Closed before the "Other..." dialog runs, so the pop-up's pointer and keyboard grab no
    // longer hold the input that dialog needs.
    ClosePopup();
    uint32_t chosen = initial_;
    // "Other..." takes the dialog's colour; when the dialog is cancelled the whole selection
    // becomes a cancel and the initial colour is kept.
    if (ok && current_ == kCellCustom) {
        std::optional<uint32_t> other = chooseOther ? chooseOther(initial_) : std::nullopt;
        if (other)
            chosen = *other;
        else
            ok = false;
    } else if (ok) {
        chosen = grid_.CellColour(current_, initial_);
    }
    // Accepting with no current cell keeps the initial colour.
    if (ok && current_ == kCellNone) ok = false;
    SetColour(ok ? chosen : initial_);
    // The close-up is always sent first, then the end code, and both carry the colour now on the
    // button.
    if (notify) {
        notify(kPickerCloseUp, colour_);
        notify(ok ? kPickerSelEndOk : kPickerSelEndCancel, colour_);
    }
}

// Runs the toolkit's colour dialog over the parent's top-level window, in the interface language
// and without alpha. It returns a packed colour only on OK, and the dialog is destroyed in every
// case.
std::optional<uint32_t> ChooseSystemColour(GtkWidget* parent, uint32_t initial, uint16_t language)
{
    GtkWidget* top = parent ? gtk_widget_get_toplevel(parent) : nullptr;
    GtkWidget* dialog = gtk_color_chooser_dialog_new(InterfaceText{"Couleur", "Colour"}.In(language),
                                                     top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    // The default colour is not a real colour, so the dialog then opens on its own initial choice.
    if (initial != kPickerDefaultColour) {
        const GdkRGBA rgba{(initial & 0xFF) / 255.0, ((initial >> 8) & 0xFF) / 255.0,
                           ((initial >> 16) & 0xFF) / 255.0, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
    }
    std::optional<uint32_t> result;
    if (plat::RunToolkitDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
        // Clamps each channel and rounds it to the nearest byte: 0.5 gives 128, and 1.0 gives 255.
        auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
        result = ColourRef(byte(rgba.red), byte(rgba.green), byte(rgba.blue));
    }
    gtk_widget_destroy(dialog);
    return result;
}

}  // namespace tessaro
