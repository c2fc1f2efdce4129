// Draws Tessaro's 41 tool-bar pictures, 16 x 16 pixels each, side by side in
// one strip (bitmap 128), and optionally an enlarged proof sheet.
//
//   make_tessaro_toolbar <strip.png> [proof.png]
//
// Pictures 0 to 21 are those of the tool bar's buttons in their order (new,
// open, save as, print, about, the four display modes, bounding box, edges,
// normals, ground, free mode, the automatic rotations, elevation and descent,
// CAD export, previous slide, pause the slide show, next slide). Pictures 22
// to 30 are the viewpoint buttons of the first marker list (an eye and 1 to
// 9), 31 to 39 those of the second list (a target and 1 to 9). Picture 40 is
// the slide show's start, which its button shows while the show is paused.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/toolbar/picture_strip.h"

namespace {

using namespace toolbar;

constexpr int kSize = 16;
constexpr int kCount = 41;

constexpr Rgb kInk{0.10, 0.10, 0.12};
constexpr Rgb kPaper{1.0, 1.0, 1.0};
constexpr Rgb kFolder{0.95, 0.75, 0.25};
constexpr Rgb kRed{0.85, 0.10, 0.10};
constexpr Rgb kBlue{0.15, 0.35, 0.80};
constexpr Rgb kGreen{0.10, 0.60, 0.20};
constexpr Rgb kGrey{0.55, 0.55, 0.58};
constexpr Rgb kLight{0.80, 0.80, 0.82};
constexpr Rgb kBrick{0.80, 0.45, 0.25};

// A filled polygon outlined in ink.
void OutlinedPolygon(cairo_t* cr, std::initializer_list<double> xy, Rgb fill)
{
    auto it = xy.begin();
    cairo_move_to(cr, it[0], it[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
    cairo_close_path(cr);
    Colour(cr, fill);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void Cube(cairo_t* cr, bool filled, bool textured)
{
    if (filled) {
        Polygon(cr, {3, 6, 10, 6, 10, 14, 3, 14}, textured ? kBrick : kBlue);
        Polygon(cr, {3, 6, 6, 3, 13, 3, 10, 6}, textured ? Rgb{0.95, 0.70, 0.50} : Rgb{0.45, 0.60, 0.95});
        Polygon(cr, {10, 6, 13, 3, 13, 11, 10, 14}, textured ? Rgb{0.60, 0.30, 0.15} : Rgb{0.10, 0.22, 0.55});
        if (textured) {
            for (double y : {8.5, 11.5}) Line(cr, 3, y, 10, y, kPaper);
            Line(cr, 6.5, 6, 6.5, 8.5, kPaper);
            Line(cr, 5.0, 8.5, 5.0, 11.5, kPaper);
            Line(cr, 8.0, 8.5, 8.0, 11.5, kPaper);
            Line(cr, 6.5, 11.5, 6.5, 14, kPaper);
        }
        return;
    }
    const double p[8][2] = {{3, 6}, {10, 6}, {10, 14}, {3, 14}, {6, 3}, {13, 3}, {13, 11}, {6, 11}};
    const int e[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : e)
        Line(cr, p[edge[0]][0] + 0.5, p[edge[0]][1] + 0.5, p[edge[1]][0] + 0.5, p[edge[1]][1] + 0.5, kInk);
}

void Points(cairo_t* cr)
{
    const double p[8][2] = {{3, 6}, {10, 6}, {10, 14}, {3, 14}, {6, 3}, {13, 3}, {13, 11}, {6, 11}};
    Colour(cr, kInk);
    for (const auto& v : p) {
        cairo_rectangle(cr, v[0] - 0.5, v[1] - 0.5, 2, 2);
        cairo_fill(cr);
    }
}

void Arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c)
{
    Line(cr, x1, y1, x2, y2, c, 1.5);
    const double a = std::atan2(y2 - y1, x2 - x1);
    const double l = 4.0;
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x2 - l * std::cos(a - 0.5), y2 - l * std::sin(a - 0.5));
    cairo_line_to(cr, x2 - l * std::cos(a + 0.5), y2 - l * std::sin(a + 0.5));
    cairo_close_path(cr);
    Colour(cr, c);
    cairo_fill(cr);
}

// A curved arrow around the middle: clockwise when right is true.
void Turn(cairo_t* cr, bool right)
{
    Colour(cr, kBlue);
    cairo_set_line_width(cr, 1.8);
    if (right)
        cairo_arc(cr, 8, 9, 5, M_PI * 0.9, M_PI * 2.1);
    else
        cairo_arc_negative(cr, 8, 9, 5, M_PI * 2.1, M_PI * 0.9);
    cairo_stroke(cr);
    const double endAngle = right ? M_PI * 2.1 : M_PI * 0.9;
    const double ex = 8 + 5 * std::cos(endAngle), ey = 9 + 5 * std::sin(endAngle);
    Polygon(cr, {ex - 3, ey - 1, ex + 3, ey - 1, ex, ey + 3}, kBlue);
    Polygon(cr, {6, 12, 10, 12, 10, 15, 6, 15}, kGrey);
}

void Eye(cairo_t* cr, double cx, double cy)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
    cairo_restore(cr);
    Colour(cr, kPaper);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.6, 0, 2 * M_PI);
    Colour(cr, kBlue);
    cairo_fill(cr);
}

