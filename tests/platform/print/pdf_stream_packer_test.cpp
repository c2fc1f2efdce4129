// A print job's PDF: the packer reads cairo's content streams back plain (or
// takes them plain) and compresses them on a thread of its own. The packed file
// must be the very file cairo writes when it compresses them itself, however
// cairo cuts its writes, and a file the packer cannot follow must fail instead
// of coming out damaged.
#include "platform/print/pdf_stream_packer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/cairo_drift.h"

using namespace plat;

namespace {

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A page of more than a megabyte of path (more than the deflater's queue holds)
// in several strokes, a fill and texts (whose fonts bring streams of their own).
void DrawPage(cairo_surface_t* surface)
{
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-02T03:04:05");
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.72);
    for (int i = 0; i < 45000; ++i) {
        const double x = 20.0 + (i % 300) * 1.853, y = 20.0 + (i / 300) * 3.217;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1.111, y + 2.077);
        if (i % 2048 == 2047) cairo_stroke(cr);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 100.5, 200.25, 80.125, 40.0625);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_fill(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12.0);
    cairo_move_to(cr, 30.0, 560.0);
    cairo_show_text(cr, "Plan n\u00B0 12 : \u00E9tage 1, (coffrage) \\ endstream");
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_show_text(cr, " Soci\u00E9t\u00E9 Exemple");
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

std::string CairosOwnFile()
{
    std::string file;
    DrawPage(CreatePackablePdfSurface(Collect, &file, 595.0, 842.0));
    return file;
}

// The file a cairo that writes its content streams plain writes.
std::string PlainFile()
{
    return drift::RewriteContentStreams(
        CairosOwnFile(), [](const std::string& content) { return content; }, true);
}

// The plain file handed to a packer in pieces of that size.
bool Pack(const std::string& plain, size_t piece, std::string& packed)
{
    PdfStreamPacker packer([&packed](const unsigned char* data, size_t length) {
        packed.append(reinterpret_cast<const char*>(data), length);
        return true;
    });
    for (size_t at = 0; at < plain.size(); at += piece)
        if (!packer.Write(reinterpret_cast<const unsigned char*>(plain.data()) + at,
                          std::min(piece, plain.size() - at)))
            return false;
    return packer.Finish();
}

TEST(PdfStreamPacker, PacksTheFileCairoWritesHoweverItIsCut)
{
    const std::string own = CairosOwnFile();
    const std::string plain = PlainFile();
    ASSERT_GT(plain.size(), own.size() * 3) << "the content streams are plain";
    for (const std::string* written : {&own, &plain}) {
        for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, size_t{100000}, written->size()}) {
            std::string packed;
            ASSERT_TRUE(Pack(*written, piece, packed)) << piece;
            EXPECT_TRUE(packed == own) << (written == &own ? "packed" : "plain") << ", pieces of " << piece
                                       << ": " << packed.size() << " bytes against " << own.size();
        }
    }
}

TEST(PdfStreamPacker, AFileItCannotFollowFails)
{
    const std::string plain = PlainFile();
    std::string packed;
    // Cut before its cross-reference table, or inside its first stream.
    EXPECT_FALSE(Pack(plain.substr(0, plain.find("\nxref\n")), 4096, packed));
    EXPECT_FALSE(Pack(plain.substr(0, plain.find("stream\n") + 5000), 4096, packed));
    // A packed stream whose data is not zlib's.
    std::string own = CairosOwnFile();
    own[own.find("/FlateDecode\n>>\nstream\n") + 25] ^= 0x55;
    EXPECT_FALSE(Pack(own, 4096, packed));
    // A stream whose length object tells another length.
    std::string wrongLength = plain;
    const size_t stream = wrongLength.find("\nendstream\nendobj\n");
    const size_t number = wrongLength.find("\n   ", stream + 20) + 4;
    wrongLength[number] = wrongLength[number] == '9' ? '1' : static_cast<char>(wrongLength[number] + 1);
    EXPECT_FALSE(Pack(wrongLength, 4096, packed));
    // The output refuses the bytes (a full disk).
    PdfStreamPacker refused([](const unsigned char*, size_t) { return false; });
    bool written = true;
    for (size_t at = 0; at < plain.size() && written; at += 4096)
        written = refused.Write(reinterpret_cast<const unsigned char*>(plain.data()) + at,
                                std::min(size_t{4096}, plain.size() - at));
    EXPECT_FALSE(written && refused.Finish());
}

}  // namespace
