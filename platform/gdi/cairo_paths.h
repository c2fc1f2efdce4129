// What the device layer and its back ends share: the DC's cairo context as the
// back ends draw on it, a colour and raster operation as cairo's source and
// operator, polygons and segment ends as subpaths, a pen's stroke style.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace plat {

// What a back end draws on through its DC: the DC's cairo context, with or
// without the DC's clip applied, and the count of drawing commands sent.
class DcCairoTarget {
   public:
    virtual cairo_t* Context() = 0;
    virtual cairo_t* ClippedContext() = 0;
    virtual bool Clipped() const = 0;
    virtual void CountCommand() = 0;

   protected:
    ~DcCairoTarget() = default;
};

// Raster operations of pens and brushes.
enum class Rop2 { CopyPen, Not, XorPen, NotXorPen };

// The most segments held back for one cairo stroke.
inline constexpr int64_t kMaxSegmentsPerStroke = 2048;

inline void SetSourceColour(cairo_t* cr, ColorRef c)
{
    cairo_set_source_rgb(cr, ColorRefRed(c) / 255.0, ColorRefGreen(c) / 255.0, ColorRefBlue(c) / 255.0);
}

inline void AppendPolygon(cairo_t* cr, const DPoint* pts, size_t count)
{
    if (count == 0) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < count; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

inline void AppendPolygon(cairo_t* cr, const std::vector<DPoint>& pts)
{
    AppendPolygon(cr, pts.data(), pts.size());
}

// Segment ends a-b, c-d... as subpaths of their own.
inline void AppendSegments(cairo_t* cr, const DPoint* pts, size_t count)
{
    for (size_t i = 0; i + 1 < count; i += 2) {
        cairo_move_to(cr, pts[i].x, pts[i].y);
        cairo_line_to(cr, pts[i + 1].x, pts[i + 1].y);
    }
}

// Whether a-b and p-q are one segment, either way round.
inline bool SameSegment(DPoint a, DPoint b, DPoint p, DPoint q)
{
    const auto same = [](DPoint u, DPoint v) { return u.x == v.x && u.y == v.y; };
    return (same(a, p) && same(b, q)) || (same(a, q) && same(b, p));
}

// Cairo's operator and source for drawing in colour with a raster operation.
inline void SetOperatorFor(cairo_t* cr, Rop2 rop, ColorRef colour)
{
    switch (rop) {
        case Rop2::CopyPen:
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            SetSourceColour(cr, colour);
            break;
        case Rop2::Not:  // white minus the pixel is its inverse, channel by channel
            cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            SetSourceColour(cr, 0xFFFFFF);
            break;
        case Rop2::XorPen:  // exact for black and white pens
            cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            SetSourceColour(cr, colour);
            break;
        case Rop2::NotXorPen:
            cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            SetSourceColour(cr, ~colour & 0xFFFFFF);
            break;
    }
}

// A pen of width device pixels: round caps and joins when wider than one pixel.
inline void SetStrokeStyle(cairo_t* cr, int32_t width, bool dashDot)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    if (dashDot) {
        static const double dashes[] = {9.0, 6.0, 3.0, 6.0};
        cairo_set_dash(cr, dashes, 4, 0.0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

}  // namespace plat
