// A logical device context on a cairo surface: the mapping from logical units to
// device pixels, the selected pen, brush, font, text colour and alignment, the
// raster operation, a clip stack and the path mode. The DC turns what it is
// asked to draw into device pixels and hands it to its back end
// (dc_back_end.h), which draws it on the DC's cairo context: an immediate back
// end of its own (a window, a memory DC, a printer DC), a recording's back end
// with its shape batches and raster layer, or a print job's page back end.
//
// Everything is drawn in device space with an identity cairo matrix: logical
// points go through the integral mapping, odd-width strokes are snapped to pixel
// centres there, and the results are clipped to the safe box before cairo sees
// them. Shapes are aliased, as the viewer's screen output always was; texts are
// grey-antialiased.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc_back_end.h"
#include "platform/gdi/gdi.h"
#include "platform/image/image.h"
#include "platform/numeric/saturate.h"

namespace plat {

class RecordingBackEnd;

// Anisotropic mapping: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.
struct GdiMapping {
    int32_t viewportOrgX = 0, viewportOrgY = 0;
    int32_t viewportExtX = 1, viewportExtY = 1;
    int32_t windowOrgX = 0, windowOrgY = 0;
    int32_t windowExtX = 1, windowExtY = 1;
};

struct DcPen {
    ColorRef colour = 0;
    int32_t width = 1;  // logical units
    bool dashDot = false;
    bool null = false;
};

// Text alignment flags (the Windows values).
enum : uint32_t {
    kTextAlignLeft = 0,
    kTextAlignRight = 2,
    kTextAlignCenter = 6,
    kTextAlignTop = 0,
    kTextAlignBottom = 8,
    kTextAlignBaseline = 24,
};

class Dc final : private DcCairoTarget {
   public:
    enum class Kind { Window, Memory, Metafile, Printer };

    // The DC references the surface; width and height are its size in pixels (for
    // a recording, the size of the window it stands for).
    Dc(Kind kind, cairo_surface_t* surface, int32_t width, int32_t height);
    // A DC that draws straight into a context that exists already (a print job's
    // page, whose user space is in device pixels); width and height are the size
    // of its printable area. A printer DC draws through the page's own back end
    // when it has one. The context and that back end must outlive the DC.
    Dc(Kind kind, cairo_t* cr, int32_t width, int32_t height, DcBackEnd* page = nullptr);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    Kind GetKind() const { return kind_; }
    cairo_surface_t* Surface() const { return surface_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Where this surface's pixel (0, 0) lies in the window it stands for (a memory
    // DC over part of a window).
    void SetWindowOrigin(int32_t x, int32_t y) { originX_ = x, originY_ = y; }
    int32_t WindowOriginX() const { return originX_; }
    int32_t WindowOriginY() const { return originY_; }
    // Takes pen, brush, text attributes, raster operation, fill mode, mapping and
    // clip of another DC (a window DC recreated on a new back buffer).
    void CopyAttributesFrom(const Dc& other);
    // Takes a new DC's pen, brush, text colour, alignment and character
    // spacing, raster operation, fill mode and current position; where it draws
    // (mapping, clip) and its text background stay.
    void ResetAttributes();

    // Mapping.
    void SetYUpMapping(int32_t clientWidth, int32_t clientHeight);
    void SetMapping(const GdiMapping& m);
    const GdiMapping& Mapping() const { return mapping_; }
    double DeviceX(double lx) const;
    double DeviceY(double ly) const;
    double LogicalX(double dx) const;
    double LogicalY(double dy) const;
    double ScaleX() const;  // device pixels per logical unit, absolute
    double ScaleY() const;

    // Attributes.
    void SetPen(const DcPen& pen);
    const DcPen& Pen() const { return pen_; }
    void SetBrush(const DcBrush& brush);
    const DcBrush& Brush() const { return brush_; }
    void SetRop2(Rop2 rop);
    Rop2 GetRop2() const { return rop_; }
    void SetTextColour(ColorRef c) { textColour_ = c; }
    ColorRef TextColour() const { return textColour_; }
    void SetBkColour(ColorRef c) { bkColour_ = c; }
    ColorRef BkColour() const { return bkColour_; }
    void SetBkTransparent(bool t) { bkTransparent_ = t; }
    bool BkTransparent() const { return bkTransparent_; }
    void SetTextAlign(uint32_t flags) { textAlign_ = flags; }
    uint32_t TextAlign() const { return textAlign_; }
    void SetCharExtra(int32_t n) { charExtra_ = n; }
    int32_t CharExtra() const { return charExtra_; }
    void SetEvenOddFill(bool evenOdd) { evenOdd_ = evenOdd; }

    // Clip (device pixels, y down). The clip is the base rectangle (when set)
    // intersected with every polygon pushed since.
    void SetClipRect(const GdiRect& r);
    void ResetClip();
    struct ClipState {
        bool hasRect = false;
        GdiRect rect;
        std::vector<std::vector<DPoint>> polygons;
    };
    ClipState SaveClip() const { return clip_; }
    void RestoreClip(const ClipState& s);
    void IntersectClipPolygon(const int32_t* x, const int32_t* y, int32_t count);  // logical points
    GdiRect ClipBox() const;

    // Drawing in logical units.
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // a two-point polyline
    void FillPolygon(const int32_t* x, const int32_t* y, int32_t count, const DcBrush& brush);
    void InvertPolygon(const int32_t* x, const int32_t* y, int32_t count);
    void SetPixel(int32_t x, int32_t y, ColorRef c);
    void Dot(int32_t x, int32_t y);  // a zero-length line of the current pen
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
             int32_t xEnd, int32_t yEnd);
    void BeginPath();
    bool InPath() const { return inPath_; }
    void FillPathWith(ColorRef c);  // ends the path and fills it

