// Cost of a photograph placed in a plan: decoding a 4000 x 3000 JPEG and
// drawing it reduced into a box of the screen, first as a whole (decode, the
// picture's surface, the reduced draw) and then the draw alone, as repaints do
// once the picture is cached.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "fixtures/picture_builder.h"
#include "platform/files/paths.h"
#include "platform/image/image.h"
#include "platform/image/image_cairo.h"

namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;

// A photograph's pixels (RGB): smooth gradients with some texture.
std::vector<uint8_t> PhotoRgb()
{
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>((x ^ y) & 0x3F);
        }
    return rgb;
}

// The photograph as a camera writes it.
const std::string& PhotoJpeg()
{
    static const std::string bytes = [] {
        const std::vector<uint8_t> rgb = PhotoRgb();
        const plat::Image image = plat::Image::FromPixels(kWidth, kHeight, 3, rgb.data(), kWidth * 3);
        const std::string path = benchfiles::RunPath("photo.jpg");
        std::string out;
        if (image.Save(path, plat::ImageFormat::Jpeg)) plat::ReadWholeFile(path, out);
        std::filesystem::remove(path);
        return out;
    }();
    return bytes;
}

// The same photograph as a scanner's TIFF of JPEG strips of 16 rows (the colour
// halved both ways), written by libtiff.
const std::string& PhotoJpegTiff()
{
    static const std::string bytes = [] {
        const std::vector<uint8_t> rgb = PhotoRgb();
        fixtures::PixelGrid grid;
        grid.width = kWidth;
        grid.height = kHeight;
        for (size_t i = 0; i < rgb.size(); i += 3)
            grid.argb.push_back(0xFF000000u | uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 |
                                rgb[i + 2]);
        return fixtures::EncodedTiff(grid, {fixtures::TiffCompression::Jpeg, false, 16, false});
    }();
    return bytes;
}

// The box of a picture on a screen-sized buffer.
struct Screen {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    cairo_t* cr = cairo_create(surface);
    ~Screen()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Draw(const plat::Image& image)
    {
        plat::PaintImage(cr, image, 200, 700, 800, -600);
        cairo_surface_flush(surface);
    }
};

// The picture's bytes read whole at each iteration.
void DecodeEachTime(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        plat::Image image;
        if (!image.LoadFromMemory(bytes.data(), bytes.size())) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.Width());
    }
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}

void BM_DecodeJpeg(benchmark::State& state)
{
    DecodeEachTime(state, PhotoJpeg());
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeAndDrawJpeg(benchmark::State& state)
{
    const std::string& bytes = PhotoJpeg();
    Screen screen;
    for (auto _ : state) {
        plat::Image image;
        if (!image.LoadFromMemory(bytes.data(), bytes.size())) state.SkipWithError("not decoded");
        screen.Draw(image);
    }
}
BENCHMARK(BM_DecodeAndDrawJpeg)->Unit(benchmark::kMillisecond);

// The scanner's TIFF read whole, its strips checked before they are decoded.
void BM_DecodeJpegTiff(benchmark::State& state)
{
    DecodeEachTime(state, PhotoJpegTiff());
}
BENCHMARK(BM_DecodeJpegTiff)->Unit(benchmark::kMillisecond);

// A file of a few hundred bytes declaring 8192 x 8192 pixels whose data end
// long before, read at its full size as a print would: refused, each kind in
// what its data cost (an arithmetic-coded JPEG in one scan, the same as a
// TIFF's strip, at its first row past its data that is not blank; a
// progressive one once its scans are read, as a picture of its size is; a PNG
// of 4 rows, a GIF without a pixel, a run-length BMP that ends at once, TIFFs
// whose many strips or tiles share a few bytes, old-style JPEG TIFFs, one of
// 13 KB with its colour planes apart in 600 strips, a JBIG page ending one
// stripe of many).
void BM_RefuseCraftedPicture(benchmark::State& state)
{
    const fixtures::CraftedPicture crafted =
        fixtures::CraftedPictures().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(crafted.name);
    for (auto _ : state) {
        plat::Image image;
        if (image.LoadFromMemory(crafted.bytes.data(), crafted.bytes.size())) state.SkipWithError("read");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_RefuseCraftedPicture)
    ->DenseRange(0, static_cast<int64_t>(fixtures::CraftedPictures().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// An old-style JPEG TIFF in colour of 13 KB, 1024 x 896 pixels whose planes
// are stored apart in 112 strips each, each strip's data cut to the two bits a
// block they must hold: read a plane after another, each strip once (libtiff's
// own reading would decode the picture 56.5 times over).
void BM_ReadOldStyleJpegPlanesApart(benchmark::State& state)
{
    static const std::string bytes = fixtures::OldStyleJpegPlanesTiff(1024, 896, 8, 33);
    DecodeEachTime(state, bytes);
}
BENCHMARK(BM_ReadOldStyleJpegPlanesApart)->Unit(benchmark::kMillisecond);

// A blank A4 page at 300 dpi as a scanner writes it, read whole as a print
// would: arithmetic-coded in a couple of hundred bytes (its data end in its
// first row, the rows past them decoded as the blank blocks they are) and, to
// compare, Huffman-coded, which a picture of that size costs; in one scan, and
// progressive (0) or not (1) in colour.
void BM_DecodeBlankA4Page(benchmark::State& state)
{
    const fixtures::JpegLayout layout{
        fixtures::JpegColours::Halved,
        state.range(1) ? fixtures::JpegScans::Progressive : fixtures::JpegScans::One, state.range(0) != 0};
    const std::string page = fixtures::JpegPage(2480, 3508, 0, layout);
    DecodeEachTime(state, page);
    state.SetLabel(std::string(layout.arithmetic ? "arithmetic-coded" : "Huffman-coded") +
                   (state.range(1) ? ", progressive, " : ", ") + std::to_string(page.size()) + " bytes");
}
BENCHMARK(BM_DecodeBlankA4Page)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_DrawCachedPicture(benchmark::State& state)
{
    const std::string& bytes = PhotoJpeg();
    plat::Image image;
    image.LoadFromMemory(bytes.data(), bytes.size());
    Screen screen;
    screen.Draw(image);  // the picture's surface is made once
    for (auto _ : state) screen.Draw(image);
}
BENCHMARK(BM_DrawCachedPicture)->Unit(benchmark::kMillisecond);

}  // namespace
