// Draws the 29 toolbar pictures of Korvane, 16 x 16 pixels each, side by side in
// one strip (bitmap 300), and optionally an enlarged proof sheet.
//
//   make_toolbar <strip.png> [proof.png]
//
// Picture n is drawn in the square x = 16 n .. 16 n + 15. The order is that of
// the toolbar's image numbers: the loading commands, printing, deletion, copy
// and rename, DXF export, zoom and pan, quit, playlist paging, the phased and
// folder modes, paper format, scale, calque and the playlist window.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/toolbar/picture_strip.h"

namespace {

using namespace toolbar;

constexpr int kSize = 16;
constexpr int kCount = 29;

constexpr Rgb kInk{0.10, 0.10, 0.12};
constexpr Rgb kPaper{1.0, 1.0, 1.0};
constexpr Rgb kFolder{0.95, 0.75, 0.25};
constexpr Rgb kFolderDark{0.70, 0.50, 0.10};
constexpr Rgb kRed{0.85, 0.10, 0.10};
constexpr Rgb kBlue{0.15, 0.35, 0.80};
constexpr Rgb kGreen{0.10, 0.60, 0.20};
constexpr Rgb kGrey{0.55, 0.55, 0.58};
constexpr Rgb kConcrete{0.72, 0.72, 0.70};

// A sheet with a folded corner, at (x, y), w x h.
void Sheet(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_move_to(cr, x + 0.5, y + 0.5);
    cairo_line_to(cr, x + w - 3.5, y + 0.5);
    cairo_line_to(cr, x + w - 0.5, y + 3.5);
    cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
    cairo_line_to(cr, x + 0.5, y + h - 0.5);
    cairo_close_path(cr);
    Colour(cr, kPaper);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A few plan lines on a sheet.
void PlanLines(cairo_t* cr, double x, double y)
{
    Line(cr, x, y + 0.5, x + 5, y + 0.5, kBlue);
    Line(cr, x, y + 2.5, x + 6, y + 2.5, kBlue);
    Line(cr, x, y + 4.5, x + 4, y + 4.5, kBlue);
}

void Folder(cairo_t* cr, double x, double y, double w, double h)
{
    Polygon(
        cr,
        {x, y + 2, x + 5, y + 2, x + 6, y, x + 10, y, x + 11, y + 2, x + w, y + 2, x + w, y + h, x, y + h},
        kFolderDark);
    Polygon(cr, {x, y + 4, x + w, y + 4, x + w, y + h, x, y + h}, kFolder);
}

void Badge(cairo_t* cr, const char* letter, Rgb c)
{
    cairo_arc(cr, 11.5, 11.5, 4.3, 0, 2 * M_PI);
    Colour(cr, c);
    cairo_fill(cr);
    cairo_text_extents_t e;
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 7.5);
    cairo_text_extents(cr, letter, &e);
    Letter(cr, letter, 11.5 - e.width / 2 - e.x_bearing, 11.5 - e.height / 2 - e.y_bearing, 7.5, kPaper);
}

void Printer(cairo_t* cr)
{
    Box(cr, 4, 1, 8, 5, kPaper, kInk);
    Box(cr, 1, 5, 14, 7, kGrey, kInk);
    Box(cr, 4, 10, 8, 5, kPaper, kInk);
    Line(cr, 5, 12.5, 11, 12.5, kInk);
    cairo_rectangle(cr, 12, 7, 2, 1);
    Colour(cr, kGreen);
    cairo_fill(cr);
}

void Cross(cairo_t* cr, double cx, double cy, double r)
{
    Line(cr, cx - r, cy - r, cx + r, cy + r, kRed, 2.2);
    Line(cr, cx - r, cy + r, cx + r, cy - r, kRed, 2.2);
}

void Stack(cairo_t* cr)
{
    Sheet(cr, 5, 0, 9, 11);
    Sheet(cr, 3, 2, 9, 11);
    Sheet(cr, 1, 4, 9, 11);
}

// An arrow from (x1, y1) to (x2, y2) with a filled head.
void Arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width = 2.0,
           double head = 4.0)
{
    const double a = std::atan2(y2 - y1, x2 - x1);
    const double bx = x2 - head * std::cos(a);
    const double by = y2 - head * std::sin(a);
    Line(cr, x1, y1, bx, by, c, width);
    Polygon(cr,
            {x2, y2, bx + head * 0.8 * std::sin(a), by - head * 0.8 * std::cos(a),
             bx - head * 0.8 * std::sin(a), by + head * 0.8 * std::cos(a)},
            c);
}

void Magnifier(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.85, 0.93, 1.0);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Line(cr, cx + r * 0.7, cy + r * 0.7, 15, 15, kInk, 2.5);
}

