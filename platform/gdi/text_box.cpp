#include "platform/gdi/text_box.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

void SetColour(cairo_t* cr, uint32_t colorRef)
{
    cairo_set_source_rgb(cr, (colorRef & 0xFF) / 255.0, ((colorRef >> 8) & 0xFF) / 255.0,
                         ((colorRef >> 16) & 0xFF) / 255.0);
}

// A font whose cell (ascent + descent) is height pixels, as a Windows font of
// positive height is.
PangoFontDescription* CellFont(PangoContext* context, const TextBox& box)
{
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, box.face.empty() ? "Sans" : box.face.c_str());
    pango_font_description_set_weight(font,
                                      (box.style & kTextBoxBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font,
                                     (box.style & kTextBoxItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    const double height = box.height;
    pango_font_description_set_absolute_size(font, height * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
    const double cell = static_cast<double>(pango_font_metrics_get_ascent(metrics) +
                                            pango_font_metrics_get_descent(metrics)) /
                        PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    if (cell > 0.0) pango_font_description_set_absolute_size(font, height * height / cell * PANGO_SCALE);
    return font;
}

}  // namespace

void PaintTextBox(cairo_t* cr, const TextBox& box)
{
    if (cr == nullptr) return;
    const double left = std::min(box.left, box.right);
    const double right = std::max(box.left, box.right);
    const double top = std::min(box.top, box.bottom);
    const double bottom = std::max(box.top, box.bottom);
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
        pango_layout_context_changed(layout);
        PangoFontDescription* font = CellFont(context, box);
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
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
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
            pango_layout_set_width(layout, std::max(1, logical.width) * PANGO_SCALE);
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
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_restore(cr);
}

}  // namespace plat
