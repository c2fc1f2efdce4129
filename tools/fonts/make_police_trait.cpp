// Generator of the stroke font table PoliceTrait (resource BINARIES 104), from a Hershey font in the
// JHF format (the public-domain data of Dr. A. V. Hershey, U.S. National Bureau of Standards).
//
//   make_police_trait <font.jhf> <output file>
//
// The table holds 96 glyphs of 20 points: three arrays one after the other (X as 32-bit reals, Y as
// 32-bit reals, pen codes as 32-bit integers), each indexed by (point - 1) * 96 + (glyph - 1),
// little-endian. Glyphs 1 to 91 are the characters 32 to 122 of the Hershey font, scaled into a cell
// 12 units wide with the baseline at y = 0, capitals 18 high and y within -5..20; their strokes are
// simplified until they fit 20 points. The "^" (an arrow in that font) is drawn here as a caret, and
// so are glyphs 92 to 96: a diameter sign, a plus-minus sign, a raised small 2 (the "squared" sign),
// less-than-or-equal and greater-than-or-equal. Pen codes: 1 moves to the point, 2 draws to it, 0
// ends a glyph of fewer than 20 points.
//
// Run through tools/make_fonts.sh; the output is committed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "font_tools.h"

using fonttools::Path;
using fonttools::Pt;

namespace {

constexpr int kGlyphs = 96;
constexpr int kPoints = 20;
constexpr int kTextGlyphs = 91;  // characters 32 to 122
constexpr double kCellWidth = 12;
constexpr double kYMin = -5;
constexpr double kYMax = 20;
// Hershey Roman capitals stand 21 units above the baseline at y = 9 (y grows downwards).
constexpr double kHersheyBaseline = 9;
constexpr double kScaleY = 18.0 / 21.0;
constexpr double kScaleX = 0.75;  // a little narrower than tall: the cell is 12 units wide
constexpr double kTolerance = 0.01;

using Glyph = std::vector<Path>;

// Reads the glyphs of a JHF file in file order. A glyph record is a 5-character number, a 3-character
// count of coordinate pairs (the margins included), then the pairs, each coordinate a letter offset
// from 'R'; " R" lifts the pen. Long records may continue on the next lines.
bool ReadJhf(const std::string& fileName, std::vector<Glyph>& glyphs)
{
    std::ifstream file(fileName);
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", fileName.c_str());
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 8) continue;
        int count = 0;
        try {
            count = std::stoi(line.substr(5, 3));
        } catch (...) {
            std::fprintf(stderr, "%s: bad glyph record \"%s\"\n", fileName.c_str(), line.c_str());
            return false;
        }
        std::string data = line.substr(8);
        while (static_cast<int>(data.size()) < 2 * count && std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            data += line;
        }
        if (count < 1 || static_cast<int>(data.size()) < 2 * count) {
            std::fprintf(stderr, "%s: short glyph record\n", fileName.c_str());
            return false;
        }
        Glyph glyph;
        Path stroke;
        for (int i = 1; i < count; ++i) {  // pair 0 holds the margins
            const char cx = data[2 * i];
            const char cy = data[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                if (stroke.pts.size() > 1) glyph.push_back(stroke);
                stroke = Path{};
                continue;
            }
            stroke.pts.push_back({double(cx - 'R'), kHersheyBaseline - double(cy - 'R')});
        }
        if (stroke.pts.size() > 1) glyph.push_back(stroke);
        glyphs.push_back(glyph);
    }
    return true;
}

// A stroke that comes back to its start is a ring: any of its points may go.
void MarkRings(Glyph& glyph)
{
    for (Path& stroke : glyph) {
        const Pt& a = stroke.pts.front();
        const Pt& b = stroke.pts.back();
        if (stroke.pts.size() > 3 && a.x == b.x && a.y == b.y) stroke.ring = true;
        fonttools::DropRepeats(stroke);
    }
}

double PathLength(const Path& path)
{
    double length = 0;
    for (size_t i = 1; i < path.pts.size(); ++i)
        length += std::hypot(path.pts[i].x - path.pts[i - 1].x, path.pts[i].y - path.pts[i - 1].y);
    return length;
}

double DistanceToPath(const Pt& p, const Path& path)
{
    double best = std::hypot(p.x - path.pts[0].x, p.y - path.pts[0].y);
    for (size_t i = 1; i < path.pts.size(); ++i)
        best = std::min(best, fonttools::DistanceToSegment(p, path.pts[i - 1], path.pts[i]));
    return best;
}

// Hershey thickens some glyphs (@, brackets) with a second stroke drawn beside the first. A single
// line is all a 20-point glyph can afford: a stroke lying wholly along another one goes.
void DropDoublingStrokes(Glyph& glyph)
{
    constexpr double kBeside = 1.5;  // Hershey units
    for (size_t s = 0; s < glyph.size();) {
        bool doubling = false;
        for (size_t t = 0; t < glyph.size() && !doubling; ++t) {
            if (t == s || PathLength(glyph[t]) < PathLength(glyph[s])) continue;
            doubling = true;
            const std::vector<Pt>& pts = glyph[s].pts;
            for (size_t i = 0; i < pts.size() && doubling; ++i) {
                // Along each segment, not only at its ends: a stem joining two ends of a bowl stays.
                const Pt& a = pts[i];
                const Pt& b = pts[i + 1 < pts.size() ? i + 1 : i];
                const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.5);
                for (int k = 0; k <= steps && doubling; ++k) {
                    const double f = double(k) / steps;
                    doubling =
                        DistanceToPath({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}, glyph[t]) <= kBeside;
                }
            }
        }
        if (doubling)
            glyph.erase(glyph.begin() + static_cast<long>(s));
        else
            ++s;
    }
}

