// What every back end draws with cairo as it comes.
#include "platform/gdi/dc_back_end.h"

#include <cmath>

#include "platform/image/image_cairo.h"

namespace plat {

// The arc is traced under a translate and scale, so the unit circle becomes the ellipse. The
// context is restored before the stroke, which keeps the traced path but sets the line width in
// device pixels instead of scaling it by rx and ry.
void CairoBackEnd::StrokeArc(const DcStrokePen& pen, const DcArc& arc, DcCairoTarget& target)
{
    // Drawing what the back end holds first keeps the earlier shapes beneath this one.
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, arc.cx, arc.cy);
    cairo_scale(cr, arc.rx, arc.ry);
    // Counter-clockwise on screen: decreasing angles in y-down space.
    if (arc.whole)
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    else
        cairo_arc_negative(cr, 0.0, 0.0, 1.0, arc.a0, arc.a1);
    cairo_restore(cr);
    SetOperatorFor(cr, pen.rop, pen.colour);
    cairo_set_line_width(cr, pen.width);
    // Arcs are always drawn solid, even with a dash-dot pen.
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke(cr);
    // Each fill and stroke here puts the operator back to OVER on the shared context, because
    // later text and pictures blend over.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CairoBackEnd::Fill(const DcBrush& brush, Rop2 rop, bool evenOdd, const std::vector<DPoint>& polygon,
                        DcCairoTarget& target)
{
    // The flush comes before the size check, so a polygon of fewer than three points still ends
    // the pending strokes.
    Flush(target);
    if (polygon.size() < 3) return;
    cairo_t* cr = target.ClippedContext();
    cairo_new_path(cr);
    AppendPolygon(cr, polygon);
    target.CountCommand();
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // A Not raster operation takes this branch even with a pattern brush, so the tile is not used
    // then.
    if (brush.kind == DcBrush::Solid || rop == Rop2::Not) {
        SetOperatorFor(cr, rop, brush.colour);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(brush.tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        // The pattern matrix maps a device pixel p to tile pixel (p - origin) / scale. For
        // example, with origin 10 and scale 2, device pixel 14 reads tile pixel 2.
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1.0 / brush.scaleX, 1.0 / brush.scaleY);
        cairo_matrix_translate(&m, -brush.originX, -brush.originY);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        // The context keeps its own reference to the pattern, so dropping ours here does not end
        // it.
        cairo_pattern_destroy(pattern);
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CairoBackEnd::FillPath(const std::vector<std::vector<DPoint>>& subpaths, ColorRef colour, bool evenOdd,
                            DcCairoTarget& target)
{
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_new_path(cr);
    for (const std::vector<DPoint>& subpath : subpaths) AppendPolygon(cr, subpath);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Path fills always copy the colour, whatever the DC's raster operation is.
    SetOperatorFor(cr, Rop2::CopyPen, colour);
    cairo_fill(cr);
}

void CairoBackEnd::FillRect(double x, double y, double width, double height, ColorRef colour, Rop2 rop,
                            DcCairoTarget& target)
{
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    SetOperatorFor(cr, rop, colour);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CairoBackEnd::Text(const DcGlyphRun& run, DcCairoTarget& target)
{
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The background box, taken as four corners, is painted before the glyphs so that they lie
    // over it.
    if (run.background) {
        cairo_new_path(cr);
        AppendPolygon(cr, run.background, 4);
        SetSourceColour(cr, run.backgroundColour);
        cairo_fill(cr);
    }
    SetSourceColour(cr, run.colour);
    cairo_set_scaled_font(cr, run.font);
    if (run.outlines) {
        cairo_new_path(cr);
        cairo_glyph_path(cr, run.glyphs, run.count);
        // Grey antialiasing is only for the glyph outlines. The antialias and fill rule are then
        // put back to the aliased even-odd setting that shapes on this context expect.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    } else {
        cairo_show_glyphs(cr, run.glyphs, run.count);
    }
}

void CairoBackEnd::Text(const TextBox& box, DcCairoTarget& target)
{
    Flush(target);
    PaintTextBox(target.ClippedContext(), box);
}

void CairoBackEnd::Picture(const Image& image, double x, double y, double width, double height,
                           DcCairoTarget& target)
{
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    PaintImage(cr, image, x, y, width, height);
}

void CairoBackEnd::PaintSurface(cairo_surface_t* source, double dx, double dy, const GdiRect* within,
                                DcCairoTarget& target)
{
    Flush(target);
    cairo_t* cr = target.ClippedContext();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, source, dx, dy);
    // With a within rectangle, only that part is painted, inside the clip as well.
    if (within) {
        cairo_new_path(cr);
        cairo_rectangle(cr, within->left, within->top, within->right - within->left,
                        within->bottom - within->top);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
    }
}

void CairoBackEnd::CopySurface(cairo_surface_t* source, double dx, double dy, const GdiRect& r,
                               DcCairoTarget& target)
{
    Flush(target);
    // The unclipped context is used, and its clip is reset between save and restore, so the DC's
    // clip returns afterwards. SOURCE replaces the pixels, alpha included, instead of blending.
    cairo_t* cr = target.Context();
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace plat
