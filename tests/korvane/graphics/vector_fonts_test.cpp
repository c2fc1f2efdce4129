// Texts in the two vector fonts drawn through the recording device: stroke
// counts by glyph, escapes, accents, placement, slant, width codes, and the
// outline font's fills and hatches on screen and in DXF.
#include "korvane/graphics/vector_fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/police_contour_counts.h"
#include "korvane/graphics/vector_font_tables.h"
#include "platform/app/resources.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

struct Segment {
    float x1, y1, x2, y2;
};

class VectorFontsTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        const auto trait = plat::LoadBinaryResource(104), contour = plat::LoadBinaryResource(103);
        ASSERT_TRUE(trait && trait->size() == sizeof gPoliceTrait);
        ASSERT_TRUE(contour && contour->size() == sizeof gPoliceContour);
        std::memcpy(&gPoliceTrait, trait->data(), sizeof gPoliceTrait);
        std::memcpy(&gPoliceContour, contour->data(), sizeof gPoliceContour);
        gSortieMode = kSortieDxf;
    }
    // The DXF lines of a stroke text at (100, 200), characters 10 wide and 18 high.
    std::vector<Segment> Trait(const std::string& text, float angle = 0.0f, int32_t slant = 0, int32_t n = -1)
    {
        device.Clear();
        DrawTexteTrait(100.0f, 200.0f, text.data(), static_cast<int32_t>(text.size()),
                       n < 0 ? static_cast<int32_t>(text.size()) : n, 1.0f, 1.8f, angle, slant);
        return Lines();
    }
    std::vector<Segment> Lines() const
    {
        std::vector<Segment> out;
        for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfLine))
            out.push_back({p.x1, p.y1, p.x2, p.y2});
        return out;
    }
    // The strokes (pen code 2) of stroke glyph g.
    static size_t Strokes(int32_t g)
    {
        size_t count = 0;
        for (int j = 0; j < PoliceTraitTable::kPoints && gPoliceTrait.pen[j][g - 1] != 0; ++j)
            count += gPoliceTrait.pen[j][g - 1] == 2;
        return count;
    }
    static size_t Strokes(char c) { return Strokes(static_cast<unsigned char>(c) - 31); }
    // The outline segments of contour glyph g: every point of each contour, the first reached twice.
    static size_t OutlineSegments(char c)
    {
        const int g = static_cast<unsigned char>(c) - 31;
        size_t count = 0;
        for (int row = 0; row < 8; row += 2) {
            const int32_t a = gPoliceContour.contours[row][g - 1],
                          b = gPoliceContour.contours[row + 1][g - 1];
            if (a == 0 || b == 0) break;
            count += static_cast<size_t>(b - a + 1);
        }
        return count;
    }
    static float MinX(const std::vector<Segment>& s)
    {
        float v = 1e30f;
        for (const Segment& l : s) v = std::min({v, l.x1, l.x2});
        return v;
    }
    static float MaxX(const std::vector<Segment>& s)
    {
        float v = -1e30f;
        for (const Segment& l : s) v = std::max({v, l.x1, l.x2});
        return v;
    }
    static void ExpectSame(const std::vector<Segment>& a, const std::vector<Segment>& b, float dx = 0.0f)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x1 + dx, b[i].x1, 1e-3f) << i;
            EXPECT_NEAR(a[i].y1, b[i].y1, 1e-3f) << i;
            EXPECT_NEAR(a[i].x2 + dx, b[i].x2, 1e-3f) << i;
            EXPECT_NEAR(a[i].y2, b[i].y2, 1e-3f) << i;
        }
    }
};

TEST_F(VectorFontsTest, EachGlyphIsItsStrokesInItsCharacterPlace)
{
    for (char c : {'A', 'H', 'e', '0', 'z'}) {
        SCOPED_TRACE(c);
        ASSERT_GT(Strokes(c), 0u);
        EXPECT_EQ(Trait(std::string(1, c)).size(), Strokes(c));
    }
    const auto one = Trait("H"), two = Trait("HH");
    ASSERT_EQ(two.size(), 2 * one.size());
    // The second H is the first moved by one character place, 10 w.
    ExpectSame(one, std::vector<Segment>(two.begin() + static_cast<long>(one.size()), two.end()), 10.0f);
    // Glyphs sit 3 font units (10 w / 6) right of their origin and within the cell.
    EXPECT_GE(MinX(one), 100.0f);
    EXPECT_LE(MaxX(one), 110.0f + 10.0f / 6.0f);
    EXPECT_TRUE(Trait("\x7F\x1F ").empty());  // characters without a glyph draw nothing
}