// Simplifies the glyph into the point budget; should even the simplest form of each stroke not fit,
// the shortest strokes go.
void FitBudget(Glyph& glyph, int code)
{
    while (fonttools::Simplify(glyph, kPoints, kTolerance) > kPoints) {
        size_t shortest = 0;
        for (size_t i = 1; i < glyph.size(); ++i)
            if (PathLength(glyph[i]) < PathLength(glyph[shortest])) shortest = i;
        std::fprintf(stderr, "character %d: a stroke dropped to fit %d points\n", code, kPoints);
        glyph.erase(glyph.begin() + static_cast<long>(shortest));
    }
}

Path Line(double x1, double y1, double x2, double y2)
{
    return Path{{{x1, y1}, {x2, y2}}, false};
}

Path Polyline(std::vector<Pt> pts)
{
    return Path{pts, false};
}

Path Circle(double cx, double cy, double r, int sides)
{
    Path circle;
    circle.ring = true;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        circle.pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return circle;
}

// The five signs reached through escapes, in glyph order 92..96. `two` is the finished glyph of "2".
std::vector<Glyph> SpecialGlyphs(const Glyph& two)
{
    std::vector<Glyph> specials;
    // 92: diameter sign, a circle crossed by a slant stroke.
    specials.push_back({Circle(6, 9, 5, 16), Line(0.5, 1.5, 11.5, 16.5)});
    // 93: plus-minus sign.
    specials.push_back({Line(6, 7, 6, 17), Line(1, 12, 11, 12), Line(1, 3, 11, 3)});
    // 94: the raised small 2 of square units (m2): the "2" at half size, its foot at mid-height.
    Glyph small = two;
    for (Path& stroke : small) {
        for (Pt& p : stroke.pts) {
            p.x = 6 + (p.x - 6) * 0.55;
            p.y = 10 + p.y * 0.5;
        }
    }
    specials.push_back(small);
    // 95 and 96: less-than-or-equal and greater-than-or-equal.
    specials.push_back({Polyline({{11, 17}, {1, 11.5}, {11, 6}}), Line(1, 2, 11, 2)});
    specials.push_back({Polyline({{1, 17}, {11, 11.5}, {1, 6}}), Line(1, 2, 11, 2)});
    return specials;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font.jhf> <output file>\n", argv[0]);
        return 2;
    }
    std::vector<Glyph> hershey;
    if (!ReadJhf(argv[1], hershey)) return 1;
    if (hershey.size() < kTextGlyphs) {
        std::fprintf(stderr, "%s: %zu glyphs, %d needed (characters 32 to 122)\n", argv[1], hershey.size(),
                     kTextGlyphs);
        return 1;
    }

    std::vector<Glyph> glyphs;
    for (int g = 0; g < kTextGlyphs; ++g) {
        if (g + 32 == '^') {  // the Roman simplex draws an arrow here: a caret is drawn instead
            glyphs.push_back({Polyline({{2, 12}, {6, 18}, {10, 12}})});
            continue;
        }
        Glyph glyph = hershey[g];
        DropDoublingStrokes(glyph);
        MarkRings(glyph);
        fonttools::FitIntoCell(glyph, kScaleX, kScaleY, kCellWidth, kYMin, kYMax);
        FitBudget(glyph, g + 32);
        fonttools::RoundCoordinates(glyph);
        glyphs.push_back(glyph);
    }
    for (Glyph glyph : SpecialGlyphs(glyphs['2' - 32])) {
        FitBudget(glyph, static_cast<int>(glyphs.size()) + 32);
        fonttools::RoundCoordinates(glyph);
        glyphs.push_back(glyph);
    }

    std::vector<float> xs(kPoints * kGlyphs, 0.0f);
    std::vector<float> ys(kPoints * kGlyphs, 0.0f);
    std::vector<int32_t> pens(kPoints * kGlyphs, 0);
    for (int g = 0; g < kGlyphs; ++g) {
        int j = 0;
        for (const Path& stroke : glyphs[g]) {
            std::vector<Pt> pts = stroke.pts;
            if (stroke.ring) pts.push_back(pts.front());
            for (size_t i = 0; i < pts.size(); ++i, ++j) {
                xs[j * kGlyphs + g] = static_cast<float>(pts[i].x);
                ys[j * kGlyphs + g] = static_cast<float>(pts[i].y);
                pens[j * kGlyphs + g] = i == 0 ? 1 : 2;
            }
        }
        // The rest of the glyph stays zero: pen code 0 ends it.
    }

    std::string bytes;
    for (float x : xs) fonttools::AppendFloat32(bytes, x);
    for (float y : ys) fonttools::AppendFloat32(bytes, y);
    for (int32_t pen : pens) fonttools::AppendInt32(bytes, pen);
    return fonttools::WriteFileAtomically(argv[2], bytes) ? 0 : 1;
}
