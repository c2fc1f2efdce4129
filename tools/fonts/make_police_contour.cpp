// Generator of the outline font table PoliceContour (resource BINARIES 103) and of the table of its
// point counts, from a TrueType font read with FreeType (DejaVu Sans Bold).
//
//   make_police_contour <font.ttf> <output file> <point counts source>
//
// The table holds 91 glyphs (characters 32 to 122), three arrays one after the other, little-endian:
// X and Y of 50 points per glyph as 32-bit reals, indexed by (point - 1) * 91 + (glyph - 1), then 8 rows
// of 32-bit integers indexed by (row - 1) * 91 + (glyph - 1): up to four contours as (first point,
// last point) pairs, 1-based, a pair of zeros ending the list.
//
// Each glyph outline is flattened, scaled into a cell 12 units wide with the baseline at y = 0 and
// y within -6..18, and simplified so that its fill polygon takes at most 49 points. The fill polygon
// is one sequence: the contours one after the other, each closed by repeating its first point, and
// from the third contour on a bridge point (the first point of the glyph) before each contour. Every
// bridge edge is so run once in each direction, and the sequence fills like the separate contours,
// holes included, whether filled even-odd or by winding. A glyph of more than four contours has
// holes joined to their outline through a slit until four remain. The number of fill points of each
// glyph is written as a C++ source defining kPoliceContourPointCounts.
//
// Run through tools/make_fonts.sh; the output is committed.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "font_tools.h"

using fonttools::Path;
using fonttools::Pt;

namespace {

constexpr int kGlyphs = 91;
constexpr int kPoints = 50;
constexpr int kMaxFillPoints = 49;
constexpr int kMaxContours = 4;
constexpr double kCellWidth = 12;
constexpr double kYMin = -6;
constexpr double kYMax = 18;
constexpr int kCurveSteps = 8;
constexpr double kTolerance = 0.02;
constexpr double kNarrowing = 0.7;  // the cell is 12 units wide for 18 high: a condensed face

// Flattens a glyph outline into rings, in font units.
struct Flattener {
    std::vector<Path> rings;
    Pt last;

    static Pt ToPt(const FT_Vector* v) { return {double(v->x), double(v->y)}; }
    static Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        Flattener& self = Of(user);
        self.rings.push_back(Path{{}, true});
        self.last = ToPt(to);
        self.rings.back().pts.push_back(self.last);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        Flattener& self = Of(user);
        self.last = ToPt(to);
        self.rings.back().pts.push_back(self.last);
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        Flattener& self = Of(user);
        const Pt a = self.last;
        const Pt c = ToPt(control);
        const Pt b = ToPt(to);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = double(i) / kCurveSteps;
            const double u = 1 - t;
            self.rings.back().pts.push_back(
                {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
        }
        self.last = b;
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        Flattener& self = Of(user);
        const Pt a = self.last;
        const Pt p = ToPt(c1);
        const Pt q = ToPt(c2);
        const Pt b = ToPt(to);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = double(i) / kCurveSteps;
            const double u = 1 - t;
            const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            self.rings.back().pts.push_back(
                {w0 * a.x + w1 * p.x + w2 * q.x + w3 * b.x, w0 * a.y + w1 * p.y + w2 * q.y + w3 * b.y});
        }
        self.last = b;
        return 0;
    }
};

