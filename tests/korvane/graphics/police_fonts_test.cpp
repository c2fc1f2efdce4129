// The two vector font resources as the program finds them in its resource bundle: sizes, pen codes,
// coordinate ranges, contour tables and the fill point counts kept with the program.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "korvane/graphics/police_contour_counts.h"

namespace {

struct Pt {
    float x, y;
};

std::string LookupResource(const char* path)
{
    GError* error = nullptr;
    GBytes* bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    if (bytes == nullptr) {
        ADD_FAILURE() << path << ": " << (error ? error->message : "not found");
        g_clear_error(&error);
        return {};
    }
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string copy(data, size);
    g_bytes_unref(bytes);
    return copy;
}

// Little-endian 32-bit fields, whatever the host.
int32_t IntAt(const std::string& table, size_t index)
{
    uint32_t bits = 0;
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(table[4 * index + b]);
    return static_cast<int32_t>(bits);
}

float FloatAt(const std::string& table, size_t index)
{
    const int32_t bits = IntAt(table, index);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Stroke font: 3 arrays of 20 points x 96 glyphs, point index slowest.
constexpr int kTraitGlyphs = 96;
constexpr int kTraitPoints = 20;

TEST(PoliceTraitResource, GlyphsArePenMovesInsideTheCell)
{
    const std::string table = LookupResource("/korvane/binaries/104");
    ASSERT_EQ(table.size(), 23040u);
    auto at = [](int point, int glyph) { return size_t(point - 1) * kTraitGlyphs + (glyph - 1); };
    for (int g = 1; g <= kTraitGlyphs; ++g) {
        SCOPED_TRACE("glyph " + std::to_string(g));
        int used = 0;
        int draws = 0;
        for (int j = 1; j <= kTraitPoints; ++j) {
            const int32_t pen = IntAt(table, 2 * kTraitPoints * kTraitGlyphs + at(j, g));
            ASSERT_TRUE(pen == 0 || pen == 1 || pen == 2) << "pen code " << pen << " at point " << j;
            if (pen == 0) break;
            // A glyph starts with a move: a draw first would join it to the previous character.
            if (j == 1) {
                EXPECT_EQ(pen, 1);
            }
            ++used;
            draws += pen == 2;
            const float x = FloatAt(table, at(j, g));
            const float y = FloatAt(table, kTraitPoints * kTraitGlyphs + at(j, g));
            EXPECT_TRUE(x >= 0 && x <= 12) << "x " << x << " at point " << j;
            EXPECT_TRUE(y >= -5 && y <= 20) << "y " << y << " at point " << j;
        }
        if (g == 1) {
            EXPECT_EQ(used, 0) << "the space draws nothing";
        } else {
            EXPECT_GT(draws, 0) << "the glyph draws nothing";
        }
    }
}

// Outline font: X and Y of 50 points x 91 glyphs, then 8 contour rows x 91 glyphs.
constexpr int kContourGlyphs = 91;
constexpr int kContourPoints = 50;

struct OutlineGlyph {
    std::vector<Pt> fill;                       // the fill polygon, points 1..count
    std::vector<std::pair<int, int>> contours;  // (first, last), 1-based
};

OutlineGlyph ReadOutlineGlyph(const std::string& table, int g)
{
    OutlineGlyph glyph;
    const int count = korvane::kPoliceContourPointCounts[g - 1];
    for (int j = 1; j <= count && j <= kContourPoints; ++j) {
        const size_t at = size_t(j - 1) * kContourGlyphs + (g - 1);
        glyph.fill.push_back({FloatAt(table, at), FloatAt(table, kContourPoints * kContourGlyphs + at)});
    }
    for (int row = 1; row <= 8; row += 2) {
        const size_t base = 2 * kContourPoints * kContourGlyphs;
        const int32_t first = IntAt(table, base + size_t(row - 1) * kContourGlyphs + (g - 1));
        const int32_t last = IntAt(table, base + size_t(row) * kContourGlyphs + (g - 1));
        if (first == 0 || last == 0) break;
        glyph.contours.push_back({first, last});
    }
    return glyph;
}

// Even-odd inside test over the closed polygon pts[from..to] (0-based, inclusive).
bool InsideEvenOdd(const std::vector<Pt>& pts, size_t from, size_t to, double x, double y)
{
    bool inside = false;
    for (size_t i = from, j = to; i <= to; j = i++) {
        const Pt& a = pts[i];
        const Pt& b = pts[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

TEST(PoliceContourResource, ContoursLieWithinTheFillPolygonAndTheCell)
{
    const std::string table = LookupResource("/korvane/binaries/103");
    ASSERT_EQ(table.size(), 39312u);
    for (int g = 1; g <= kContourGlyphs; ++g) {
        SCOPED_TRACE("glyph " + std::to_string(g));
        const int count = korvane::kPoliceContourPointCounts[g - 1];
        ASSERT_TRUE(count >= 0 && count <= 49) << "point count " << count;
        const OutlineGlyph glyph = ReadOutlineGlyph(table, g);
        if (g == 1) {
            EXPECT_EQ(count, 0);
            EXPECT_TRUE(glyph.contours.empty());
            continue;
        }
        ASSERT_GE(count, 4) << "an empty glyph";
        ASSERT_FALSE(glyph.contours.empty());
        for (const Pt& p : glyph.fill) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 12) << "x " << p.x;
            EXPECT_TRUE(p.y >= -6 && p.y <= 18) << "y " << p.y;
        }
        int previousLast = 0;
        for (const auto& [first, last] : glyph.contours) {
            ASSERT_TRUE(first >= 1 && first < last && last <= count && last < kContourPoints)
                << "contour " << first << ".." << last << " of " << count << " points";
            EXPECT_GT(first, previousLast) << "contours overlap";
            previousLast = last;
            // The outline is drawn from its first to its last point: it must come back to its start.
            EXPECT_EQ(glyph.fill[first - 1].x, glyph.fill[last - 1].x);
            EXPECT_EQ(glyph.fill[first - 1].y, glyph.fill[last - 1].y);
        }
    }
}

// The fill polygon runs through all contours in one sequence; its bridges between contours must
// cancel out, so that it covers exactly what the contours enclose (holes stay open).
TEST(PoliceContourResource, FillPolygonCoversWhatTheContoursEnclose)
{
    const std::string table = LookupResource("/korvane/binaries/103");
    ASSERT_EQ(table.size(), 39312u);
    for (int g = 2; g <= kContourGlyphs; ++g) {
        SCOPED_TRACE("glyph " + std::to_string(g));
        const OutlineGlyph glyph = ReadOutlineGlyph(table, g);
        if (glyph.fill.size() < 3) continue;  // reported by the test above
        int filled = 0;
        int mismatches = 0;
        // A grid off the 1/64 unit lattice of the points, so that no ray meets a vertex.
        for (double y = -5.9871; y < 18; y += 0.25) {
            for (double x = 0.0129; x < 12; x += 0.25) {
                const bool byFill = InsideEvenOdd(glyph.fill, 0, glyph.fill.size() - 1, x, y);
                bool byContours = false;
                for (const auto& [first, last] : glyph.contours)
                    if (last <= int(glyph.fill.size()) &&
                        InsideEvenOdd(glyph.fill, first - 1, last - 1, x, y))
                        byContours = !byContours;
                filled += byFill;
                mismatches += byFill != byContours;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(filled, 0) << "the glyph fills nothing";
    }
}

TEST(PoliceContourResource, LetterOKeepsItsCounterOpen)
{
    const std::string table = LookupResource("/korvane/binaries/103");
    ASSERT_EQ(table.size(), 39312u);
    const OutlineGlyph o = ReadOutlineGlyph(table, 'O' - 31);
    ASSERT_EQ(o.contours.size(), 2u);
    // Middle of the cell at mid-height of the capital: inside the counter; its left stem is filled.
    EXPECT_FALSE(InsideEvenOdd(o.fill, 0, o.fill.size() - 1, 6.01, 9.01));
    float left = 12;
    for (const Pt& p : o.fill) left = std::min(left, p.x);
    EXPECT_TRUE(InsideEvenOdd(o.fill, 0, o.fill.size() - 1, left + 0.5, 9.01));
}

}  // namespace