TEST_F(VectorFontsTest, EscapesDrawTheSpecialSignsInOneCharacterPlace)
{
    const struct {
        const char* code;
        int32_t glyph;
    } signs[] = {{"23", 92}, {"17", 93}, {"27", 94}, {"13", 95}, {"14", 96}};
    for (const auto& s : signs) {
        SCOPED_TRACE(s.code);
        ASSERT_GT(Strokes(s.glyph), 0u);
        const auto lines = Trait(std::string("D@") + s.code + "E");
        EXPECT_EQ(lines.size(), Strokes('D') + Strokes(s.glyph) + Strokes('E'));
        // D, the sign and E in three places: the E ends before the fourth.
        EXPECT_LT(MaxX(lines), 130.0f + 10.0f / 6.0f);
        const auto e = Trait("E");
        ExpectSame(e, std::vector<Segment>(lines.end() - static_cast<long>(e.size()), lines.end()), 20.0f);
    }
    // Any other "@" and its two characters draw the "@" glyph.
    EXPECT_EQ(Trait("@ab").size(), Strokes('@'));
    EXPECT_EQ(Trait("@abC").size(), Strokes('@') + Strokes('C'));
}

TEST_F(VectorFontsTest, AnAtSignNearTheEndReadsNothingPastTheText)
{
    for (const std::string text : {"A@", "A@2", "@"}) {
        SCOPED_TRACE(text);
        // An exact-size buffer: a read past its end is caught by the address sanitizer.
        std::vector<char> bytes(text.begin(), text.end());
        device.Clear();
        DrawTexteTrait(0, 0, bytes.data(), static_cast<int32_t>(bytes.size()), 40, 1.0f, 1.0f, 0.0f, 0);
        EXPECT_EQ(Lines().size(), (text[0] == 'A' ? Strokes('A') : 0u) + Strokes('@'));
    }
    EXPECT_TRUE(Trait("ABC", 0.0f, 0, 0).empty());
    EXPECT_EQ(Trait("ABC", 0.0f, 0, 2).size(), Strokes('A') + Strokes('B'));
}

TEST_F(VectorFontsTest, SevenAccentedLettersAreDrawnPlainOthersNot)
{
    const struct {
        unsigned char accented;
        char plain;
    } folds[] = {{224, 'a'}, {233, 'e'}, {232, 'e'}, {231, 'c'}, {249, 'u'}, {226, 'a'}, {234, 'e'}};
    for (const auto& f : folds) {
        SCOPED_TRACE(f.plain);
        ExpectSame(Trait(std::string(1, f.plain)), Trait(std::string(1, static_cast<char>(f.accented))));
    }
    // An e with diaeresis has no glyph: the stroke font advances, the outline font does not.
    ExpectSame(Trait(" A"), Trait("\xEB"
                                  "A"));
    int32_t colour = 3;
    device.Clear();
    DrawTexteContour(100, 200, "A", 1, 1, 1.0f, 1.8f, 0.0f, 0, 0, colour, 5);
    const auto plain = Lines();
    device.Clear();
    DrawTexteContour(100, 200,
                     "\xEB"
                     "A",
                     2, 2, 1.0f, 1.8f, 0.0f, 0, 0, colour, 5);
    ExpectSame(plain, Lines());
}