    // A picture stretched from the logical point (x, y) (its top-left corner) to
    // (x + width, y + height) (its bottom-right corner), blended over.
    void StretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height);

    // The attributes a drawing routine changes and puts back.
    struct DrawState {
        DcPen pen;
        Rop2 rop = Rop2::CopyPen;
        ColorRef textColour = 0;
        uint32_t textAlign = 0;
        int32_t x = 0, y = 0;  // current position
    };
    DrawState SaveDrawState() const { return {pen_, rop_, textColour_, textAlign_, curX_, curY_}; }
    void RestoreDrawState(const DrawState& s);

    // Text (UTF-8) with a logical font description.
    void TextOut(int32_t x, int32_t y, std::string_view utf8, const GdiFont& font);
    double TextWidth(std::string_view utf8, const GdiFont& font);  // logical units
    // The font's ascent and descent in logical units (zero without a font).
    struct TextMetrics {
        double ascent = 0.0, descent = 0.0;
        double Height() const { return ascent + descent; }
    };
    TextMetrics GetTextMetrics(const GdiFont& font);

    // A text box (text_box.h) whose rectangle and font height are in logical units.
    void DrawTextBox(const TextBox& box);

    // Device-space operations.
    void FillDeviceRect(const GdiRect& r, ColorRef c);
    // Paints a surface 1:1 at (dx, dy) device pixels (OVER), within the clip (and
    // within the device rectangle *within when given).
    void PaintSurface(cairo_surface_t* source, double dx, double dy, const GdiRect* within = nullptr);
    // Copies a surface 1:1 at (dx, dy) (SOURCE) into the device rectangle r, ignoring the clip.
    void CopySurface(cairo_surface_t* source, double dx, double dy, const GdiRect& r);

    // What this DC sent to cairo: drawing commands, path points and glyphs.
    struct Counts {
        int64_t commands = 0, pathPoints = 0, glyphs = 0;
    };
    const Counts& Sent() const { return sent_; }

    // The device pixels drawing can reach (a recording reaches beyond its
    // window); fills and strokes that would touch none of them are not sent.
    // By default the surface's own size.
    void SetDrawableArea(const GdiRect& area);
    // Whether a shape within that logical box, widened by margin device pixels,
    // may touch a pixel that is kept (always on the printer and in direct drawing).
    bool MayReach(double x0, double y0, double x1, double y1, double margin) const;

    // A recording that also paints a window-sized raster layer (an ARGB32 image
    // surface referenced until the DC ends) as it goes: everything drawn reaches
    // both, the layer at device pixel (0, 0) of the window. To be called before
    // anything is drawn.
    void PaintLayerToo(cairo_surface_t* layer);

    // Draws what the back end holds.
    void Flush();
    bool HasPending() const { return backEnd_->HasPending(); }

   private:
    cairo_t* Cr();
    void ApplyClip();
    // Logical points to device points, clipped to the safe box.
    void DevicePolygon(const int32_t* x, const int32_t* y, int32_t count, std::vector<DPoint>& out) const;
    std::vector<DPoint> DevicePolygon(const int32_t* x, const int32_t* y, int32_t count) const;
    // Whether a shape spanning that device box would touch no pixel that is
    // kept (never on the printer, nor in direct drawing).
    bool OffDrawable(double x0, double y0, double x1, double y1) const;
    int32_t DeviceStrokeWidth() const;
    void StrokeDevice(DPoint a, DPoint b);
    // The back end a DC of that kind draws through when it has none given.
    void MakeOwnBackEnd();
    // What the back ends draw on (DcCairoTarget).
    cairo_t* Context() override;
    cairo_t* ClippedContext() override;
    bool Clipped() const override;
    void CountCommand() override;

    // A new DC's text alignment.
    static constexpr uint32_t kNewTextAlign = kTextAlignLeft | kTextAlignTop;

    Kind kind_;
    cairo_surface_t* surface_;
    cairo_t* cr_ = nullptr;
    bool external_ = false;  // cr_ belongs to a print job, which finishes its page
    int32_t width_, height_;
    int32_t originX_ = 0, originY_ = 0;
    GdiMapping mapping_;

    DcPen pen_;
    DcBrush brush_;
    Rop2 rop_ = Rop2::CopyPen;
    ColorRef textColour_ = 0;
    ColorRef bkColour_ = 0xFFFFFF;
    bool bkTransparent_ = false;
    uint32_t textAlign_ = kNewTextAlign;
    int32_t charExtra_ = 0;
    bool evenOdd_ = true;

    ClipState clip_;
    uint64_t clipVersion_ = 1;
    uint64_t appliedClipVersion_ = 0;

    int32_t curX_ = 0, curY_ = 0;
    bool inPath_ = false;
    std::vector<std::vector<DPoint>> path_;

    Counts sent_;
    GdiRect drawable_;
    struct StrokeWidthCache {
        int32_t penWidth = -1, viewportExtX = 0, windowExtX = 0;
        int32_t pixels = 1;
    };
    mutable StrokeWidthCache strokeWidth_;
    std::vector<DPoint> devicePoints_, clippedPoints_;  // kept between fills
    std::unique_ptr<DcBackEnd> ownBackEnd_;
    DcBackEnd* backEnd_ = nullptr;           // the own back end, or a print job's page
    RecordingBackEnd* recording_ = nullptr;  // the own back end of a recording
};

}  // namespace plat
