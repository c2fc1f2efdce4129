// A print job's long strokes are written by its splice in place of the stand-ins
// cairo wrote for them: the page must say what cairo itself would have said,
// number for number and line for line, whatever the page's matrix, pen, clip or
// caps; the editor must find stand-ins only where cairo writes a stroke, and
// refuse one it cannot read.
#include "platform/print/pdf_stroke_splice.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/print/pdf_page_back_end.h"
#include "platform/print/pdf_page_comparison.h"
#include "platform/print/pdf_page_job.h"

using namespace plat;

namespace {

constexpr int32_t kW = 1200, kH = 800;  // printer pixels
constexpr ColorRef kBlack = 0x000000;

// cairo's text for a path's number: printf's three decimals, trailing zeros
// and point left out.
std::string CairosNumber(double v)
{
    if (v == 0.0) v = 0.0;
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string SplicedNumber(double v)
{
    std::string s;
    AppendPathNumber(s, v);
    return s;
}

TEST(PdfStrokeSplice, NumbersAreWrittenAsCairoWritesThem)
{
    // Halves of a thousandth held exactly (1.0625, 2.0625) round to even, as
    // printf rounds them; others lie a hair either side of one.
    const double table[] = {0.0,        -0.0,         1.0,           -1.0,           0.5,     1.0625,
                            2.0625,     -1.0625,      0.0005,        0.0015,         -0.0004, -0.0005,
                            841.889764, 1187.71875,   123456789.123, -98765432.0625, 1e15,    -2.5e-7,
                            0.1 + 0.2,  4294967.2955, 4294967.2965,  1e300};
    for (const double v : table) EXPECT_EQ(SplicedNumber(v), CairosNumber(v)) << v;
    // Fixed-point numbers through the matrices of scaled pages.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> fixed(-(1 << 22), 1 << 22);
    for (const double scale : {1.0, 1.25, 0.24 / 0.3, 1.0 / 0.9999999999999998, 3.125}) {
        for (int i = 0; i < 200000; ++i) {
            const double v = fixed(random) / 256.0 * scale;
            ASSERT_EQ(SplicedNumber(v), CairosNumber(v)) << v;
        }
    }
}

struct Stroke {
    int32_t width;
    bool dashDot;
    std::vector<int32_t> xy;  // x1, y1, x2, y2 of each segment
};

struct Printed {
    std::string file;
    bool spliced = false;  // the splice wrote the page's long strokes
    size_t handed = 0;     // strokes handed to the splice
};

// A page of strokes drawn through a printer DC, by a print job (spliced) or by
// cairo alone.
Printed PrintStrokes(const cairo_matrix_t& page, const std::vector<Stroke>& strokes, bool clipped, Rop2 rop,
                     bool spliced)
{
    Printed printed;
    const PdfPageResult result = WritePdfPage(MemoryPdfOutput(printed.file, spliced), kW * 0.24, kH * 0.24,
                                              [&](cairo_t* cr, PdfPageBackEnd* pageBackEnd) {
                                                  cairo_set_matrix(cr, &page);
                                                  {
                                                      Dc dc(Dc::Kind::Printer, cr, kW, kH, pageBackEnd);
                                                      if (clipped) dc.SetClipRect(GdiRect{60, 60, 860, 440});
                                                      dc.SetRop2(rop);
                                                      for (const Stroke& s : strokes) {
                                                          dc.SetPen(DcPen{kBlack, s.width, s.dashDot, false});
                                                          for (size_t i = 0; i + 3 < s.xy.size(); i += 4) {
                                                              dc.MoveTo(s.xy[i], s.xy[i + 1]);
                                                              dc.LineTo(s.xy[i + 2], s.xy[i + 3]);
                                                          }
                                                      }
                                                      dc.SetPen(DcPen{kBlack, 40, false, false});
                                                      dc.Ellipse(100, 100, 900, 400);
                                                  }
                                                  if (pageBackEnd)
                                                      printed.handed = pageBackEnd->Splice().Handed();
                                              });
    EXPECT_EQ(result.status, CAIRO_STATUS_SUCCESS);
    printed.spliced = result.spliced;
    return printed;
}

// The pens the plans use, with segments thin and wide, dash-dot, slanted, of
// no length, past the page and the clip and just short of them, and runs of
// more segments than one stroke takes. Where a stroke lies within the clip,
// cairo clips it to its extent, rounded to whole points: the page tells
// whether a stand-in reaches exactly as far as its segments.
std::vector<Stroke> PlanStrokes()
{
    std::vector<Stroke> strokes = {
        {1, false, {50, 50, 950, 50, 100, 100, 100, 100, 61, 61, 61, 439}},
        {2, false, {50, 150, 925, 475, 30, 30, 30, 30}},
        {3, false, {150, 200, 150, 200, 25, 250, 990, 250, 750, 400, 1300, 650}},
        {9, false, {300, 300, 500, 320}},
        // Butt caps: the box's left and bottom sides reach out from the upright
        // and level segments on them, half a pixel past a whole point; the
        // stroke runs past the clip.
        {1, false, {104, 150, 104, 410, 110, 410, 900, 410, 150, 160, 250, 200}},
        {40, false, {600, 100, 850, 350}},
        {1, true, {50, 450, 950, 300, 75, 75, 75, 475}},
        {3, true, {855, 110, 855, 390}},
        {7, false, {-200, 500, 1500, -100, 59, 20, 59, 700}},
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> x(-50, kW + 50), y(-50, kH + 50), step(-3, 3);
    for (const int32_t width : {1, 2, 5}) {
        Stroke walls{width, false, {}};
        for (int i = 0; i < 3000; ++i) {
            const int32_t x1 = x(random), y1 = y(random);
            walls.xy.insert(walls.xy.end(),
                            {x1, y1, x1 + step(random), y1 + (i % 3 == 0 ? 0 : step(random))});
        }
        strokes.push_back(walls);
    }
    return strokes;
}

TEST(PdfStrokeSplice, APageWrittenThroughItIsCairosOwnBarTheMiterLimits)
{
    const std::vector<Stroke> strokes = PlanStrokes();
    const double s = 0.24;  // printer pixels of 300 dpi on a page in points
    struct Page {
        const char* name;
        cairo_matrix_t matrix;
        bool spliced;
    } pages[] = {
        {"scaled", {s, 0, 0, s, 0, 0}, true},
        {"moved by margins", {s, 0, 0, s, 17.007874, 12.5}, true},
        {"quarter turn", {0, s, -s, 0, kH * s, 0}, true},
        {"flipped", {s, 0, 0, -s, 3.5, kH * s}, true},
        {"stretched", {s, 0, 0, 0.3, 0, 0}, true},
        {"unscaled", {1, 0, 0, 1, 0, 0}, false},
        {"slanted", {s, 0.01, 0, s, 0, 0}, false},
    };
    for (const Page& page : pages) {
        for (const bool clipped : {false, true}) {
            for (const Rop2 rop : {Rop2::CopyPen, Rop2::XorPen}) {
                SCOPED_TRACE(std::string(page.name) + (clipped ? ", clipped" : "") +
                             (rop == Rop2::XorPen ? ", xor pen" : ""));
                const Printed cairos = PrintStrokes(page.matrix, strokes, clipped, rop, false);
                const Printed spliced = PrintStrokes(page.matrix, strokes, clipped, rop, true);
                const std::vector<std::string> expected = PdfStreamTexts(cairos.file);
                ASSERT_GE(expected.size(), 1u);
                EXPECT_GT(std::max_element(
                              expected.begin(), expected.end(),
                              [](const std::string& a, const std::string& b) { return a.size() < b.size(); })
                              ->size(),
                          5000u)
                    << "the strokes are on the page";
                EXPECT_EQ(FirstPageDifference(spliced.file, cairos.file), "");
                // Whether the splice wrote the strokes.
                const bool splices = page.spliced && rop == Rop2::CopyPen;
                EXPECT_TRUE(spliced.spliced);
                EXPECT_EQ(spliced.handed > 0, splices) << spliced.handed;
            }
        }
    }
}

// The editor alone, fed cairo's bytes in pieces of every size.
std::string Edit(PdfStrokeSplice& splice, const std::string& bytes, size_t piece, bool& ok)
{
    PdfStrokeSplice::Editor editor(splice);
    std::string out;
    ok = true;
    for (size_t at = 0; at < bytes.size() && ok; at += piece)
        ok = editor.Feed(bytes.data() + at, std::min(piece, bytes.size() - at), out);
    ok = ok && editor.End(out);
    return out;
}

// A splice holding two strokes, drawn at half scale with butt caps: 5,10-15,20
// and one of no length at 25,25, then 0.75,1.125 to -1.5,2.
std::unique_ptr<PdfStrokeSplice> TwoStrokes()
{
    auto splice = std::make_unique<PdfStrokeSplice>();
    cairo_surface_t* image = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);  // no edge
    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, 0.5, 0.5);
    const DPoint first[] = {{10, 20}, {30, 40}, {50, 50}, {50, 50}};
    const DPoint second[] = {{1.5, 2.25}, {-3, 4}};
    EXPECT_TRUE(splice->Stroke(cr, first, 4));
    EXPECT_TRUE(splice->Stroke(cr, second, 2));
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return splice;
}

TEST(PdfStrokeSplice, TheEditorReadsStandInsHoweverTheyAreCutAndFailsOnOnesItCannotRead)
{
    const std::string stream =
        "0 0 0 RG 10 M q 1 0 0 1 0 0 cm\n1 2 m 3 4 l S Q\n"  // a stroke of cairo's own
        "[] 0.0 d\n11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l 15 20 l 15 20 m 5\n 20 l 5 10 l S Q\n"
        "BT (11.000002 M q) Tj ET\n"  // a text naming a mark
        "11.000002 M q 1 0 0 1 0 0 cm\n0.75 1.125 m -1.5 1.125 l S Q\n";
    const std::string expected =
        "0 0 0 RG 10 M q 1 0 0 1 0 0 cm\n1 2 m 3 4 l S Q\n"
        "[] 0.0 d\nq 1 0 0 1 0 0 cm\n5 10 m 15 20 l 25 25 m S Q\n"
        "BT (11.000002 M q) Tj ET\n"
        "q 1 0 0 1 0 0 cm\n0.75 1.125 m -1.5 2 l S Q\n";
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{40}, stream.size()}) {
        bool ok = false;
        EXPECT_EQ(Edit(*TwoStrokes(), stream, piece, ok), expected) << piece;
        EXPECT_TRUE(ok) << piece;
    }
    // The matrix as cairo writes it, to six decimals and with a negative zero.
    const std::string sixDecimals =
        "11.000001 M q 1.000000 -0 0.0000004 0.9999996 0 0 cm\n5 10 m 15 10 l S Q\n";
    bool ok = false;
    EXPECT_EQ(Edit(*TwoStrokes(), sixDecimals, 3, ok),
              "q 1.000000 -0 0.0000004 0.9999996 0 0 cm\n5 10 m 15 20 l 25 25 m S Q\n");
    EXPECT_TRUE(ok);
    struct Bad {
        const char* why;
        std::string stream;
    } bad[] = {
        {"a stroke written twice", stream + "11.000002 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q\n"},
        {"an unknown stroke", "11.000003 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q\n"},
        {"a stand-in cut short", "11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l"},
        {"a stand-in with more than a path", "11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l h f 1 2 m S Q\n"},
        {"a stand-in without end", "11.000001 M q 1 0 0 1 0 0 cm\n" + std::string(2000, ' ') + "S Q\n"},
        // The path's numbers are for the matrix the splice took cairo to write.
        {"a matrix factored otherwise", "11.000001 M q 0.5 0 0 0.5 0 0 cm\n10 20 m 30 20 l S Q\n"},
        {"a matrix moved", "11.000001 M q 1 0 0 1 0 0.01 cm\n5 10 m 15 10 l S Q\n"},
        {"a matrix turned", "11.000001 M q 0 1 -1 0 0 0 cm\n5 10 m 15 10 l S Q\n"},
        {"a matrix of five numbers", "11.000001 M q 1 0 0 1 0 cm\n5 10 m 15 10 l S Q\n"},
        {"a matrix of seven numbers", "11.000001 M q 1 0 0 1 0 0 0 cm\n5 10 m 15 10 l S Q\n"},
        {"a matrix that is no number", "11.000001 M q 1 0 0 1 0 - cm\n5 10 m 15 10 l S Q\n"},
    };
    for (const Bad& b : bad) {
        bool ok = true;
        Edit(*TwoStrokes(), b.stream, 5, ok);
        EXPECT_FALSE(ok) << b.why;
    }
}

