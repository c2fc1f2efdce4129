// The shaped button: a drawing area whose GdkWindow is cut to the region, for
// both drawing and input, with its four state pictures.
#include "start/shaped_button.h"

#include <gtk/gtk.h>

#include <cmath>

#include "platform/app/loop.h"
#include "platform/app/sound.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/child_controls.h"
#include "start/launcher_layout.h"

namespace start {

namespace {

void FillRegion(plat::Dc& dc, const Region& region, plat::ColorRef colour)
{
    // Fills the region one rectangle at a time, using the disjoint rectangles cairo stores it as.
    const int count = cairo_region_num_rectangles(region.Get());
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region.Get(), i, &r);
        dc.FillDeviceRect(plat::GdiRect{r.x, r.y, r.x + r.width, r.y + r.height}, colour);
    }
}

void DrawButtonText(plat::Dc& dc, int32_t centreX, int32_t centreY, bool sunken, int32_t borderStyle,
                    std::string_view text, const plat::GdiFont& font)
{
    dc.SetBkTransparent(true);
    dc.SetTextAlign(plat::kTextAlignCenter | plat::kTextAlignBottom);
    const int32_t fontHeight = static_cast<int32_t>(std::lround(dc.GetTextMetrics(font).Height()));
    int32_t x = centreX;
    // Bottom alignment at centreY + half the font height puts the text's middle on centreY, e.g.
    // centre 10 and height 14 give a bottom at 17.
    int32_t y = centreY + fontHeight / 2;
    // The sunken picture moves the text by the border width, right and down.
    if (sunken) {
        x += borderStyle;
        y += borderStyle;
    }
    // The highlight copy goes first, one pixel down and right, then the text colour over it,
    // leaving a light rim below and right.
    dc.SetTextColour(plat::GetSysColour(plat::SysColour::BtnHighlight));
    dc.TextOut(x + 1, y + 1, text, font);
    dc.SetTextColour(plat::GetSysColour(plat::SysColour::BtnText));
    dc.TextOut(x, y, text, font);
}

void DrawButtonBorder(plat::Dc& dc, const Region& region, bool sunken, int32_t borderStyle)
{
    using plat::SysColour;
    struct Edge {
        int32_t width;
        SysColour colour;
    };
    // Edges are painted in order, wider before narrower, so each side's outer pixel ends with the
    // later colour. Raised style 2 gives Light3d outside BtnHighlight on the top-left, and
    // DkShadow3d outside BtnShadow on the bottom-right.
    static constexpr Edge kRaised2[] = {{2, SysColour::BtnHighlight},
                                        {-2, SysColour::BtnShadow},
                                        {1, SysColour::Light3d},
                                        {-1, SysColour::DkShadow3d}};
    static constexpr Edge kRaised1[] = {{1, SysColour::BtnHighlight}, {-1, SysColour::DkShadow3d}};
    static constexpr Edge kSunken2[] = {{2, SysColour::DkShadow3d},
                                        {-2, SysColour::Light3d},
                                        {1, SysColour::BtnShadow},
                                        {-1, SysColour::BtnHighlight}};
    static constexpr Edge kSunken1[] = {{1, SysColour::DkShadow3d}, {-1, SysColour::BtnHighlight}};
    const Edge* first = nullptr;
    const Edge* last = nullptr;
    // Any style other than 2 uses the one-pixel sets.
    if (borderStyle == 2) {
        first = sunken ? std::begin(kSunken2) : std::begin(kRaised2);
        last = sunken ? std::end(kSunken2) : std::end(kRaised2);
    } else {
        first = sunken ? std::begin(kSunken1) : std::begin(kRaised1);
        last = sunken ? std::end(kSunken1) : std::end(kRaised1);
    }
    // Positive widths give the top-left edges and negative ones the bottom-right, as EdgeOf does.
    for (const Edge* e = first; e != last; ++e)
        FillRegion(dc, EdgeOf(region, e->width), plat::GetSysColour(e->colour));
}

}  // namespace

cairo_surface_t* MakeStateBitmap(const Region& region, int32_t width, int32_t height, int32_t centreX,
                                 int32_t centreY, plat::ColorRef colour, bool sunken, int32_t borderStyle,
                                 std::string_view text, const plat::GdiFont& font)
{
    cairo_surface_t* bitmap =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
    {
        plat::Dc dc(plat::Dc::Kind::Memory, bitmap, width, height);
        // Order matters: black background, region fill, text, then the border last so it lies over
        // any text reaching the outline.
        dc.FillDeviceRect(plat::GdiRect{0, 0, width, height}, plat::MakeColorRef(0, 0, 0));
        FillRegion(dc, region, colour);
        DrawButtonText(dc, centreX, centreY, sunken, borderStyle, text, font);
        DrawButtonBorder(dc, region, sunken, borderStyle);
    }
    // Flushed so the finished pixels can be read or painted directly.
    cairo_surface_flush(bitmap);
    return bitmap;
}

