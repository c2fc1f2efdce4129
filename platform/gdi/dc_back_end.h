// The one way a DC draws: its back end. The DC keeps the drawing state (the
// mapping, pens, brushes, fonts, clip and path mode) and hands its back end
// what to draw in device pixels, clipped to the safe box: strokes, fills,
// texts and pictures, and a flush when it is about to change its clip, raster
// operation or mapping, or to end.
//
// Three back ends draw a DC's shapes:
// - the immediate one (immediate_back_end.h): a window's strokes and pixels
//   at once; elsewhere consecutive strokes of one pen as one cairo path;
// - the recording one (recording_back_end.h): a recording's solid fills and
//   strokes held back in shape batches and painted into its raster layer;
// - a print job's PDF page (platform/print's PdfPageBackEnd), whose long
//   strokes are written into cairo's file by a splice of its own.
// What none of them holds back (texts, pictures, arcs, patterned fills) they
// draw with cairo alike, once what they hold is drawn: CairoBackEnd below.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_box.h"
#include "platform/image/image.h"

namespace plat {

struct DcBrush {
    enum Kind { Null, Solid, Pattern };
    Kind kind = Null;
    ColorRef colour = 0;
    cairo_surface_t* tile = nullptr;      // referenced while selected
    double originX = 0.0, originY = 0.0;  // device pixels: where the tile's top-left lies
    double scaleX = 1.0, scaleY = 1.0;    // device pixels per tile pixel
};

// A pen as the back ends stroke with it.
struct DcStrokePen {
    ColorRef colour = 0;
    int32_t width = 1;  // device pixels
    bool dashDot = false;
    Rop2 rop = Rop2::CopyPen;
    bool operator==(const DcStrokePen&) const = default;
};

// The arc of the ellipse centred on (cx, cy) with radii rx and ry, from angle
// a0 to a1 counter-clockwise on screen (angles of the unit circle in y-down
// space), or the whole ellipse.
struct DcArc {
    double cx = 0.0, cy = 0.0, rx = 0.0, ry = 0.0;
    double a0 = 0.0, a1 = 0.0;
    bool whole = false;
};

// A text's glyphs placed in device pixels, in a font scaled and turned as
// they are drawn.
struct DcGlyphRun {
    const cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_t* font = nullptr;
    ColorRef colour = 0;
    // Filled as outlines: at that size cairo would rasterise each glyph into a
    // mask as large.
    bool outlines = false;
    // The corners of the box painted behind the text, or null for none.
    const DPoint* background = nullptr;
    ColorRef backgroundColour = 0;
};

class DcBackEnd {
   public:
    virtual ~DcBackEnd() = default;

    // Strokes: the segment a-b; an arc; the pixel whose top-left corner is (x, y).
    virtual void Stroke(const DcStrokePen& pen, DPoint a, DPoint b, DcCairoTarget& target) = 0;
    virtual void StrokeArc(const DcStrokePen& pen, const DcArc& arc, DcCairoTarget& target) = 0;
    virtual void Pixel(double x, double y, ColorRef colour, DcCairoTarget& target) = 0;

    // Fills: a polygon with a brush and raster operation (one of fewer than
    // three points draws nothing, yet ends the strokes pending before it where
    // a fill is not held back); closed subpaths in one colour; a rectangle in a
    // colour and raster operation.
    virtual void Fill(const DcBrush& brush, Rop2 rop, bool evenOdd, const std::vector<DPoint>& polygon,
                      DcCairoTarget& target) = 0;
    virtual void FillPath(const std::vector<std::vector<DPoint>>& subpaths, ColorRef colour, bool evenOdd,
                          DcCairoTarget& target) = 0;
    virtual void FillRect(double x, double y, double width, double height, ColorRef colour, Rop2 rop,
                          DcCairoTarget& target) = 0;

    // Texts: glyphs placed by the DC; a text box in device pixels.
    virtual void Text(const DcGlyphRun& run, DcCairoTarget& target) = 0;
    virtual void Text(const TextBox& box, DcCairoTarget& target) = 0;

    // Pictures: an image stretched over a rectangle, blended over; a surface
    // painted 1:1 at (dx, dy) within the clip (and within *within when given);
    // a surface copied 1:1 into r, ignoring the clip.
    virtual void Picture(const Image& image, double x, double y, double width, double height,
                         DcCairoTarget& target) = 0;
    virtual void PaintSurface(cairo_surface_t* source, double dx, double dy, const GdiRect* within,
                              DcCairoTarget& target) = 0;
    virtual void CopySurface(cairo_surface_t* source, double dx, double dy, const GdiRect& r,
                             DcCairoTarget& target) = 0;

    // Whether something handed is not drawn yet; draws it.
    virtual bool HasPending() const = 0;
    virtual void Flush(DcCairoTarget& target) = 0;
};

// What every back end draws with cairo as it comes, once it has drawn what it
// holds (Flush): arcs, fills, texts and pictures. A back end that holds some
// of these back draws them its own way and leaves the rest to this.
class CairoBackEnd : public DcBackEnd {
   public:
    void StrokeArc(const DcStrokePen& pen, const DcArc& arc, DcCairoTarget& target) override;
    void Fill(const DcBrush& brush, Rop2 rop, bool evenOdd, const std::vector<DPoint>& polygon,
              DcCairoTarget& target) override;
    void FillPath(const std::vector<std::vector<DPoint>>& subpaths, ColorRef colour, bool evenOdd,
                  DcCairoTarget& target) override;
    void FillRect(double x, double y, double width, double height, ColorRef colour, Rop2 rop,
                  DcCairoTarget& target) override;
    void Text(const DcGlyphRun& run, DcCairoTarget& target) override;
    void Text(const TextBox& box, DcCairoTarget& target) override;
    void Picture(const Image& image, double x, double y, double width, double height,
                 DcCairoTarget& target) override;
    void PaintSurface(cairo_surface_t* source, double dx, double dy, const GdiRect* within,
                      DcCairoTarget& target) override;
    void CopySurface(cairo_surface_t* source, double dx, double dy, const GdiRect& r,
                     DcCairoTarget& target) override;
};

}  // namespace plat
