// A print job's long strokes are written by its splice in place of the stand-ins
// cairo wrote for them: the page must say what cairo itself would have said,
// number for number and line for line, whatever the page's matrix, pen, clip or
// caps, and a stand-in that cannot be read must fail the print.
#include "platform/gdi/pdf_stroke_splice.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/print/pdf_stream_packer.h"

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

// Every stream of a PDF file, inflated where packed.
std::vector<std::string> Streams(const std::string& file)
{
    std::vector<std::string> streams;
    for (size_t at = file.find("stream\n"); at != std::string::npos; at = file.find("stream\n", at + 1)) {
        if (at > 0 && file[at - 1] == 'd') continue;  // "endstream"
        const size_t start = at + 7, end = file.find("\nendstream", start);
        if (end == std::string::npos) break;
        std::string data = file.substr(start, end - start);
        const size_t dictionary = file.rfind("<<", at);
        if (file.substr(dictionary, at - dictionary).find("/FlateDecode") != std::string::npos) {
            std::string plain(64 << 20, '\0');
            uLongf length = plain.size();
            if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                           reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK)
                continue;  // a font's or a picture's stream
            plain.resize(length);
            data = plain;
        }
        streams.push_back(data);
        at = end;
    }
    return streams;
}

// The streams with their miter limits left out: the splice leaves out its
// stand-ins' marks, and with them the page's first limit, which is PDF's own.
std::vector<std::string> StreamsBarMiterLimits(const std::string& file)
{
    std::vector<std::string> streams = Streams(file);
    for (std::string& content : streams) {
        std::string out;
        size_t done = 0;
        for (size_t at = content.find(" M "); at != std::string::npos; at = content.find(" M ", at + 1)) {
            size_t number = at;
            while (number > done && (std::isdigit(static_cast<unsigned char>(content[number - 1])) ||
                                     content[number - 1] == '.'))
                --number;
            if (number == at) continue;
            out.append(content, done, number - done);
            done = at + 3;
        }
        content = out.append(content, done);
    }
    return streams;
}

// Where a stroke crosses the clip, cairo clips it to the clip within the
// stroke's extent, rounded to whole points: a stand-in may reach further than
// its segments' extent, never less far, so the clip it is given may be the
// larger, and what it clips, the segments' ink, the same. The first difference
// between the pages other than that, or "".
std::string FirstDifferenceButWiderClips(const std::string& spliced, const std::string& cairos)
{
    std::istringstream a(spliced), b(cairos);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA || !moreB) return moreA == moreB ? "" : "line " + std::to_string(line) + ": one page ends";
        if (lineA == lineB) continue;
        double x1, y1, w1, h1, x2, y2, w2, h2;
        char endA[16] = {}, endB[16] = {};
        const bool clips =
            std::sscanf(lineA.c_str(), "%lf %lf %lf %lf %15[re Wn]", &x1, &y1, &w1, &h1, endA) == 5 &&
            std::sscanf(lineB.c_str(), "%lf %lf %lf %lf %15[re Wn]", &x2, &y2, &w2, &h2, endB) == 5 &&
            std::string(endA) == "re W n" && std::string(endB) == "re W n";
        if (!clips || x1 > x2 || y1 > y2 || x1 + w1 < x2 + w2 || y1 + h1 < y2 + h2)
            return "line " + std::to_string(line) + ": \"" + lineA + "\" against \"" + lineB + "\"";
    }
}

struct Stroke {
    int32_t width;
    bool dashDot;
    std::vector<int32_t> xy;  // x1, y1, x2, y2 of each segment
};

// A page of strokes drawn through a printer DC; through a splice and its
// packer when spliced, cairo's plain file otherwise. plainBytes: what cairo wrote.
std::string PrintStrokes(const cairo_matrix_t& page, const std::vector<Stroke>& strokes, bool clipped,
                         Rop2 rop, bool spliced, size_t& plainBytes)
{
    std::string file, plain;
    PdfStrokeSplice splice;
    PdfStreamPacker packer(
        [&file](const unsigned char* data, size_t length) {
            file.append(reinterpret_cast<const char*>(data), length);
            return true;
        },
        &splice);
    struct Job {
        PdfStreamPacker* packer;
        std::string* plain;
    } job{spliced ? &packer : nullptr, &plain};
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        Job& j = *static_cast<Job*>(closure);
        j.plain->append(reinterpret_cast<const char*>(data), length);
        return !j.packer || j.packer->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    };
    cairo_surface_t* pdf = CreatePlainPdfSurface(write, &job, kW * 0.24, kH * 0.24);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-01T00:00:00");
    if (spliced) splice.AttachTo(pdf);
    cairo_t* cr = cairo_create(pdf);
    cairo_set_matrix(cr, &page);
    {
        Dc dc(Dc::Kind::Printer, cr, kW, kH);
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
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(pdf);
    plainBytes = plain.size();
    if (!spliced) return plain;
    EXPECT_TRUE(packer.Finish());
    return file;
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
                size_t cairosBytes = 0, splicedBytes = 0;
                const std::string cairos =
                    PrintStrokes(page.matrix, strokes, clipped, rop, false, cairosBytes);
                const std::string spliced =
                    PrintStrokes(page.matrix, strokes, clipped, rop, true, splicedBytes);
                const std::vector<std::string> expected = StreamsBarMiterLimits(cairos);
                ASSERT_GE(expected.size(), 1u);
                EXPECT_GT(std::max_element(
                              expected.begin(), expected.end(),
                              [](const std::string& a, const std::string& b) { return a.size() < b.size(); })
                              ->size(),
                          5000u)
                    << "the strokes are on the page";
                const std::vector<std::string> written = StreamsBarMiterLimits(spliced);
                ASSERT_EQ(written.size(), expected.size());
                for (size_t i = 0; i < written.size(); ++i)
                    EXPECT_EQ(FirstDifferenceButWiderClips(written[i], expected[i]), "") << "stream " << i;
                // Whether cairo wrote the strokes or their stand-ins.
                const bool splices = page.spliced && rop == Rop2::CopyPen;
                EXPECT_EQ(splicedBytes < cairosBytes / 4, splices) << splicedBytes << " of " << cairosBytes;
                for (const std::string& content : Streams(spliced))
                    for (size_t at = content.find(" M "); at != std::string::npos;
                         at = content.find(" M ", at + 1))
                        EXPECT_EQ(content.substr(content.find_last_of(" \n", at - 1) + 1, 3), "10 ")
                            << "a miter limit other than the DC's, a mark left";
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
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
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
    struct Bad {
        const char* why;
        std::string stream;
    } bad[] = {
        {"a stroke written twice", stream + "11.000002 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q\n"},
        {"an unknown stroke", "11.000003 M q 1 0 0 1 0 0 cm\n0 0 m 1 1 l S Q\n"},
        {"a stand-in cut short", "11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l"},
        {"a stand-in with more than a path", "11.000001 M q 1 0 0 1 0 0 cm\n5 10 m 15 10 l h f 1 2 m S Q\n"},
        {"a stand-in without end", "11.000001 M q 1 0 0 1 0 0 cm\n" + std::string(2000, ' ') + "S Q\n"},
    };
    for (const Bad& b : bad) {
        bool ok = true;
        Edit(*TwoStrokes(), b.stream, 5, ok);
        EXPECT_FALSE(ok) << b.why;
    }
}

}  // namespace