// Every state colour starts as the system button face. A button made with Create alone looks the
// same in every state except for the sunken edge and text shift of Pressed.
CShapedButton::CShapedButton()
    : normalColour_(plat::GetSysColour(plat::SysColour::BtnFace)),
      pressedColour_(normalColour_),
      hoverColour_(normalColour_),
      disabledColour_(normalColour_),
      font_(DialogFont())
{
}

CShapedButton::~CShapedButton()
{
    // The pictures are released and their slots cleared; the widget goes last.
    for (cairo_surface_t*& bitmap : bitmaps_) {
        if (bitmap) cairo_surface_destroy(bitmap);
        bitmap = nullptr;
    }
    if (widget_) {
        // Disconnecting first keeps OnDestroy, emitted during gtk_widget_destroy, from writing
        // into this object.
        g_signal_handlers_disconnect_by_data(widget_, this);
        gtk_widget_destroy(widget_);
    }
}

bool CShapedButton::CreateShaped(std::string_view text, int32_t x, int32_t y, const Region& region,
                                 plat::Window* parent, int32_t id, int32_t borderStyle, plat::ColorRef normal,
                                 plat::ColorRef pressed, plat::ColorRef hover, plat::ColorRef disabled)
{
    borderStyle_ = borderStyle;
    normalColour_ = normal;
    pressedColour_ = pressed;
    hoverColour_ = hover;
    disabledColour_ = disabled;
    // Colours and style are stored before Create, which marks the pictures stale so the next build
    // uses them.
    return Create(text, x, y, region, parent, id);
}

bool CShapedButton::Create(std::string_view text, int32_t x, int32_t y, const Region& region,
                           plat::Window* parent, int32_t id)
{
    region_ = region;
    const cairo_rectangle_int_t box = region_.Extents();
    // The copy is moved so its bounding box starts at (0,0). Extents at (5,3) of 40 x 20 become
    // (0,0)-(40,20), giving a 40 x 20 widget with the text centred at (20,10).
    cairo_region_translate(region_.Get(), -box.x, -box.y);
    width_ = box.width;
    height_ = box.height;
    textCentreX_ = width_ / 2;
    textCentreY_ = height_ / 2;
    text_ = std::string(text);
    id_ = id;
    parent_ = parent;
    // Stale, so the next drawing rebuilds the four pictures from this region, text and colours.
    bitmapsStale_ = true;
    // Without a parent or with an empty region, the fields are set but no widget is made.
    if (!parent || width_ <= 0 || height_ <= 0) return false;

    widget_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(widget_, width_, height_);
    gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    // Carries a state set earlier by SetEnabled onto the new widget.
    gtk_widget_set_sensitive(widget_, enabled_);
    g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(widget_, "event", G_CALLBACK(OnEvent), this);
    // After realize the GdkWindow exists, which OnRealize needs to cut.
    g_signal_connect_after(widget_, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(widget_, "destroy", G_CALLBACK(OnDestroy), this);
    // A control that cannot be placed is destroyed, which clears widget_.
    return plat::PlaceChildControl(parent, widget_, x, y);
}

void CShapedButton::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    // Before Create only the flag is kept.
    if (widget_) gtk_widget_set_sensitive(widget_, enabled);
    Invalidate();
}

ButtonState CShapedButton::CurrentState() const
{
    // The order decides: disabled beats everything, and a press beats hover.
    if (!enabled_) return ButtonState::Disabled;
    if (pushed_) return ButtonState::Pressed;
    if (hovering_) return ButtonState::Hover;
    return ButtonState::Normal;
}

void CShapedButton::RebuildStateBitmaps()
{
    struct Look {
        ButtonState state;
        plat::ColorRef colour;
        bool sunken;
    };
    // Only Pressed is sunken; the other three differ in colour only.
    const Look looks[] = {{ButtonState::Normal, normalColour_, false},
                          {ButtonState::Pressed, pressedColour_, true},
                          {ButtonState::Hover, hoverColour_, false},
                          {ButtonState::Disabled, disabledColour_, false}};
    for (const Look& look : looks) {
        // Each picture's slot is its state's enum value, 0 to 3. An old picture is released before
        // its replacement.
        cairo_surface_t*& slot = bitmaps_[static_cast<size_t>(look.state)];
        if (slot) cairo_surface_destroy(slot);
        slot = MakeStateBitmap(region_, width_, height_, textCentreX_, textCentreY_, look.colour, look.sunken,
                               borderStyle_, text_, font_);
    }
    bitmapsStale_ = false;
}