// A mark's text where cairo writes no stroke (a plan's text, a comment, an
// inline picture's data) is left as it stands, and the stand-ins after it are
// still found; a mark where cairo writes one but which does not read as a
// stand-in refuses the stream.
TEST(PdfStrokeSplice, MarksAreFoundOnlyWhereCairoWritesAStroke)
{
    const std::string standIns =
        "11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l S Q\n11.000002 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q\n";
    const std::string edited =
        "q 1 0 0 1 0 0 cm\n5 10 m 15 20 l 25 25 m S Q\nq 1 0 0 1 0 0 cm\n0.75 1.125 m -1.5 2 l S Q\n";
    struct Case {
        const char* where;
        std::string text;  // before the stand-ins, left as it stands
    } cases[] = {
        {"a plan's text", "BT (HAUT 11.5 M q kN) Tj ET\n"},
        {"a text naming a whole stand-in", "BT ( 11.000001 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q) Tj ET\n"},
        {"nested parentheses", "BT (a (b 11.000002 M q) 11.000001 M q 1 0 0 1 0 0 cm\n1 1 m S) Tj ET\n"},
        {"escaped parentheses", "BT (a\\) 11.000001 M q 1 0 0 1 0 0 cm\n1 1 m S \\( 11.000002 M q) Tj ET\n"},
        {"an escaped backslash", "BT (a\\\\) Tj (11.000001 M q 1 0 0 1 0 0 cm\n1 1 m S) Tj ET\n"},
        {"a hex string", "BT <31312e303030303031204d2071> Tj ET\n"},
        {"a comment", "% 11.000001 M q 1 0 0 1 0 0 cm\n"},
        {"an inline picture", "BI /W 4 /H 1 /BPC 8 /CS /G ID (11.000001 M q 1 0 0 1 0 0 cm\n0 0 m S EI\n"},
    };
    for (const Case& c : cases) {
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{64}, size_t{4096}}) {
            std::unique_ptr<PdfStrokeSplice> splice = TwoStrokes();
            bool ok = false;
            EXPECT_EQ(Edit(*splice, c.text + standIns, piece, ok), c.text + edited)
                << c.where << ", " << piece;
            EXPECT_TRUE(ok) << c.where;
            EXPECT_EQ(splice->Written(), 2u) << c.where;
        }
    }
    // Marks where cairo writes strokes, in an order or a form the editor does
    // not know: refused, or left and counted as not written.
    struct Drifted {
        const char* how;
        std::string stream;
        bool refused;
    } drifted[] = {
        {"the limit after the matrix", "q 1 0 0 1 0 0 cm\n11.000001 M 5 10 m 15 10 l S Q\n", true},
        {"seven decimals", "11.0000010 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l S Q\n", true},
        {"a limit of six significant digits", "11 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l S Q\n", false},
        {"a stand-in left out", "0 0 0 RG\n", false},
    };
    for (const Drifted& d : drifted) {
        std::unique_ptr<PdfStrokeSplice> splice = TwoStrokes();
        bool ok = true;
        const std::string out = Edit(*splice, d.stream, 5, ok);
        EXPECT_EQ(!ok, d.refused) << d.how;
        EXPECT_LT(splice->Written(), splice->Handed()) << d.how;
        if (ok) {
            EXPECT_EQ(out, d.stream) << d.how;
        }
    }
}

}  // namespace
