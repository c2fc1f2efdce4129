// The link: a drawing area with its own window for the pointer and the clicks.
#include "start/link_label.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

#include "platform/app/interface_language.h"
#include "platform/app/message_box.h"
#include "platform/app/process.h"
#include "platform/app/sound.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/child_controls.h"
#include "start/launcher_layout.h"

namespace start {

namespace {

// One row of the failure table: a code and its message in the two interface languages.
struct LinkErrorEntry {
    int32_t code;
    plat::InterfaceText text;
};

// LinkErrorText searches this table in order. kLinkNoWebProgram is negative, so it never reads as
// success under the above-32 rule.
constexpr LinkErrorEntry kLinkErrors[] = {
    {0,
     {"Le système d'exploitation manque\nde mémoire ou de ressources.",
      "The operating system is out\nof memory or resources."}},
    {2, {"Le fichier indiqué est introuvable.", "The specified file was not found."}},
    {3, {"Le chemin indiqué est introuvable.", "The specified path was not found."}},
    {5,
     {"Le système d'exploitation a refusé\nl'accès au fichier indiqué.",
      "The operating system denied\naccess to the specified file."}},
    {8,
     {"La mémoire ne suffit pas pour mener l'opération à bien.",
      "There was not enough memory to complete the operation."}},
    {11,
     {"Le fichier .EXE n'est pas valide\n(.EXE non Win32 ou erreur dans l'image .EXE).",
      "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."}},
    {26, {"Une violation de partage s'est produite. ", "A sharing violation occurred. "}},
    {27,
     {"L'association du nom de fichier est\nincomplète ou non valide.",
      "The filename association is\nincomplete or invalid."}},
    {28,
     {"La transaction DDE n'a pas pu\naboutir : le délai d'attente est dépassé.",
      "The DDE transaction could not\nbe completed because the request timed out."}},
    {29, {"La transaction DDE a échoué.", "The DDE transaction failed."}},
    {30,
     {"La transaction DDE n'a pas pu\naboutir : d'autres transactions DDE\nétaient en cours.",
      "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."}},
    {31,
     {"Aucune application n'est associée\nà l'extension de ce nom de fichier.",
      "There is no application associated\nwith the given filename extension."}},
    {32,
     {"La bibliothèque de liens dynamiques indiquée est introuvable.",
      "The specified dynamic-link library was not found."}},
    {kLinkNoWebProgram,
     {"Aucun programme de cet ordinateur\nn'ouvre les adresses web.",
      "There is no program on this computer\nthat opens web addresses."}},
};

// Used as the printf format, and its %d receives the code.
constexpr plat::InterfaceText kUnknownLinkError{"Une erreur inconnue (%d) s'est produite.",
                                                "Unknown Error (%d) occurred."};
// Ends with a blank line, so the reason starts two lines below the head.
constexpr plat::InterfaceText kLinkErrorHead{"Impossible d'ouvrir le lien :\n\n",
                                             "Unable to open hyperlink:\n\n"};

}  // namespace

// The first table entry with this code gives the text. Any other code fills the unknown-error
// format, e.g. code 99 in English gives "Unknown Error (99) occurred.".
std::string LinkErrorText(int32_t code, uint16_t language)
{
    for (const LinkErrorEntry& entry : kLinkErrors)
        if (entry.code == code) return entry.text.In(language);
    // snprintf cuts any longer text at the 96-byte buffer instead of writing past it.
    char text[96];
    std::snprintf(text, sizeof text, kUnknownLinkError.In(language), static_cast<int>(code));
    return text;
}

std::string LinkErrorMessage(int32_t code, uint16_t language)
{
    return kLinkErrorHead.In(language) + LinkErrorText(code, language);
}

bool IsWebAddress(std::string_view target)
{
    // ASCII case-insensitive prefix test. The length check keeps the comparison within the target.
    auto startsWithNoCase = [&](std::string_view prefix) {
        return target.size() >= prefix.size() &&
               g_ascii_strncasecmp(target.data(), prefix.data(), prefix.size()) == 0;
    };
    // rest is the index of the first character after the scheme.
    size_t rest = 0;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return false;
    if (rest >= target.size() || target[rest] == '/') return false;
    for (const char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

// Default colours are the plain link, the visited link and the system highlight for hover. The
// font starts as the dialog font, and Subclass sets its underline.
CLinkLabel::CLinkLabel()
    : linkColour_(plat::MakeColorRef(0, 0, 238)),
      visitedColour_(plat::MakeColorRef(85, 26, 139)),
      hoverColour_(plat::GetSysColour(plat::SysColour::Highlight)),
      font_(DialogFont())
{
}

CLinkLabel::~CLinkLabel()
{
    if (widget_) {
        // Disconnected first, so OnDestroy, which gtk_widget_destroy emits, does not write into
        // this object as it is torn down. When OnDestroy already ran, widget_ is null and nothing
        // is destroyed twice.
        g_signal_handlers_disconnect_by_data(widget_, this);
        gtk_widget_destroy(widget_);
    }
}

bool CLinkLabel::Subclass(plat::Window* parent, std::string_view text, const plat::Rect& place)
{
    parent_ = parent;
    text_ = std::string(text);
    place_ = place;
    // Defaults fill in order: an empty target takes the text, then an empty text takes the target,
    // then an empty tool tip takes the target. A target and tip set earlier through SetLinkTarget
    // are kept. With both text and target empty, all three stay empty.
    if (target_.empty()) target_ = text_;
    if (text_.empty()) text_ = target_;
    if (toolTip_.empty()) toolTip_ = target_;
    // Set before the first draw, which reads this flag to decide on the underline.
    font_.underline = underline_ ? 1 : 0;

    widget_ = gtk_drawing_area_new();
    // A drawing area only gets the events it asks for; without this mask no click or hover would
    // reach OnEvent.
    gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(widget_, "event", G_CALLBACK(OnEvent), this);
    // Connected after the default handler, so the GdkWindow exists when OnRealize sets the cursor.
    g_signal_connect_after(widget_, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(widget_, "destroy", G_CALLBACK(OnDestroy), this);
    // Runs after widget_ exists so the size request is applied. place_ keeps the caller's x and y,
    // but its width and height become the text's.
    FitToText();
    gtk_widget_set_tooltip_text(widget_, toolTip_.c_str());
    // A control that cannot be placed is destroyed, which clears widget_.
    return plat::PlaceChildControl(parent, widget_, place_.x, place_.y);
}

void CLinkLabel::SetLinkTarget(std::string_view target, std::string_view tip)
{
    target_ = std::string(target);
    // An empty tip falls back to the target.
    toolTip_ = tip.empty() ? target_ : std::string(tip);
    // Before Subclass only the strings are kept. Afterwards the size is fitted again and the new
    // tip is shown.
    if (widget_) {
        FitToText();
        gtk_widget_set_tooltip_text(widget_, toolTip_.c_str());
    }
}

void CLinkLabel::SetVisited(bool visited)
{
    visited_ = visited;
    // Queues a redraw so the colour changes at once.
    Invalidate();
}

plat::ColorRef CLinkLabel::TextColour() const
{
    // Hover wins over visited: a visited link under the mouse shows the hover colour.
    if (hovering_) return hoverColour_;
    return visited_ ? visitedColour_ : linkColour_;
}

void CLinkLabel::FitToText()
{
    // With fitting off, place_ keeps the caller's size and nothing is measured.
    if (!fitToText_) return;
    // A 1 x 1 scratch surface only gives the Dc something to measure with; nothing is drawn on it.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    {
        // The Dc lives in its own block, so it is gone before its surface is destroyed.
        plat::Dc dc(plat::Dc::Kind::Memory, scratch, 1, 1);
        const plat::Dc::TextMetrics metrics = dc.GetTextMetrics(font_);
        // Metrics are rounded up: ascent 10.2 and descent 2.6 give ascent_ 11 and a height of 11 +
        // 3 = 14. ascent_ is later the baseline for drawing.
        ascent_ = static_cast<int32_t>(std::ceil(metrics.ascent));
        place_.width = static_cast<int32_t>(std::ceil(dc.TextWidth(text_, font_)));
        place_.height = ascent_ + static_cast<int32_t>(std::ceil(metrics.descent));
    }
    cairo_surface_destroy(scratch);
    // At least 1 x 1, so an empty text still gets a valid size request.
    if (widget_) gtk_widget_set_size_request(widget_, std::max(1, place_.width), std::max(1, place_.height));
}

void CLinkLabel::Invalidate()
{
    if (widget_) gtk_widget_queue_draw(widget_);
}

int32_t CLinkLabel::OpenLink(const std::string& target)
{
    // Anything but an http or https address fails with kLinkNoAssociation, which is shown as "no
    // application associated".
    if (!IsWebAddress(target)) return kLinkNoAssociation;
    // Tries the handler for the address's scheme first, then the handler for HTML pages.
    const plat::OpenUriResult byScheme = plat::OpenUriWithDefaultHandler(target);
    if (byScheme.ok) return kLinkOpened;
    // No handler for the address itself: the browser that shows web pages.
    const plat::OpenUriResult byPage = plat::OpenUriWithHandlerOf("text/html", target);
    if (byPage.ok) return kLinkOpened;
    // The failure is "no web program" only when both attempts found no handler at all. Any other
    // failure is reported as file not found (code 2).
    return byScheme.noHandler && byPage.noHandler ? kLinkNoWebProgram : kLinkFileNotFound;
}

void CLinkLabel::ShowLinkError(int32_t code)
{
    // The box is titled kProgramName and has a single OK button and a warning icon.
    plat::MessageBox(parent_, LinkErrorMessage(code, plat::DesktopInterfaceLanguage()), kProgramName,
                     plat::BoxButtons::Ok, plat::BoxIcon::Warning);
}

void CLinkLabel::OnLinkClicked()
{
    const int32_t result = OpenLink(target_);
    // Set straight from the result, so a failed click also clears a visited mark left by an
    // earlier success.
    visited_ = result > 32;
    if (visited_) {
        // SetVisited also queues the redraw in the visited colour.
        SetVisited(true);
    } else {
        // On failure: redraw in the plain link colour, beep, then show the error box.
        Invalidate();
        plat::MessageBeep();
        ShowLinkError(result);
    }
}

int CLinkLabel::OnDraw(GtkWidget* widget, cairo_t* cr, void* self)
{
    auto* link = static_cast<CLinkLabel*>(self);
    const int width = std::max(1, gtk_widget_get_allocated_width(widget));
    const int height = std::max(1, gtk_widget_get_allocated_height(widget));
    // The text alone: the parent's background shows around it.
    cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    {
        plat::Dc dc(plat::Dc::Kind::Memory, text, width, height);
        dc.SetBkTransparent(true);
        // With baseline alignment, the text's baseline sits at y = ascent_, so the glyphs start at
        // the top of the area.
        dc.SetTextAlign(plat::kTextAlignLeft | plat::kTextAlignBaseline);
        dc.SetTextColour(link->TextColour());
        dc.TextOut(0, link->ascent_, link->text_, link->font_);
        // The underline is a one-pixel row just below the baseline (ascent_ + 1), as wide as the
        // measured text and in the text's colour.
        if (link->font_.underline)
            dc.FillDeviceRect(plat::GdiRect{0, link->ascent_ + 1, link->place_.width, link->ascent_ + 2},
                              link->TextColour());
    }
    cairo_set_source_surface(cr, text, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(text);
    // TRUE ends the draw signal here.
    return TRUE;
}

int CLinkLabel::OnEvent(GtkWidget*, GdkEvent* event, void* self)
{
    auto* link = static_cast<CLinkLabel*>(self);
    switch (event->type) {
        case GDK_BUTTON_PRESS:
            // Only the left button opens the link; FALSE passes other buttons on to other
            // handlers.
            if (event->button.button != 1) return FALSE;
            link->OnLinkClicked();
            return TRUE;
        case GDK_ENTER_NOTIFY:
            // Entering and leaving only switch the hover colour and redraw.
            link->hovering_ = true;
            link->Invalidate();
            return TRUE;
        case GDK_LEAVE_NOTIFY:
            link->hovering_ = false;
            link->Invalidate();
            return TRUE;
        default:
            return FALSE;
    }
}

void CLinkLabel::OnRealize(GtkWidget* widget, void*)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    // An unrealized widget has no window, so there is nothing to set.
    if (!window) return;
    // The theme's pointing hand; the default pointer when the theme has none.
    GdkCursor* hand = gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer");
    // With no named cursor, the window keeps its default pointer. The window keeps its own
    // reference, so this one is dropped.
    if (hand) {
        gdk_window_set_cursor(window, hand);
        g_object_unref(hand);
    }
}

void CLinkLabel::OnDestroy(GtkWidget*, void* self)
{
    auto* link = static_cast<CLinkLabel*>(self);
    // Cleared so later SetLinkTarget, Invalidate and the destructor skip the gone widget.
    // hovering_ is reset because no leave event will follow.
    link->widget_ = nullptr;
    link->hovering_ = false;
}

}  // namespace start