void Target(cairo_t* cr, double cx, double cy)
{
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    Colour(cr, kPaper);
    cairo_fill_preserve(cr);
    Colour(cr, kRed);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

std::vector<Painter> Pictures()
{
    std::vector<Painter> p;
    // 0 New: a blank sheet.
    p.push_back([](cairo_t* cr) {
        OutlinedPolygon(cr, {3.5, 1.5, 10.5, 1.5, 13.5, 4.5, 13.5, 14.5, 3.5, 14.5}, kPaper);
        Line(cr, 10.5, 1.5, 10.5, 4.5, kInk);
        Line(cr, 10.5, 4.5, 13.5, 4.5, kInk);
    });
    // 1 Open: a folder.
    p.push_back([](cairo_t* cr) {
        OutlinedPolygon(cr, {1.5, 4.5, 6.5, 4.5, 7.5, 5.5, 13.5, 5.5, 13.5, 13.5, 1.5, 13.5}, kFolder);
        OutlinedPolygon(cr, {3.5, 8.5, 15.5, 8.5, 13.5, 13.5, 1.5, 13.5}, Rgb{0.98, 0.85, 0.45});
    });
    // 2 Save as: a disk.
    p.push_back([](cairo_t* cr) {
        Box(cr, 2, 2, 12, 12, kBlue, kInk);
        Box(cr, 4, 2, 8, 5, kPaper, kInk);
        Box(cr, 5, 9, 6, 5, kLight, kInk);
    });
    // 3 Print: a printer with a sheet.
    p.push_back([](cairo_t* cr) {
        Box(cr, 4, 1, 8, 6, kPaper, kInk);
        Box(cr, 1, 6, 14, 6, kLight, kInk);
        Box(cr, 4, 10, 8, 5, kPaper, kInk);
        Line(cr, 12, 8.5, 13, 8.5, kGreen);
    });
    // 4 About: a question mark in a bubble.
    p.push_back([](cairo_t* cr) {
        cairo_arc(cr, 8, 8, 6.5, 0, 2 * M_PI);
        Colour(cr, kBlue);
        cairo_fill(cr);
        Letter(cr, "?", 5.0, 12.5, 11, kPaper);
    });
    // 5 to 8: points, wire frame, filled faces, textured.
    p.push_back([](cairo_t* cr) { Points(cr); });
    p.push_back([](cairo_t* cr) { Cube(cr, false, false); });
    p.push_back([](cairo_t* cr) { Cube(cr, true, false); });
    p.push_back([](cairo_t* cr) { Cube(cr, true, true); });
    // 9 Bounding box: a dashed box around a small solid.
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {5, 6, 11, 6, 11, 11, 5, 11}, kBlue);
        const double dash[] = {2.0, 1.0};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_rectangle(cr, 1.5, 1.5, 13, 13);
        Colour(cr, kRed);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    });
    // 10 Edges: a filled face with its outline drawn over.
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {2, 13, 8, 2, 14, 13}, kLight);
        cairo_move_to(cr, 2, 13);
        cairo_line_to(cr, 8, 2);
        cairo_line_to(cr, 14, 13);
        cairo_close_path(cr);
        Colour(cr, kRed);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Line(cr, 8, 2, 8, 13, kRed);
    });
    // 11 Normals: a face with arrows standing on it.
    p.push_back([](cairo_t* cr) {
        OutlinedPolygon(cr, {1, 14, 5, 10, 15, 10, 11, 14}, kLight);
        Arrow(cr, 5, 12, 5, 2, kGreen);
        Arrow(cr, 11, 12, 11, 2, kGreen);
    });
    // 12 Ground: a grid in perspective.
    p.push_back([](cairo_t* cr) {
        for (int i = 0; i <= 4; ++i) {
            Line(cr, 4 + i * 2, 4, 0 + i * 4, 15, kGreen);
            const double y = 4 + i * 2.75;
            const double inset = 4 * (1 - (y - 4) / 11.0);
            Line(cr, inset, y, 16 - inset, y, kGreen);
        }
    });
    // 13 Free mode: four arrows from the middle.
    p.push_back([](cairo_t* cr) {
        Arrow(cr, 8, 8, 8, 1, kInk);
        Arrow(cr, 8, 8, 8, 15, kInk);
        Arrow(cr, 8, 8, 1, 8, kInk);
        Arrow(cr, 8, 8, 15, 8, kInk);
    });
    // 14, 15 Automatic rotation left and right.
    p.push_back([](cairo_t* cr) { Turn(cr, false); });
    p.push_back([](cairo_t* cr) { Turn(cr, true); });
    // 16, 17 Automatic elevation and descent.
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {2, 14, 14, 14, 14, 15, 2, 15}, kGrey);
        Arrow(cr, 8, 13, 8, 1, kGreen);
    });
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {2, 14, 14, 14, 14, 15, 2, 15}, kGrey);
        Arrow(cr, 8, 1, 8, 12, kRed);
    });
    // 18 CAD export: a picture going to a plan sheet.
    p.push_back([](cairo_t* cr) {
        Box(cr, 1, 1, 9, 8, Rgb{0.55, 0.75, 0.95}, kInk);
        Polygon(cr, {2, 8, 5, 4, 8, 8}, kGreen);
        Box(cr, 7, 7, 8, 8, kPaper, kInk);
        Line(cr, 8.5, 13.5, 13.5, 13.5, kBlue);
        Line(cr, 8.5, 11.5, 12.5, 11.5, kBlue);
        Line(cr, 8.5, 9.5, 13.5, 9.5, kBlue);
    });
    // 19 Previous slide, 20 pause the slide show, 21 next slide.
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {12, 3, 12, 13, 5, 8}, kBlue);
        Polygon(cr, {3, 3, 5, 3, 5, 13, 3, 13}, kBlue);
    });
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {4, 3, 7, 3, 7, 13, 4, 13}, kInk);
        Polygon(cr, {9, 3, 12, 3, 12, 13, 9, 13}, kInk);
    });
    p.push_back([](cairo_t* cr) {
        Polygon(cr, {4, 3, 4, 13, 11, 8}, kBlue);
        Polygon(cr, {11, 3, 13, 3, 13, 13, 11, 13}, kBlue);
    });
    // 22 to 30: an eye and the number of the viewpoint; 31 to 39: a target.
    for (int list = 0; list < 2; ++list)
        for (int n = 1; n <= 9; ++n)
            p.push_back([list, n](cairo_t* cr) {
                if (list == 0)
                    Eye(cr, 5.5, 5.0);
                else
                    Target(cr, 5.0, 5.0);
                const std::string digit = std::to_string(n);
                Letter(cr, digit.c_str(), 8.0, 15.0, 10, list == 0 ? kBlue : kRed);
            });
    // 40 Start the slide show.
    p.push_back([](cairo_t* cr) { Polygon(cr, {4, 2, 4, 14, 13, 8}, kGreen); });
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_tessaro_toolbar <strip.png> [proof.png]\n");
        return 1;
    }
    const std::vector<Painter> pictures = Pictures();
    if (static_cast<int>(pictures.size()) != kCount) {
        std::fprintf(stderr, "%zu pictures instead of %d\n", pictures.size(), kCount);
        return 1;
    }
    return WriteStrip(pictures, kSize, argv[1], argc > 2 ? argv[2] : nullptr);
}