bool InsideRing(const Pt& p, const std::vector<Pt>& ring)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Pt& a = ring[i];
        const Pt& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double Distance(const Pt& a, const Pt& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Joins the smallest hole to the outline around it through a slit (out and back along the shortest
// link between them), making one ring of the two. Returns false when no hole lies inside an outline.
bool JoinSmallestHole(std::vector<Path>& rings)
{
    // Outlines turn one way, holes the other: the largest ring is an outline.
    size_t largest = 0;
    for (size_t i = 1; i < rings.size(); ++i)
        if (std::abs(fonttools::SignedArea(rings[i].pts)) >
            std::abs(fonttools::SignedArea(rings[largest].pts)))
            largest = i;
    const bool outlineSign = fonttools::SignedArea(rings[largest].pts) > 0;
    long hole = -1;
    for (size_t i = 0; i < rings.size(); ++i) {
        const double area = fonttools::SignedArea(rings[i].pts);
        if ((area > 0) == outlineSign) continue;
        if (hole < 0 || std::abs(area) < std::abs(fonttools::SignedArea(rings[hole].pts))) hole = long(i);
    }
    if (hole < 0) return false;
    long outer = -1;
    for (size_t i = 0; i < rings.size(); ++i) {
        const double area = fonttools::SignedArea(rings[i].pts);
        if ((area > 0) != outlineSign || !InsideRing(rings[hole].pts.front(), rings[i].pts)) continue;
        if (outer < 0 || std::abs(area) < std::abs(fonttools::SignedArea(rings[outer].pts))) outer = long(i);
    }
    if (outer < 0) return false;
    const std::vector<Pt>& o = rings[outer].pts;
    const std::vector<Pt>& h = rings[hole].pts;
    size_t bi = 0, bj = 0;
    for (size_t i = 0; i < o.size(); ++i)
        for (size_t j = 0; j < h.size(); ++j)
            if (Distance(o[i], h[j]) < Distance(o[bi], h[bj])) bi = i, bj = j;
    Path joined{{}, true};
    for (size_t i = 0; i <= bi; ++i) joined.pts.push_back(o[i]);
    for (size_t k = 0; k <= h.size(); ++k) joined.pts.push_back(h[(bj + k) % h.size()]);
    for (size_t i = bi; i < o.size(); ++i) joined.pts.push_back(o[i]);
    rings[outer] = joined;
    rings.erase(rings.begin() + hole);
    return true;
}

// Rotates a ring so that it starts at its vertex nearest to p.
void StartNear(Path& ring, const Pt& p)
{
    size_t best = 0;
    for (size_t i = 1; i < ring.pts.size(); ++i)
        if (Distance(ring.pts[i], p) < Distance(ring.pts[best], p)) best = i;
    std::rotate(ring.pts.begin(), ring.pts.begin() + static_cast<long>(best), ring.pts.end());
}

struct OutlineGlyph {
    std::vector<Pt> fill;                       // the fill polygon, at most 49 points
    std::vector<std::pair<int, int>> contours;  // 1-based (first, last) in fill
};

bool MakeGlyph(FT_Face face, int code, double scale, OutlineGlyph& glyph)
{
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        std::fprintf(stderr, "character %d: no outline in the font\n", code);
        return false;
    }
    FT_Outline_Funcs funcs{};
    funcs.move_to = &Flattener::MoveTo;
    funcs.line_to = &Flattener::LineTo;
    funcs.conic_to = &Flattener::ConicTo;
    funcs.cubic_to = &Flattener::CubicTo;
    Flattener flat;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &flat) != 0) {
        std::fprintf(stderr, "character %d: bad outline\n", code);
        return false;
    }
    std::vector<Path> rings;
    for (Path& ring : flat.rings) {
        fonttools::DropRepeats(ring);
        if (ring.pts.size() >= 3) rings.push_back(ring);
    }
    if (rings.empty()) return true;  // the space

    fonttools::FitIntoCell(rings, scale * kNarrowing, scale, kCellWidth, kYMin, kYMax);
    // Largest ring first: the bridges start from it.
    std::stable_sort(rings.begin(), rings.end(), [](const Path& a, const Path& b) {
        return std::abs(fonttools::SignedArea(a.pts)) > std::abs(fonttools::SignedArea(b.pts));
    });
    const int joins = std::max(0, static_cast<int>(rings.size()) - kMaxContours);
    const int contours = static_cast<int>(rings.size()) - joins;
    const int budget = kMaxFillPoints - contours - std::max(0, contours - 2) - 2 * joins;
    if (fonttools::Simplify(rings, budget, kTolerance) > budget) {
        std::fprintf(stderr, "character %d: outline too complex for %d points\n", code, kMaxFillPoints);
        return false;
    }
    fonttools::RoundCoordinates(rings);
    for (int i = 0; i < joins; ++i) {
        if (!JoinSmallestHole(rings)) {
            std::fprintf(stderr, "character %d: more than %d outlines\n", code, kMaxContours);
            return false;
        }
    }
    if (rings.size() > 1) {
        StartNear(rings[0], rings[1].pts.front());
        for (size_t k = 1; k < rings.size(); ++k) StartNear(rings[k], rings[0].pts.front());
    }
    for (size_t k = 0; k < rings.size(); ++k) {
        if (k >= 2) glyph.fill.push_back(rings[0].pts.front());  // bridge back to the first point
        const int first = static_cast<int>(glyph.fill.size()) + 1;
        glyph.fill.insert(glyph.fill.end(), rings[k].pts.begin(), rings[k].pts.end());
        glyph.fill.push_back(rings[k].pts.front());
        glyph.contours.push_back({first, static_cast<int>(glyph.fill.size())});
    }
    if (static_cast<int>(glyph.fill.size()) > kMaxFillPoints) {
        std::fprintf(stderr, "character %d: %zu fill points\n", code, glyph.fill.size());
        return false;
    }
    return true;
}