void PanArrow(cairo_t* cr, double dx, double dy)
{
    const double cx = 8, cy = 8;
    Arrow(cr, cx - 6 * dx, cy - 6 * dy, cx + 7 * dx, cy + 7 * dy, kBlue, 3.0, 6.0);
}

std::vector<Painter> Pictures()
{
    return {
        // 0: 3000 load plans: an open folder with a plan sheet.
        [](cairo_t* cr) {
            Folder(cr, 0, 3, 15, 12);
            Sheet(cr, 5, 0, 9, 10);
            PlanLines(cr, 6.5, 3);
        },
        // 1: 3001 load a study: folder marked E.
        [](cairo_t* cr) {
            Folder(cr, 0, 1, 15, 12);
            Badge(cr, "E", kBlue);
        },
        // 2: 3003 load a dressing proposal: sheet marked H.
        [](cairo_t* cr) {
            Sheet(cr, 1, 0, 11, 14);
            PlanLines(cr, 2.5, 3);
            Badge(cr, "H", kGreen);
        },
        // 3: 3004 load an order: sheet marked C.
        [](cairo_t* cr) {
            Sheet(cr, 1, 0, 11, 14);
            PlanLines(cr, 2.5, 3);
            Badge(cr, "C", kFolderDark);
        },
        // 4: 3005 load standard plans: sheet marked S.
        [](cairo_t* cr) {
            Sheet(cr, 1, 0, 11, 14);
            PlanLines(cr, 2.5, 3);
            Badge(cr, "S", kGrey);
        },
        // 5: 3006 printer set-up: printer with a spanner.
        [](cairo_t* cr) {
            Printer(cr);
            Line(cr, 9, 15, 15, 9, kRed, 2.0);
            cairo_arc(cr, 14, 10, 2, 0, 2 * M_PI);
            Colour(cr, kRed);
            cairo_fill(cr);
        },
        // 6: 3007 print the plan on show.
        [](cairo_t* cr) { Printer(cr); },
        // 7: 3008 print the listed plans: printer with a stack of sheets.
        [](cairo_t* cr) {
            Printer(cr);
            Box(cr, 9, 0, 6, 4, kPaper, kInk);
            Box(cr, 10, 1, 6, 4, kPaper, kInk);
        },
        // 8: 3011 delete the plan on show.
        [](cairo_t* cr) {
            Sheet(cr, 1, 0, 11, 15);
            PlanLines(cr, 2.5, 3);
            Cross(cr, 10.5, 10.5, 3.5);
        },
        // 9: 3012 delete the listed plans.
        [](cairo_t* cr) {
            Stack(cr);
            Cross(cr, 10.5, 10.5, 3.5);
        },
        // 10: 3013 rename: a sheet with a text cursor.
        [](cairo_t* cr) {
            Sheet(cr, 0, 0, 11, 15);
            Letter(cr, "ab", 1.5, 10, 7, kInk);
            Line(cr, 13.5, 3, 13.5, 14, kBlue, 1.5);
            Line(cr, 11.5, 3, 15.5, 3, kBlue);
            Line(cr, 11.5, 14, 15.5, 14, kBlue);
        },
        // 11: 3014 copy: two sheets and an arrow.
        [](cairo_t* cr) {
            Sheet(cr, 0, 0, 9, 11);
            Sheet(cr, 6, 5, 9, 11);
            Arrow(cr, 3, 12, 5.5, 12, kGreen, 1.5, 3.0);
        },
        // 12: 3015 export the plan on show to DXF: sheet with an arrow out.
        [](cairo_t* cr) {
            Sheet(cr, 0, 0, 10, 15);
            Letter(cr, "D", 1.5, 9, 8, kBlue);
            Arrow(cr, 7, 11, 15.5, 11, kRed, 2.0, 4.0);
        },
        // 13: 3016 export the listed plans to DXF.
        [](cairo_t* cr) {
            Stack(cr);
            Arrow(cr, 7, 12, 15.5, 12, kRed, 2.0, 4.0);
        },
        // 14: 3017 zoom on a part of the screen: magnifier over a dashed frame.
        [](cairo_t* cr) {
            const double dash[] = {2.0, 1.0};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_rectangle(cr, 0.5, 0.5, 9, 9);
            Colour(cr, kInk);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            Magnifier(cr, 7, 7, 4);
        },
        // 15: 3018 back to the whole page: a page with four corner arrows.
        [](cairo_t* cr) {
            Box(cr, 4, 4, 8, 8, kPaper, kInk);
            Arrow(cr, 4, 4, 0.5, 0.5, kBlue, 1.5, 3.0);
            Arrow(cr, 12, 4, 15.5, 0.5, kBlue, 1.5, 3.0);
            Arrow(cr, 4, 12, 0.5, 15.5, kBlue, 1.5, 3.0);
            Arrow(cr, 12, 12, 15.5, 15.5, kBlue, 1.5, 3.0);
        },
        // 16: 3019 pan left.
        [](cairo_t* cr) { PanArrow(cr, -1, 0); },
        // 17: 3020 pan right.
        [](cairo_t* cr) { PanArrow(cr, 1, 0); },
        // 18: 3022 pan down.
        [](cairo_t* cr) { PanArrow(cr, 0, 1); },
        // 19: 3021 pan up.
        [](cairo_t* cr) { PanArrow(cr, 0, -1); },
        // 20: 3023 quit: an open door and an arrow leaving.
        [](cairo_t* cr) {
            Box(cr, 1, 0, 9, 16, kConcrete, kInk);
            Polygon(cr, {2, 1, 7, 3, 7, 16, 2, 15}, kFolderDark);
            Arrow(cr, 8, 8, 15.5, 8, kRed, 2.0, 4.0);
        },
        // 21: 3024 previous plan.
        [](cairo_t* cr) {
            Polygon(cr, {13, 2, 13, 14, 4, 8}, kGreen);
            cairo_rectangle(cr, 2, 2, 2, 12);
            Colour(cr, kGreen);
            cairo_fill(cr);
        },
        // 22: 3025 next plan.
        [](cairo_t* cr) {
            Polygon(cr, {3, 2, 3, 14, 12, 8}, kGreen);
            cairo_rectangle(cr, 12, 2, 2, 12);
            Colour(cr, kGreen);
            cairo_fill(cr);
        },
        // 23: 3026 phased or plain display: bands of phase colours.
        [](cairo_t* cr) {
            Box(cr, 0, 1, 16, 5, Rgb{0.95, 0.35, 0.25}, kInk);
            Box(cr, 0, 5, 16, 5, Rgb{0.30, 0.70, 0.30}, kInk);
            Box(cr, 0, 9, 16, 6, Rgb{0.30, 0.45, 0.90}, kInk);
        },
        // 24: 3027 folder mode: a folder holding a small tree.
        [](cairo_t* cr) {
            Folder(cr, 0, 1, 16, 13);
            Line(cr, 4, 7, 4, 12.5, kInk);
            Line(cr, 4, 9.5, 8, 9.5, kInk);
            Line(cr, 4, 12.5, 8, 12.5, kInk);
            Box(cr, 8, 8, 4, 3, kPaper, kInk);
            Box(cr, 8, 11, 4, 3, kPaper, kInk);
        },
        // 25: 3028 paper format: a sheet marked A with a size arrow.
        [](cairo_t* cr) {
            Sheet(cr, 2, 0, 12, 14);
            Letter(cr, "A", 4.5, 10.5, 9, kBlue);
            Arrow(cr, 6, 15, 1, 15, kInk, 1.0, 2.0);
            Arrow(cr, 10, 15, 15, 15, kInk, 1.0, 2.0);
        },
        // 26: 3029 scale: a ruler with "1:n".
        [](cairo_t* cr) {
            Box(cr, 0, 9, 16, 6, Rgb{0.98, 0.90, 0.55}, kInk);
            for (int x = 2; x < 16; x += 2) Line(cr, x + 0.5, 9, x + 0.5, x % 4 == 0 ? 13 : 11.5, kInk);
            Letter(cr, "1:n", 0.5, 7.5, 8, kInk);
        },
        // 27: 3030 calque: stacked layers.
        [](cairo_t* cr) {
            Polygon(cr, {8, 8, 16, 11, 8, 15, 0, 11}, kGrey);
            Polygon(cr, {8, 4, 16, 7.5, 8, 11, 0, 7.5}, kBlue);
            Polygon(cr, {8, 0, 16, 3.5, 8, 7, 0, 3.5}, kFolder);
        },
        // 28: 3031 the playlist: a list of lines with bullets.
        [](cairo_t* cr) {
            Box(cr, 0, 0, 16, 16, kPaper, kInk);
            for (int i = 0; i < 4; ++i) {
                cairo_rectangle(cr, 2, 2.5 + 3 * i, 2, 2);
                Colour(cr, kGreen);
                cairo_fill(cr);
                Line(cr, 5.5, 3.5 + 3 * i, 14, 3.5 + 3 * i, kInk);
            }
        },
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_toolbar <strip.png> [proof.png]\n");
        return 2;
    }
    const std::vector<Painter> pictures = Pictures();
    if (static_cast<int>(pictures.size()) != kCount) {
        std::fprintf(stderr, "expected %d pictures, have %zu\n", kCount, pictures.size());
        return 1;
    }
    return WriteStrip(pictures, kSize, argv[1], argc > 2 ? argv[2] : nullptr);
}
