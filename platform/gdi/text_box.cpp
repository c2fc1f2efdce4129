#include "platform/gdi/text_box.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/font_set_up.h"
#include "platform/numeric/saturate.h"

namespace plat {

namespace {

void SetColour(cairo_t* cr, uint32_t colorRef)
{
    cairo_set_source_rgb(cr, (colorRef & 0xFF) / 255.0, ((colorRef >> 8) & 0xFF) / 255.0,
                         ((colorRef >> 16) & 0xFF) / 255.0);
}

// The tallest font cell drawn, in pixels: far beyond any surface (a text taller
// than its surface shows as a clipped part of one glyph), and small enough for
// Pango's integer sizes and metrics.
constexpr double kMaxCellHeight = 65536.0;
// Above this cell height glyphs are filled as paths instead of being rendered
// into cairo's glyph cache, as for the other texts of the device layer.
constexpr double kGlyphPathCell = 400.0;

// A length in Pango units, saturated to Pango's integers.
int PangoUnits(double pixels)
{
    return static_cast<int>(std::clamp(pixels * PANGO_SCALE, 0.0, static_cast<double>(G_MAXINT / 2)));
}

// A font whose cell (ascent + descent) is height pixels, as a Windows font of
// positive height is.
PangoFontDescription* CellFont(PangoContext* context, const TextBox& box, double height)
{
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, box.face.empty() ? "Sans" : box.face.c_str());
    pango_font_description_set_weight(font,
                                      (box.style & kTextBoxBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font,
                                     (box.style & kTextBoxItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(font, height * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
    const double cell = (static_cast<double>(pango_font_metrics_get_ascent(metrics)) +
                         static_cast<double>(pango_font_metrics_get_descent(metrics))) /
                        PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    if (cell > 0.0) pango_font_description_set_absolute_size(font, PangoUnits(height * height / cell));
    return font;
}

}  // namespace

void PaintTextBox(cairo_t* cr, const TextBox& box)
{
    if (cr == nullptr) return;
    FinishFontSetUp();
    // Coordinates beyond the safe box would wrap in cairo's fixed point.
    const auto safe = [](double v) { return std::clamp(v, -kSafeCoordinate, kSafeCoordinate); };
    const double left = safe(std::min(box.left, box.right));
    const double right = safe(std::max(box.left, box.right));
    const double top = safe(std::min(box.top, box.bottom));
    const double bottom = safe(std::max(box.top, box.bottom));
    const double width = right - left;
    const double height = bottom - top;
    if (!(width >= 0.0 && height >= 0.0) || !std::isfinite(width) || !std::isfinite(height)) return;

    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (!(box.style & kTextBoxNoBackground)) {
        cairo_rectangle(cr, left, top, width, height);
        SetColour(cr, box.backgroundColour);
        cairo_fill(cr);
    }
    if (box.style & kTextBoxFrame) {
        // A 1-pixel pen along the inside of the box, as a GDI rectangle draws it.
        cairo_rectangle(cr, left + 0.5, top + 0.5, std::max(0.0, width - 1.0), std::max(0.0, height - 1.0));
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, box.frameColour);
        cairo_stroke(cr);
    }
    if (box.height > 0 && !box.text.empty() && (!box.clip || (width > 0.0 && height > 0.0))) {
        const double cellHeight = std::min(static_cast<double>(box.height), kMaxCellHeight);
        if (box.clip) {
            cairo_rectangle(cr, left, top, width, height);
            cairo_clip(cr);
        }
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoContext* context = pango_layout_get_context(layout);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        // The cell is measured in the context's own units: a context drawing into
        // a scaled page (a print job's) would otherwise measure it in the page's.
        const PangoMatrix* matrix = pango_context_get_matrix(context);
        const PangoMatrix pageMatrix = matrix != nullptr ? *matrix : PangoMatrix PANGO_MATRIX_INIT;
        pango_context_set_matrix(context, nullptr);
        PangoFontDescription* font = CellFont(context, box, cellHeight);
        pango_context_set_matrix(context, &pageMatrix);
        pango_layout_context_changed(layout);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, box.text.c_str(), static_cast<int>(box.text.size()));
        pango_layout_set_single_paragraph_mode(layout, box.singleLine);
        if (box.style & kTextBoxUnderline) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
        }
        pango_layout_set_width(layout, PangoUnits(width));
        if (box.style & kTextBoxWordBreak) {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        } else {
            // No wrapping: a line longer than the box runs past it and is clipped.
            pango_layout_set_width(layout, -1);
        }
        PangoAlignment alignment = PANGO_ALIGN_LEFT;
        if (box.style & kTextBoxRight) {
            alignment = PANGO_ALIGN_RIGHT;
        } else if (box.style & kTextBoxCentred) {
            alignment = PANGO_ALIGN_CENTER;
        }
        pango_layout_set_alignment(layout, alignment);
        double x = left;
        if (!(box.style & kTextBoxWordBreak) && alignment != PANGO_ALIGN_LEFT) {
            // Unwrapped lines are placed against the box's right edge or centre.
            PangoRectangle logical;
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            pango_layout_set_width(layout, PangoUnits(std::max(1, logical.width)));
            const double slack = width - logical.width;
            x = left + (alignment == PANGO_ALIGN_RIGHT ? slack : slack / 2.0);
        }
        double y = top;
        if (box.centreVertically) {
            PangoRectangle logical;
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            y = top + (height - logical.height) / 2.0;
        }
        SetColour(cr, box.textColour);
        cairo_move_to(cr, x, y);
        if (cellHeight > kGlyphPathCell) {
            pango_cairo_layout_path(cr, layout);
            cairo_fill(cr);
        } else {
            pango_cairo_show_layout(cr, layout);
        }
        g_object_unref(layout);
    }
    cairo_restore(cr);
}

}  // namespace plat