std::string CountsSource(const std::vector<OutlineGlyph>& glyphs)
{
    std::string text =
        "// Number of points of the fill polygon of each glyph of the outline font (characters 32 to\n"
        "// 122), the contours and the bridge points between them in one sequence.\n"
        "// Generated with the font table by tools/make_fonts.sh: do not edit.\n"
        "#include \"korvane/graphics/police_contour_counts.h\"\n"
        "\n"
        "namespace korvane {\n"
        "\n"
        "// clang-format off\n"
        "const int32_t kPoliceContourPointCounts[91] = {\n";
    for (size_t g = 0; g < glyphs.size(); ++g) {
        if (g % 13 == 0) text += "   ";
        text += ' ';
        text += std::to_string(glyphs[g].fill.size());
        text += ',';
        if (g % 13 == 12 || g + 1 == glyphs.size()) text += "\n";
    }
    text +=
        "};\n"
        "// clang-format on\n"
        "\n"
        "}  // namespace korvane\n";
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font.ttf> <output file> <point counts source>\n", argv[0]);
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "cannot open the font %s\n", argv[1]);
        return 1;
    }
    // Ascenders (b, d, h, l) reach the top of the cell; capitals stand a little lower.
    FT_UInt index = FT_Get_Char_Index(face, 'l');
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        std::fprintf(stderr, "%s: no letter l to measure\n", argv[1]);
        return 1;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    if (box.yMax <= 0) {
        std::fprintf(stderr, "%s: letter l without height\n", argv[1]);
        return 1;
    }
    const double scale = kYMax / double(box.yMax);

    std::vector<OutlineGlyph> glyphs(kGlyphs);
    bool ok = true;
    for (int g = 0; g < kGlyphs; ++g) ok = MakeGlyph(face, g + 32, scale, glyphs[g]) && ok;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) return 1;

    std::vector<float> xs(kPoints * kGlyphs, 0.0f);
    std::vector<float> ys(kPoints * kGlyphs, 0.0f);
    std::vector<int32_t> rows(2 * kMaxContours * kGlyphs, 0);
    for (int g = 0; g < kGlyphs; ++g) {
        for (size_t j = 0; j < glyphs[g].fill.size(); ++j) {
            xs[j * kGlyphs + g] = static_cast<float>(glyphs[g].fill[j].x);
            ys[j * kGlyphs + g] = static_cast<float>(glyphs[g].fill[j].y);
        }
        for (size_t c = 0; c < glyphs[g].contours.size(); ++c) {
            rows[(2 * c) * kGlyphs + g] = glyphs[g].contours[c].first;
            rows[(2 * c + 1) * kGlyphs + g] = glyphs[g].contours[c].second;
        }
    }
    std::string bytes;
    for (float x : xs) fonttools::AppendFloat32(bytes, x);
    for (float y : ys) fonttools::AppendFloat32(bytes, y);
    for (int32_t row : rows) fonttools::AppendInt32(bytes, row);
    if (!fonttools::WriteFileAtomically(argv[2], bytes)) return 1;
    return fonttools::WriteFileAtomically(argv[3], CountsSource(glyphs)) ? 0 : 1;
}
