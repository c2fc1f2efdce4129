// Proof sheet of the two vector fonts: draws every glyph of the stroke font (resource 104) and of the
// outline font (resource 103, filled even-odd through its fill polygon, contours on top) into a PNG
// grid, each glyph over its cell (12 units wide, baseline and capital height marked).
//
//   render_police <104> <103> <output.png> [pixels per font unit, 4 by default]
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "korvane/graphics/police_contour_counts.h"

namespace {

// Everything drawn scales with this value. main may replace it from the command line, so the two
// cell sizes below must then be recomputed from it.
double gUnit = 4;  // pixels per font unit
constexpr int kColumns = 16;
// A cell is 18 units wide: the 12-unit glyph cell plus a 3-unit margin on each side, matching the
// shift in EnterCell. That is 72 pixels at the default 4.
double gCellW = 18 * gUnit;
// A cell is 30 units high: 21 above the baseline and 9 below, room for the frame from -6 to 20.
double gCellH = 30 * gUnit;
constexpr double kTop = 21;  // font units above the baseline inside a cell

// A file is accepted only at exactly the expected size, so every later indexed read stays inside
// bytes. An unreadable file reads as zero bytes and fails the same check.
bool ReadAll(const char* name, size_t size, std::string& bytes)
{
    std::ifstream file(name, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes.size() != size) {
        std::fprintf(stderr, "%s: %zu bytes, %zu expected\n", name, bytes.size(), size);
        return false;
    }
    return true;
}

// The index counts 4-byte elements, not bytes: index 5 reads bytes 20 to 23.
float FloatAt(const std::string& bytes, size_t index)
{
    float value;
    std::memcpy(&value, bytes.data() + 4 * index, 4);
    return value;
}

int32_t IntAt(const std::string& bytes, size_t index)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + 4 * index, 4);
    return value;
}

// Places the cairo origin on the baseline of cell `n` of a grid starting at row `row0`, y up.
void EnterCell(cairo_t* cr, int n, int row0)
{
    // Cells fill rows of 16 from left to right, so cell 17 lands in the second column of the next
    // row.
    const double x = (n % kColumns) * gCellW;
    const double y = (row0 + n / kColumns) * gCellH;
    // The caller must call cairo_restore after drawing the glyph, to undo this save together with
    // the translation and scale.
    cairo_save(cr);
    cairo_translate(cr, x + 3 * gUnit, y + kTop * gUnit);
    // The negative y scale turns y upwards, so glyph coordinates are used as stored. Line widths
    // from here on are in font units.
    cairo_scale(cr, gUnit, -gUnit);
    cairo_set_line_width(cr, 0.05);
    cairo_set_source_rgb(cr, 0.8, 0.85, 1);
    // The frame runs from y = -6 to 20, covering the y ranges of both fonts.
    cairo_rectangle(cr, 0, -6, 12, 26);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 12, 0);
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, 12, 18);
    cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <104> <103> <output.png> [pixels per unit]\n", argv[0]);
        return 2;
    }
    if (argc == 5) {
        // atof gives 0 for text it cannot read, and the clamp raises that to 1.
        gUnit = std::clamp(std::atof(argv[4]), 1.0, 40.0);
        gCellW = 18 * gUnit;
        gCellH = 30 * gUnit;
    }
    std::string trait, contour;
    // 3 arrays of 20 × 96 four-byte values make 23040 bytes. 2 × 50 × 91 reals plus 8 × 91
    // integers make 9828 values, or 39312 bytes.
    if (!ReadAll(argv[1], 23040, trait) || !ReadAll(argv[2], 39312, contour)) return 1;

    // The row counts round up: 96 glyphs take 6 rows of 16, and 91 glyphs also take 6. The outline
    // grid starts below the stroke grid.
    const int strokeRows = (96 + kColumns - 1) / kColumns;
    const int outlineRows = (91 + kColumns - 1) / kColumns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kColumns * gCellW),
                                                          int((strokeRows + outlineRows) * gCellH));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    for (int g = 0; g < 96; ++g) {
        EnterCell(cr, g, 0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int j = 0; j < 20; ++j) {
            const size_t at = size_t(j) * 96 + g;
            // The pen codes come after the X and Y arrays, each 20 × 96 values long.
            const int pen = IntAt(trait, 2 * 20 * 96 + at);
            // Pen code 0 ends the glyph, and the points after it are not read.
            if (pen == 0) break;
            const double x = FloatAt(trait, at);
            const double y = FloatAt(trait, 20 * 96 + at);
            if (pen == 1) cairo_move_to(cr, x, y);
            if (pen == 2) cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    for (int g = 0; g < 91; ++g) {
        EnterCell(cr, g, strokeRows);
        // The point count comes from the compiled-in table, since the font table stores none.
        const int count = korvane::kPoliceContourPointCounts[g];
        // j is 1-based, as in the table.
        auto px = [&](int j) { return FloatAt(contour, size_t(j - 1) * 91 + g); };
        auto py = [&](int j) { return FloatAt(contour, 50 * 91 + size_t(j - 1) * 91 + g); };
        for (int j = 1; j <= count; ++j) {
            if (j == 1)
                cairo_move_to(cr, px(j), py(j));
            else
                cairo_line_to(cr, px(j), py(j));
        }
        cairo_close_path(cr);
        // Under even-odd filling, each bridge edge is run once in each direction and adds nothing,
        // so holes stay empty.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgb(cr, 0.55, 0.7, 0.95);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.12);
        for (int c = 0; c < 4; ++c) {
            // The contour pairs follow both coordinate arrays. A zero ends the list after at most
            // four pairs.
            const int first = IntAt(contour, 2 * 50 * 91 + size_t(2 * c) * 91 + g);
            const int last = IntAt(contour, 2 * 50 * 91 + size_t(2 * c + 1) * 91 + g);
            if (first == 0 || last == 0) break;
            cairo_move_to(cr, px(first), py(first));
            for (int j = first + 1; j <= last; ++j) cairo_line_to(cr, px(j), py(j));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // The context is destroyed first, so all drawing is finished before the surface is written.
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[3]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[3], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
