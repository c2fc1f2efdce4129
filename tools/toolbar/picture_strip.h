// What the tool-bar picture generators share: the drawing helpers of the
// 16 x 16 pictures (colours, boxes, lines, filled polygons, texts) and the
// writing of a strip of pictures side by side, with its optional proof sheet
// (every picture eight times larger on a light grey ground).
#pragma once

#include <cairo.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

namespace toolbar {

struct Rgb {
    double r, g, b;
};

using Painter = std::function<void(cairo_t*)>;

inline void Colour(cairo_t* cr, Rgb c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

inline void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, Rgb line)
{
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    Colour(cr, fill);
    cairo_fill_preserve(cr);
    Colour(cr, line);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

inline void Line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width = 1.0)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    Colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

inline void Polygon(cairo_t* cr, std::initializer_list<double> xy, Rgb fill)
{
    auto it = xy.begin();
    cairo_move_to(cr, it[0], it[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
    cairo_close_path(cr);
    Colour(cr, fill);
    cairo_fill(cr);
}

inline void Letter(cairo_t* cr, const char* text, double x, double y, double size, Rgb c, bool bold = true)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    Colour(cr, c);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

// Draws picture n in the square x = size n .. size n + size - 1 of one strip and
// writes it (and the proof sheet when proofPath is given); the exit status.
inline int WriteStrip(const std::vector<Painter>& pictures, int size, const char* stripPath,
                      const char* proofPath)
{
    const int count = static_cast<int>(pictures.size());
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size * count, size);
    cairo_t* cr = cairo_create(strip);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, i * size, 0, size, size);
        cairo_clip(cr);
        cairo_translate(cr, i * size, 0);
        pictures[static_cast<size_t>(i)](cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(strip, stripPath) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s\n", stripPath);
        cairo_surface_destroy(strip);
        return 1;
    }
    if (proofPath) {
        constexpr int kScale = 8;
        constexpr int kPerRow = 8;
        const int rows = (count + kPerRow - 1) / kPerRow;
        cairo_surface_t* proof = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPerRow * (size + 2) * kScale,
                                                            rows * (size + 2) * kScale);
        cairo_t* pc = cairo_create(proof);
        cairo_set_source_rgb(pc, 0.85, 0.85, 0.85);
        cairo_paint(pc);
        for (int i = 0; i < count; ++i) {
            cairo_save(pc);
            cairo_translate(pc, (i % kPerRow) * (size + 2) * kScale + kScale,
                            (i / kPerRow) * (size + 2) * kScale + kScale);
            cairo_scale(pc, kScale, kScale);
            cairo_set_source_surface(pc, strip, -i * size, 0);
            cairo_pattern_set_filter(cairo_get_source(pc), CAIRO_FILTER_NEAREST);
            cairo_rectangle(pc, 0, 0, size, size);
            cairo_fill(pc);
            cairo_restore(pc);
        }
        cairo_destroy(pc);
        cairo_surface_write_to_png(proof, proofPath);
        cairo_surface_destroy(proof);
    }
    cairo_surface_destroy(strip);
    return 0;
}

}  // namespace toolbar
