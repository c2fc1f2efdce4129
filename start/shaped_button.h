// CShapedButton: a push button whose outline is a region given by its creator
// (the launcher's pill). It takes the mouse only inside that outline: a click
// in its box but outside the outline reaches the window behind. It paints
// itself from four pictures, one per state (normal, pressed, hover, disabled),
// built at its first drawing and kept: a fill of the region in the state's
// colour, the text drawn twice (a highlight one pixel down and right, then the
// text colour), and a raised or sunken edge along the outline. The first time
// the mouse enters it plays the hover sound; leaving re-arms it. A click posts
// kMsgCommand with the button's id to its parent window.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "start/pill_region.h"

typedef struct _GtkWidget GtkWidget;
typedef union _GdkEvent GdkEvent;

namespace plat {
struct Window;
}

namespace start {

enum class ButtonState { Normal = 0, Pressed = 1, Hover = 2, Disabled = 3 };

// One state picture: client size, black outside the region (never shown, the
// drawing is clipped to the region), the region filled with colour, the text
// centred on (centreX, centreY) (moved by borderStyle pixels right and down
// when sunken) and the edge. The caller owns the surface.
cairo_surface_t* MakeStateBitmap(const Region& region, int32_t width, int32_t height, int32_t centreX,
                                 int32_t centreY, plat::ColorRef colour, bool sunken, int32_t borderStyle,
                                 std::string_view text, const plat::GdiFont& font);

class CShapedButton {
   public:
    CShapedButton();
    ~CShapedButton();
    CShapedButton(const CShapedButton&) = delete;
    CShapedButton& operator=(const CShapedButton&) = delete;

    // Keeps the border style (1 or 2) and the four colours, then creates the button.
    bool CreateShaped(std::string_view text, int32_t x, int32_t y, const Region& region, plat::Window* parent,
                      int32_t id, int32_t borderStyle, plat::ColorRef normal, plat::ColorRef pressed,
                      plat::ColorRef hover, plat::ColorRef disabled);
    // Creates the button at (x, y) of the parent's client area on the region's
    // bounding box, with a copy of the region moved to start at (0, 0).
    bool Create(std::string_view text, int32_t x, int32_t y, const Region& region, plat::Window* parent,
                int32_t id);

    GtkWidget* Widget() const { return widget_; }
    int32_t Id() const { return id_; }
    const std::string& Text() const { return text_; }
    const Region& Outline() const { return region_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetEnabled(bool enabled);
    bool Hovering() const { return hovering_; }

    // The state drawn now, and the drawing itself onto any cairo context whose
    // origin is the button's top-left corner.
    ButtonState CurrentState() const;
    void DrawItem(cairo_t* cr);
    // The state picture, built on demand (tests).
    cairo_surface_t* StateBitmap(ButtonState state);

   private:
    static int OnDraw(GtkWidget*, cairo_t* cr, void* self);
    static int OnEvent(GtkWidget*, GdkEvent* event, void* self);
    static void OnRealize(GtkWidget*, void* self);
    static void OnDestroy(GtkWidget*, void* self);

    void RebuildStateBitmaps();
    void OnMouseMove(bool inside);
    void OnLButtonDown();
    void OnLButtonUp(bool inside);
    void OnMouseLeave();
    void Invalidate();

    int32_t borderStyle_ = 1;
    plat::ColorRef normalColour_;
    plat::ColorRef pressedColour_;
    plat::ColorRef hoverColour_;
    plat::ColorRef disabledColour_;
    std::array<cairo_surface_t*, 4> bitmaps_{};
    int32_t textCentreX_ = 0;
    int32_t textCentreY_ = 0;
    bool soundPlayed_ = false;
    bool hovering_ = false;
    Region region_;
    bool bitmapsStale_ = true;

    GtkWidget* widget_ = nullptr;
    plat::Window* parent_ = nullptr;
    int32_t id_ = 0;
    std::string text_;
    plat::GdiFont font_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool enabled_ = true;
    bool buttonDown_ = false;  // the left button went down on the button and is held
    bool pushed_ = false;      // held down with the mouse over the outline
};

}  // namespace start