TEST_F(VectorFontsTest, TextsTurnAboutTheirOriginAndSlantToTheRight)
{
    const auto flat = Trait("HI");
    const auto up = Trait("HI", 3.1415927f / 2.0f);
    ASSERT_EQ(flat.size(), up.size());
    for (size_t i = 0; i < flat.size(); ++i) {  // a quarter turn about (100, 200)
        EXPECT_NEAR(up[i].x1, 100.0f - (flat[i].y1 - 200.0f), 1e-3f);
        EXPECT_NEAR(up[i].y1, 200.0f + (flat[i].x1 - 100.0f), 1e-3f);
    }
    // A slant of 15 moves each point right by tan 15 degrees of its height (w = h).
    device.Clear();
    DrawTexteTrait(0, 0, "HI", 2, 2, 1.0f, 1.0f, 0.0f, 0);
    const auto upright = Lines();
    device.Clear();
    DrawTexteTrait(0, 0, "HI", 2, 2, 1.0f, 1.0f, 0.0f, 15);
    const auto slanted = Lines();
    const float t = std::tan(15.0f * 3.1415927f / 180.0f);
    ASSERT_EQ(upright.size(), slanted.size());
    for (size_t i = 0; i < upright.size(); ++i) {
        EXPECT_NEAR(slanted[i].x1, upright[i].x1 + t * upright[i].y1, 1e-3f);
        EXPECT_NEAR(slanted[i].x2, upright[i].x2 + t * upright[i].y2, 1e-3f);
    }
}

TEST_F(VectorFontsTest, StrokeWidthCodesFollowHeightAndPaperFormat)
{
    const struct {
        int32_t format;
        float h;
        int32_t code;
    } cases[] = {{4, 5, 0}, {4, 2, 3}, {4, 8, 1}, {3, 3, 3}, {1, 5, 1}, {1, 2, 0}, {1, 8, 2}, {0, 7, 1}};
    gSortieMode = kSortieEcran;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " height " << c.h);
        gPlanSettings.paperFormat = c.format;
        SetEpaisseur(9);
        DrawTexteTrait(0, 0, "A", 1, 1, 1.0f, c.h, 0.0f, 0);
        EXPECT_EQ(gPlumeState.widthCode, c.code);
    }
}

TEST_F(VectorFontsTest, OutlineTextsAreOutlinedFilledOrCrossHatched)
{
    ASSERT_GT(kPoliceContourPointCounts['H' - 32], 0);
    int32_t colour = 5;
    // Outline only: the contours, every point from first to last.
    DrawTexteContour(100, 200, "HH", 2, 2, 1.0f, 1.8f, 0.0f, 0, 0, colour, 4);
    EXPECT_EQ(Lines().size(), 2 * OutlineSegments('H'));
    EXPECT_EQ(colour, 5);
    // DXF fill: vertical hatch lines in place of the fill.
    device.Clear();
    DrawTexteContour(100, 200, "H", 1, 1, 10.0f, 18.0f, 0.0f, 1, 0, colour, 0);
    const auto filled = Lines();
    ASSERT_GT(filled.size(), OutlineSegments('H'));
    for (size_t i = 0; i < filled.size() - OutlineSegments('H'); ++i)
        EXPECT_LT(std::fabs(filled[i].x1 - filled[i].x2), 0.01f * std::fabs(filled[i].y1 - filled[i].y2))
            << i;
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Fill).empty());
    // Cross-hatched: lines both ways at about 45 degrees.
    device.Clear();
    DrawTexteContour(100, 200, "H", 1, 1, 10.0f, 18.0f, 0.0f, 2, 0, colour, 0);
    int rising = 0, falling = 0;
    for (const Segment& l : Lines()) {
        const float dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        if (std::fabs(dx) < 1e-3f) continue;
        rising += std::fabs(dy / dx - 1.0f) < 0.05f;
        falling += std::fabs(dy / dx + 1.0f) < 0.05f;
    }
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0);
    // On screen a fill in colour 1 becomes the contrasting colour, in the caller's variable.
    gSortieMode = kSortieEcran;
    device.Clear();
    colour = 1;
    DrawTexteContour(100, 200, "H", 1, 1, 10.0f, 18.0f, 0.0f, 1, 0, colour, 0);
    EXPECT_EQ(colour, -2);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Fill).size(), 1u);
}

TEST_F(VectorFontsTest, OutlineTextsStopAtEightyCharacters)
{
    int32_t colour = 5;
    const std::string text(100, 'H');
    DrawTexteContour(0, 0, text.data(), 100, 100, 1.0f, 1.0f, 0.0f, 0, 0, colour, 4);
    EXPECT_EQ(Lines().size(), 80 * OutlineSegments('H'));
}

}  // namespace
}  // namespace korvane