cairo_surface_t* CShapedButton::StateBitmap(ButtonState state)
{
    // Built lazily on the first request after Create or CreateShaped, not when the button is made.
    if (bitmapsStale_) RebuildStateBitmaps();
    return bitmaps_[static_cast<size_t>(state)];
}

void CShapedButton::DrawItem(cairo_t* cr)
{
    cairo_surface_t* bitmap = StateBitmap(CurrentState());
    cairo_save(cr);
    // Clips to the outline and copies with SOURCE, so the picture replaces the pixels instead of
    // blending. The black outside the region is never drawn.
    gdk_cairo_region(cr, region_.Get());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CShapedButton::Invalidate()
{
    if (widget_) gtk_widget_queue_draw(widget_);
}

void CShapedButton::OnMouseMove(bool inside)
{
    // Motion outside the outline but within the box changes nothing.
    if (!inside) return;
    if (!hovering_) {
        hovering_ = true;
        Invalidate();
    }
    // The hover sound plays once per entry; OnMouseLeave re-arms it.
    if (!soundPlayed_) {
        plat::PlaySoundResource(kIdHoverSound);
        soundPlayed_ = true;
    }
}

void CShapedButton::OnLButtonDown()
{
    buttonDown_ = true;
    pushed_ = true;
    Invalidate();
}

void CShapedButton::OnLButtonUp(bool inside)
{
    // A click needs both the press on the button and the release inside the outline; releasing
    // outside cancels it.
    const bool clicked = buttonDown_ && inside;
    buttonDown_ = false;
    pushed_ = false;
    Invalidate();
    // Posted after the redraw is queued, with the id as the first parameter and 0 as the second.
    if (clicked) plat::PostMessage(parent_, plat::kMsgCommand, static_cast<uintptr_t>(id_), 0);
}

void CShapedButton::OnMouseLeave()
{
    hovering_ = false;
    soundPlayed_ = false;
    Invalidate();
}

int CShapedButton::OnDraw(GtkWidget*, cairo_t* cr, void* self)
{
    static_cast<CShapedButton*>(self)->DrawItem(cr);
    return TRUE;
}

int CShapedButton::OnEvent(GtkWidget*, GdkEvent* event, void* self)
{
    auto* button = static_cast<CShapedButton*>(self);
    switch (event->type) {
        case GDK_BUTTON_PRESS:
            if (event->button.button != 1) return FALSE;
            button->OnLButtonDown();
            return TRUE;
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
            // The press that goes with it came first: a fast second click presses again.
            return TRUE;
        case GDK_BUTTON_RELEASE: {
            if (event->button.button != 1) return FALSE;
            // Event coordinates are doubles; flooring maps them to the pixel tested against the
            // outline.
            const bool inside = button->region_.Contains(static_cast<int32_t>(std::floor(event->button.x)),
                                                         static_cast<int32_t>(std::floor(event->button.y)));
            button->OnLButtonUp(inside);
            return TRUE;
        }
        case GDK_MOTION_NOTIFY: {
            const bool inside = button->region_.Contains(static_cast<int32_t>(std::floor(event->motion.x)),
                                                         static_cast<int32_t>(std::floor(event->motion.y)));
            // While the button is held, pushed_ follows the pointer: dragging off the outline
            // shows the button raised, and coming back shows it sunken again.
            if (button->buttonDown_ && inside != button->pushed_) {
                button->pushed_ = inside;
                button->Invalidate();
            }
            button->OnMouseMove(inside);
            return TRUE;
        }
        case GDK_ENTER_NOTIFY:
            // Entering counts as a move inside, which starts the hover look and the sound.
            button->OnMouseMove(true);
            return TRUE;
        case GDK_LEAVE_NOTIFY:
            button->OnMouseLeave();
            return TRUE;
        default:
            return FALSE;
    }
}

void CShapedButton::OnRealize(GtkWidget* widget, void* self)
{
    auto* button = static_cast<CShapedButton*>(self);
    GdkWindow* window = gtk_widget_get_window(widget);
    // Only a realized widget has a window to cut.
    if (!window) return;
    // The outline cuts the window for drawing and for the mouse alike.
    gdk_window_shape_combine_region(window, button->region_.Get(), 0, 0);
    gdk_window_input_shape_combine_region(window, button->region_.Get(), 0, 0);
}

void CShapedButton::OnDestroy(GtkWidget*, void* self)
{
    auto* button = static_cast<CShapedButton*>(self);
    // Cleared so SetEnabled, Invalidate and the destructor skip the gone widget. The hover and
    // press flags drop because no leave or release will come.
    button->widget_ = nullptr;
    button->hovering_ = false;
    button->pushed_ = false;
}

}  // namespace start
