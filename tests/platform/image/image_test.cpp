// Reading, copying, resampling and writing pictures.
#include "platform/image/image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/picture_builder.h"
#include "fixtures/resident_memory.h"
#include "fixtures/scoped_seam.h"
#include "support/test_support.h"

namespace plat {
namespace {

using fixtures::PictureKind;

// Colour of pixel (x, y) as 0xRRGGBB (alpha apart).
uint32_t Rgb(const Image& image, int32_t x, int32_t y)
{
    const uint8_t* p = image.Pixels() + static_cast<size_t>(y) * image.RowStride() +
                       static_cast<size_t>(x) * static_cast<size_t>(image.Channels());
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

uint8_t Alpha(const Image& image, int32_t x, int32_t y)
{
    if (!image.HasAlpha()) return 0xFF;
    return image.Pixels()[static_cast<size_t>(y) * image.RowStride() + static_cast<size_t>(x) * 4 + 3];
}

// Colours equal within tol on each channel (JPEG is lossy).
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tol)
{
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tol)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " is not near 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

// The quadrants red, green / blue, white of fixtures::Quadrants at their centres.
void ExpectQuadrants(const Image& image, int tol, const std::string& what)
{
    ASSERT_FALSE(image.IsEmpty()) << what;
    const int32_t left = image.Width() / 4, right = image.Width() * 3 / 4;
    const int32_t top = image.Height() / 4, bottom = image.Height() * 3 / 4;
    EXPECT_TRUE(Near(Rgb(image, left, top), 0xFF0000, tol)) << what;
    EXPECT_TRUE(Near(Rgb(image, right, top), 0x00FF00, tol)) << what;
    EXPECT_TRUE(Near(Rgb(image, left, bottom), 0x0000FF, tol)) << what;
    EXPECT_TRUE(Near(Rgb(image, right, bottom), 0xFFFFFF, tol)) << what;
}

// The most resident memory a piece of work may add while it holds `bytes`: a
// margin of 16 MiB, and an eighth more under AddressSanitizer, whose shadow
// takes a byte for each 8 the program uses.
long HeldKb(uint64_t bytes)
{
    return static_cast<long>(bytes / 1024 * 9 / 8) + (16 << 10);
}

int Tolerance(PictureKind kind)
{
    return kind == PictureKind::Jpeg ? 24 : 0;
}

TEST(ImageLoad, EveryFormatIsReadWithItsSizeAndColours)
{
    const ImageFormat formats[] = {ImageFormat::Png,  ImageFormat::Jpeg, ImageFormat::Bmp, ImageFormat::Gif,
                                   ImageFormat::Tiff, ImageFormat::Ico,  ImageFormat::Tga, ImageFormat::Tga};
    int i = 0;
    for (PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string bytes = fixtures::MakePicture(kind, fixtures::Quadrants(8));
        const std::string what = fixtures::PictureKindName(kind);
        ASSERT_FALSE(bytes.empty()) << what;
        EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), formats[i++]) << what;
        Image image;
        EXPECT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size())) << what;
        EXPECT_EQ(image.Width(), 16) << what;
        EXPECT_EQ(image.Height(), 16) << what;
        ExpectQuadrants(image, Tolerance(kind), what);
    }
}

TEST(ImageLoad, AGifPictureSmallerThanItsScreenIsRead)
{
    std::string gif = fixtures::MakePicture(PictureKind::Gif, fixtures::Quadrants(2));
    gif[6] = 8;  // a screen of 8 x 8, the picture of 4 x 4 at its top left
    gif[8] = 8;
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(gif.data(), gif.size()));
    EXPECT_EQ(image.Width(), 8);
    EXPECT_EQ(Rgb(image, 0, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 3, 3), 0xFFFFFFu);
}

TEST(ImageLoad, EveryFormatIsReducedToItsBoundWhileRead)
{
    for (PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string bytes = fixtures::MakePicture(kind, fixtures::Quadrants(8));
        const std::string what = fixtures::PictureKindName(kind);
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size(), ImageBound{4, 4})) << what;
        EXPECT_EQ(image.Width(), 4) << what;
        EXPECT_EQ(image.Height(), 4) << what;
        ExpectQuadrants(image, Tolerance(kind), what);
        // Each side on its own; a bound larger than the picture leaves it whole.
        ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size(), ImageBound{40, 8})) << what;
        EXPECT_EQ(image.Width(), 16) << what;
        EXPECT_EQ(image.Height(), 8) << what;
    }
}

// A GIF of a few dozen bytes declaring a screen of 11,528 x 4,730 pixels (within
// the pixel limit) costs what its drawn size costs: the screen is never made at
// its declared size.
TEST(ImageLoad, AHugeGifScreenIsReadAtTheDrawnSize)
{
    std::string gif = fixtures::MakePicture(PictureKind::Gif, fixtures::Quadrants(2));
    const uint8_t screen[] = {0x08, 0x2D, 0x7A, 0x12};  // 11528 x 4730, little-endian
    gif.replace(6, 4, reinterpret_cast<const char*>(screen), 4);
    ASSERT_LT(gif.size(), 100u);
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(gif.data(), gif.size(), ImageBound{200, 100}));
    EXPECT_EQ(image.Width(), 200);
    EXPECT_EQ(image.Height(), 100);
    EXPECT_EQ(Alpha(image, 150, 80), 0);  // the screen beyond the picture is transparent
    // Interlaced, the same picture reads the same.
    std::string small = fixtures::MakePicture(PictureKind::Gif, fixtures::Quadrants(8));
    Image plain;
    ASSERT_TRUE(plain.LoadFromMemory(small.data(), small.size(), ImageBound{16, 16}));
    EXPECT_EQ(Alpha(plain, 3, 3), 0xFF);
    ExpectQuadrants(plain, 0, "plain gif");
}

// A JPEG laid out in libjpeg's progression.
fixtures::JpegLayout Progressive(fixtures::JpegColours colours)
{
    return {colours, fixtures::JpegScans::Progressive};
}

// libjpeg keeps a picture in several scans (progressive) whole, every
// coefficient of it, whatever size it is decoded at. A small file declaring a
// huge progressive picture is refused from its header; one whose coefficients
// take the whole budget is refused by libjpeg's own limit (the check of the
// header counts only the coefficients); photos of 6000 x 4000 of every layout
// are read, within the budget, CMYK at its edge (183.1 MiB). The process's
// resident memory while each is read grows by less than the case's bound.
TEST(ImageLoad, AJpegOfAnyKindIsReadWithinTheBudget)
{
    using fixtures::EncodedJpeg;
    using fixtures::JpegColours;
    using fixtures::WithDeclaredSize;
    const fixtures::JpegLayout baseline;
    const std::string small = EncodedJpeg(64, 64, Progressive(JpegColours::Full));
    // Coefficients take 6 bytes a pixel with the colour at full resolution, 3
    // with it halved, 8 in CMYK.
    const auto coefficientsKb = [](uint64_t pixels, uint64_t bytesPerPixel) {
        return HeldKb(pixels * bytesPerPixel);
    };
    const long fewKb = HeldKb(0);
    const struct Case {
        const char* what;
        std::string bytes;
        bool read;
        long growthKb;
    } cases[] = {
        {"8191 x 8191 progressive, declared", WithDeclaredSize(small, 8191, 8191), false, fewKb},
        {"8191 x 8191 progressive, colour halved, declared: 192 MiB",
         WithDeclaredSize(EncodedJpeg(64, 64, Progressive(JpegColours::Halved)), 8191, 8191), false, fewKb},
        {"6000 x 6000 progressive, declared", WithDeclaredSize(small, 6000, 6000), false, fewKb},
        {"6000 x 4100 progressive CMYK, declared",
         WithDeclaredSize(EncodedJpeg(64, 64, Progressive(JpegColours::Cmyk)), 6000, 4100), false, fewKb},
        {"2528 x 12720 progressive, declared: coefficients 1 KiB short of the budget",
         WithDeclaredSize(small, 2528, 12720), false, fewKb},
        {"8191 x 8191 baseline, declared", WithDeclaredSize(EncodedJpeg(64, 64, baseline), 8191, 8191), false,
         fewKb},
        {"6000 x 4000 baseline photo", EncodedJpeg(6000, 4000, baseline), true, fewKb},
        {"6000 x 4000 progressive photo", EncodedJpeg(6000, 4000, Progressive(JpegColours::Full)), true,
         coefficientsKb(6000 * 4000, 6)},
        {"6000 x 4000 progressive photo, colour halved",
         EncodedJpeg(6000, 4000, Progressive(JpegColours::Halved)), true, coefficientsKb(6000 * 4000, 3)},
        {"6000 x 4000 progressive CMYK photo", EncodedJpeg(6000, 4000, Progressive(JpegColours::Cmyk)), true,
         coefficientsKb(6000 * 4000, 8)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        Image image;
        const fixtures::ResidentPeak peak;
        EXPECT_EQ(image.LoadFromMemory(c.bytes.data(), c.bytes.size(), ImageBound{600, 400}), c.read)
            << c.what;
        EXPECT_LT(peak.GrowthKb(), c.growthKb) << c.what;
        if (!c.read) continue;
        EXPECT_EQ(image.Width(), 600) << c.what;
        EXPECT_EQ(image.Height(), 400) << c.what;
        ExpectQuadrants(image, 24, c.what);
    }
}

// The scans of the JPEG decoded last, told by the decoder before it decodes each.
struct ScansTold {
    int scans = 0;
    uint64_t blocks = 0;
};
ScansTold gScansTold;

void TellScan(uint64_t blocks)
{
    ++gScansTold.scans;
    gScansTold.blocks += blocks;
}

// Each scan of a progressive JPEG goes through every block of its components,
// whatever data it holds: a file of a few hundred kilobytes declaring 8000 x
// 6000 pixels and followed by 2,000 scans of runs of empty blocks cost 2,000
// passes over 750,000 blocks. Decoding stops at the scan that would take it
// past kJpegMostPasses passes, before its data are decoded; a picture within
// the bound is read whole, and the scans real encoders write are far within.
// The memory held is the coefficients' (128 bytes a block) at most.
TEST(ImageLoad, AJpegsScansAreBoundedInTheirWork)
{
    using fixtures::EncodedJpeg;
    using fixtures::JpegColours;
    using fixtures::JpegOfManyScans;
    const int most = static_cast<int>(kJpegMostPasses);
    const struct Case {
        const char* what;
        std::string bytes;
        uint64_t blocks;  // the picture's
        bool read;
        int scansTold;
        int passesTold;  // at most, over the picture's blocks
    } cases[] = {
        {"8000 x 6000, 2,000 scans", JpegOfManyScans(8000, 6000, 2000), 750000, false, most + 1, most + 1},
        {"800 x 600, one scan past the bound", JpegOfManyScans(800, 600, most), 7500, false, most + 1,
         most + 1},
        {"800 x 600, scans to the bound", JpegOfManyScans(800, 600, most - 1), 7500, true, most, most},
        {"8191 x 8191, 128 MiB of coefficients", JpegOfManyScans(8191, 8191, 4), 1024 * 1024, true, 5, 5},
        {"1 x 1, 2,000 scans", JpegOfManyScans(1, 1, 2000), 1, false, most + 1, most + 1},
        // Arithmetic-coded scans count twice.
        {"800 x 600, arithmetic-coded, 2,000 empty scans", JpegOfManyScans(800, 600, 2000, true), 7500, false,
         most / 2 + 1, most + 2},
        {"libjpeg's progression, grey", EncodedJpeg(64, 48, Progressive(JpegColours::Grey)), 48, true, 6, 6},
        {"libjpeg's progression, colour halved", EncodedJpeg(64, 48, Progressive(JpegColours::Halved)),
         48 + 2 * 12, true, 10, 6},
        {"libjpeg's progression, CMYK", EncodedJpeg(64, 48, Progressive(JpegColours::Cmyk)), 4 * 48, true, 18,
         6},
        {"libjpeg's progression, arithmetic-coded",
         EncodedJpeg(64, 48, {JpegColours::Grey, fixtures::JpegScans::Progressive, true}), 48, true, 6, 12},
    };
    const fixtures::ScopedSeam<SetJpegScanSeam> seam(TellScan);
    for (const Case& c : cases) {
        gScansTold = {};
        Image image;
        const fixtures::ResidentPeak peak;
        EXPECT_EQ(image.LoadFromMemory(c.bytes.data(), c.bytes.size(), ImageBound{600, 400}), c.read)
            << c.what;
        EXPECT_EQ(gScansTold.scans, c.scansTold) << c.what;
        EXPECT_LE(gScansTold.blocks, static_cast<uint64_t>(c.passesTold) * c.blocks) << c.what;
        EXPECT_LT(peak.GrowthKb(), HeldKb(c.blocks * sizeof(int16_t) * 64)) << c.what;
    }
}

// The pixels of two pictures are the same.
::testing::AssertionResult SamePixels(const Image& a, const Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Channels() != b.Channels())
        return ::testing::AssertionFailure() << "sizes differ";
    const size_t row = static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Channels());
    for (int32_t y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Pixels() + static_cast<size_t>(y) * a.RowStride(),
                        b.Pixels() + static_cast<size_t>(y) * b.RowStride(), row) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

// A JPEG whose data end where its last scan does, only its end marker missing,
// is read whole, as with its end marker; one whose data end any earlier, within
// a scan or between two, is refused (libjpeg would make up the rest).
// Arithmetic-coded data decode as zeros past their end without a word, so
// without the end marker nothing tells them whole: they are refused.
TEST(ImageLoad, AJpegWithoutItsEndMarkerIsReadWhenItsScansAreWhole)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    const struct Case {
        const char* what;
        fixtures::JpegLayout layout;
        bool readWithoutEnd;
    } cases[] = {
        {"baseline", {JpegColours::Full, JpegScans::One}, true},
        {"baseline, colour halved", {JpegColours::Halved, JpegScans::One}, true},
        {"baseline, grey", {JpegColours::Grey, JpegScans::One}, true},
        {"a scan per component", {JpegColours::Full, JpegScans::PerComponent}, true},
        {"a scan per component, CMYK", {JpegColours::Cmyk, JpegScans::PerComponent}, true},
        {"progressive", {JpegColours::HalvedAcross, JpegScans::Progressive}, true},
        {"progressive, grey", {JpegColours::Grey, JpegScans::Progressive}, true},
        {"progressive, CMYK", {JpegColours::Cmyk, JpegScans::Progressive}, true},
        {"baseline, arithmetic-coded", {JpegColours::Full, JpegScans::One, true}, false},
        {"progressive, arithmetic-coded", {JpegColours::Halved, JpegScans::Progressive, true}, false},
    };
    for (const Case& c : cases) {
        const std::string whole = fixtures::EncodedJpeg(64, 48, c.layout);
        ASSERT_EQ(whole.substr(whole.size() - 2), "\xFF\xD9") << c.what;
        Image read, withoutEnd;
        ASSERT_TRUE(read.LoadFromMemory(whole.data(), whole.size())) << c.what;
        if (c.layout.colours != JpegColours::Grey) ExpectQuadrants(read, 24, c.what);
        EXPECT_EQ(withoutEnd.LoadFromMemory(whole.data(), whole.size() - 2), c.readWithoutEnd) << c.what;
        if (c.readWithoutEnd) {
            EXPECT_TRUE(SamePixels(withoutEnd, read)) << c.what;
        }
        const size_t lastScan = whole.rfind("\xFF\xDA");
        for (size_t size : {whole.size() - 3, lastScan, lastScan + 2}) {
            Image image;
            EXPECT_FALSE(image.LoadFromMemory(whole.data(), size)) << c.what << ", " << size << " bytes";
            EXPECT_TRUE(image.IsEmpty()) << c.what;
        }
    }
}

// The rows of blocks of the JPEG in one scan decoded last, told by the decoder.
struct RowsTold {
    int pictures = 0;
    uint64_t decoded = 0, declared = 0;
};
RowsTold gRowsTold;

void TellRows(uint64_t decoded, uint64_t declared)
{
    ++gRowsTold.pictures;
    gRowsTold.decoded += decoded;
    gRowsTold.declared += declared;
}

// Files of a few hundred bytes declaring 8192 x 8192 pixels whose data end
// long before: a JPEG in one arithmetic-coded scan (whose data would decode as
// zeros, its end marker kept), a progressive arithmetic-coded one, each also as
// a TIFF's one strip, a PNG of 4 rows, a GIF without a pixel and a run-length
// BMP ending at once; and TIFFs of a few kilobytes whose 512 or 8,192 strips
// or 1,024 tiles all name one JPEG or deflate stream, each sound for one strip
// or tile, and old-style JPEG TIFFs whose data code a block in far less than
// two bits, one of them with its colour planes apart in 600 strips, whose
// data would code the blocks of one plane. Each is refused, read at its full size, without its picture's
// memory (the process's resident memory grows by little) and, for the JPEGs
// and their one-strip TIFFs, after the decoder went through a few rows of
// blocks of the picture's 1,024; the shared strips' JPEG is never decoded.
// The progressive JPEG, arithmetic-coded, has its scans read past their data,
// as a blank page's are, at the cost of a progressive picture of its size
// (its coefficients held), and is refused at its first row past them.
TEST(ImageLoad, APictureWhoseDataEndLongBeforeItIsRefusedWithoutItsCost)
{
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    const std::vector<fixtures::CraftedPicture> crafted = fixtures::CraftedPictures();
    ASSERT_EQ(crafted.size(), 14u);
    for (const fixtures::CraftedPicture& c : crafted) {
        const bool shared = std::string_view(c.name).find("sharing") != std::string_view::npos;
        const bool oldStyle = std::string_view(c.name).find("old-style") != std::string_view::npos;
        // The fuzzer takes seeds of at most 64 KiB.
        EXPECT_LT(c.bytes.size(), shared || oldStyle ? 65536u : 1100u) << c.name;
        EXPECT_NE(DetectImageFormat(c.bytes.data(), c.bytes.size()), ImageFormat::Unknown) << c.name;
        gRowsTold = {};
        Image image;
        const fixtures::ResidentPeak peak;
        EXPECT_FALSE(image.LoadFromMemory(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
        // A picture in several scans holds its coefficients (2 bytes a grey
        // pixel) while its scans are read.
        const bool severalScans = std::string_view(c.name).find("progressive") != std::string_view::npos;
        EXPECT_LT(peak.GrowthKb(), HeldKb(severalScans ? uint64_t{8192} * 8192 * 2 : 0)) << c.name;
        // The JPEGs, and the TIFFs' JPEG strips that only a decoding judges,
        // go through the decoder once; no other is decoded.
        const std::string_view name(c.name);
        const bool decoded = name.starts_with("jpeg-") || name.starts_with("tiff-around-");
        EXPECT_EQ(gRowsTold.pictures, decoded ? 1 : 0) << c.name;
        EXPECT_EQ(gRowsTold.declared, decoded ? 1024u : 0u) << c.name;
        // The rows of blocks decoded in the one scan; a picture in several
        // has every scan read.
        if (!severalScans) {
            EXPECT_LE(gRowsTold.decoded, 4u) << c.name;
        }
    }
}

// The colours of two pictures of the same size are the same, pixel for pixel.
::testing::AssertionResult SameColours(const Image& a, const Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (Rgb(a, x, y) != Rgb(b, x, y))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";
    return ::testing::AssertionSuccess();
}

// TIFFs as scanners write them are read, each compression in strips and in
// tiles: the lossless ones with the very colours of the same grid read from a
// PNG, JPEG ones near them.
TEST(ImageLoad, TiffsOfEveryCompressionAreRead)
{
    using fixtures::TiffCompression;
    const fixtures::PixelGrid grid = fixtures::Quadrants(40);
    const std::string png = fixtures::MakePicture(PictureKind::Png, grid);
    Image reference;
    ASSERT_TRUE(reference.LoadFromMemory(png.data(), png.size()));
    const struct Case {
        const char* what;
        TiffCompression compression;
    } cases[] = {{"uncompressed", TiffCompression::None},
                 {"PackBits", TiffCompression::PackBits},
                 {"LZW", TiffCompression::Lzw},
                 {"deflate", TiffCompression::Deflate},
                 {"JPEG", TiffCompression::Jpeg}};
    for (const Case& c : cases)
        for (bool tiled : {false, true}) {
            const std::string what = std::string(c.what) + (tiled ? ", tiles" : ", strips");
            const std::string tiff = fixtures::EncodedTiff(grid, {c.compression, tiled});
            ASSERT_FALSE(tiff.empty()) << what;
            Image image;
            ASSERT_TRUE(image.LoadFromMemory(tiff.data(), tiff.size())) << what;
            if (c.compression == TiffCompression::Jpeg)
                ExpectQuadrants(image, 24, what);
            else
                EXPECT_TRUE(SameColours(image, reference)) << what;
            // Cut short by a strip's or tile's worth, or with a strip's data
            // left out, the file is refused.
            Image cut;
            EXPECT_FALSE(cut.LoadFromMemory(tiff.data(), tiff.size() / 2)) << what;
        }
}

// The RGBA pixels of a picture as 0xAARRGGBB, top row first.
fixtures::PixelGrid GridOf(const Image& image)
{
    fixtures::PixelGrid grid;
    grid.width = image.Width();
    grid.height = image.Height();
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            grid.argb.push_back((uint32_t{Alpha(image, x, y)} << 24) | Rgb(image, x, y));
    return grid;
}

// A picture of smooth gradients and fine texture, as a scan of a plan holds,
// of sides that fall inside a strip and a tile.
fixtures::PixelGrid ScannedGrid(int32_t width, int32_t height)
{
    fixtures::PixelGrid grid;
    grid.width = width;
    grid.height = height;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            grid.argb.push_back(0xFF000000u | static_cast<uint32_t>(x * 255 / width) << 16 |
                                static_cast<uint32_t>(y * 255 / height) << 8 |
                                static_cast<uint32_t>((x ^ y) & 0x3F));
    return grid;
}

// Genuine TIFFs as scanners write them read as libtiff's own RGBA reading gives
// them, pixel for pixel: JPEG in strips of 8, 16 and 160 rows and in tiles,
// deflate with the horizontal predictor. The JPEG ones are judged from their
// strips' headers alone: the check decodes none of their data, which libtiff
// then decodes once.
TEST(ImageLoad, GenuineTiffsReadAsLibtiffReadsThem)
{
    using fixtures::TiffCompression;
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    const fixtures::PixelGrid grid = ScannedGrid(200, 170);
    const struct Case {
        const char* what;
        fixtures::TiffLayout layout;
    } cases[] = {
        {"JPEG strips of 8 rows", {TiffCompression::Jpeg, false, 8, false}},
        {"JPEG strips of 16 rows", {TiffCompression::Jpeg, false, 16, false}},
        {"JPEG strips of 160 rows", {TiffCompression::Jpeg, false, 160, false}},
        {"JPEG tiles of 16", {TiffCompression::Jpeg, true, 16, false}},
        {"JPEG tiles of 64", {TiffCompression::Jpeg, true, 64, false}},
        {"deflate strips with predictor", {TiffCompression::Deflate, false, 16, true}},
        {"deflate tiles with predictor", {TiffCompression::Deflate, true, 32, true}},
        {"LZW strips with predictor", {TiffCompression::Lzw, false, 160, true}},
    };
    for (const Case& c : cases) {
        const std::string tiff = fixtures::EncodedTiff(grid, c.layout);
        ASSERT_FALSE(tiff.empty()) << c.what;
        const fixtures::PixelGrid libtiff = fixtures::TiffRgbaReading(tiff);
        ASSERT_EQ(libtiff.width, 200) << c.what;
        gRowsTold = {};
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(tiff.data(), tiff.size())) << c.what;
        EXPECT_TRUE(GridOf(image).argb == libtiff.argb) << c.what;
        EXPECT_EQ(gRowsTold.pictures, 0) << c.what;
    }
}

// A TIFF's strips or tiles each have bytes of their own: laid out in any
// order, with gaps or touching, the picture is read; strips or tiles naming
// the same bytes, or some of them, are refused before anything is decoded,
// however sound each would be alone (the JPEG strips' data are never
// decoded). An icon's pictures likewise.
TEST(ImageLoad, PartsOfAPictureThatShareTheirBytesAreRefused)
{
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    using fixtures::TiffRange;
    std::string rows;  // 4 rows of 4 grey pixels, each row its own grey
    for (char g : {'\x10', '\x40', '\x80', '\xC0'}) rows += std::string(4, g);
    const fixtures::TiffShape strips{4, 4, 1, 1, 1, false};
    const std::string huffman =
        fixtures::EncodedJpeg(64, 16, {fixtures::JpegColours::Grey, fixtures::JpegScans::One, false});
    const auto jpegSize = static_cast<uint32_t>(huffman.size());
    const struct Case {
        const char* what;
        fixtures::TiffShape shape;
        std::string data;
        std::vector<TiffRange> ranges;
        std::vector<uint8_t> firstColumn;  // empty: refused
    } cases[] = {
        {"in order", strips, rows, {{0, 4}, {4, 4}, {8, 4}, {12, 4}}, {0x10, 0x40, 0x80, 0xC0}},
        {"in reverse order", strips, rows, {{12, 4}, {8, 4}, {4, 4}, {0, 4}}, {0xC0, 0x80, 0x40, 0x10}},
        {"with gaps", strips, rows + rows, {{0, 4}, {8, 4}, {20, 4}, {28, 4}}, {0x10, 0x80, 0x40, 0xC0}},
        {"all the same", strips, rows, {{4, 4}, {4, 4}, {4, 4}, {4, 4}}, {}},
        {"two the same", strips, rows, {{0, 4}, {4, 4}, {8, 4}, {0, 4}}, {}},
        {"overlapping by a byte", strips, rows, {{0, 4}, {3, 4}, {8, 4}, {12, 4}}, {}},
        {"tiles overlapping by half",
         {32, 32, 1, 1, 16, true},
         std::string(1024, '\x55'),
         {{0, 256}, {128, 256}, {384, 256}, {640, 256}},
         {}},
        {"tiles all the same",
         {32, 32, 1, 1, 16, true},
         std::string(256, '\x55'),
         {{0, 256}, {0, 256}, {0, 256}, {0, 256}},
         {}},
        {"JPEG strips all the same",
         {64, 64, 1, 7, 16, false},
         huffman,
         std::vector<TiffRange>(4, {0, jpegSize}),
         {}},
        {"JPEG strips apart",
         {64, 64, 1, 7, 16, false},
         huffman + huffman + huffman + huffman,
         {{0, jpegSize}, {jpegSize, jpegSize}, {2 * jpegSize, jpegSize}, {3 * jpegSize, jpegSize}},
         {0x4C, 0x4C, 0x4C, 0x4C}},
    };
    for (const Case& c : cases) {
        const std::string tiff = fixtures::TiffOfSegments(c.shape, c.data, c.ranges);
        gRowsTold = {};
        Image image;
        const bool read = image.LoadFromMemory(tiff.data(), tiff.size());
        EXPECT_EQ(gRowsTold.pictures, 0) << c.what;
        ASSERT_EQ(read, !c.firstColumn.empty()) << c.what;
        if (!read) continue;
        const fixtures::PixelGrid libtiff = fixtures::TiffRgbaReading(tiff);
        EXPECT_TRUE(GridOf(image).argb == libtiff.argb) << c.what;
        const int32_t step = image.Height() / static_cast<int32_t>(c.firstColumn.size());
        for (size_t i = 0; i < c.firstColumn.size(); ++i)
            EXPECT_TRUE(Near(Rgb(image, 0, static_cast<int32_t>(i) * step), c.firstColumn[i] * 0x010101u, 24))
                << c.what << ", strip " << i;
    }
    // An icon of two pictures, apart or naming the same bytes.
    const std::string ico = fixtures::MakePicture(PictureKind::Ico, fixtures::Quadrants(8));
    ASSERT_EQ(ico[4], 1);
    const std::string entry = ico.substr(6, 16), picture = ico.substr(22);
    const auto twoPictures = [&](bool apart) {
        std::string out = std::string("\0\0\1\0\2\0", 6) + entry + entry + picture + (apart ? picture : "");
        const auto offsetAt = [&out](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        offsetAt(6 + 12, 38);
        offsetAt(22 + 12, static_cast<uint32_t>(apart ? 38 + picture.size() : 38));
        return out;
    };
    for (bool apart : {true, false}) {
        const std::string bytes = twoPictures(apart);
        Image image;
        EXPECT_EQ(image.LoadFromMemory(bytes.data(), bytes.size()), apart) << "icon, apart " << apart;
    }
}

// A TIFF's JPEG strip is of its strip's size, or runs on to the strips' rows
// when it is the last (as some writers leave it), as libtiff decodes no other:
// one that is not is refused from its header, and so is a Huffman-coded strip
// whose data are too few to code every block of it. Strips whose data only a
// decoding can judge (arithmetic-coded, missing their end marker) are decoded
// once each, at an eighth of their size: together the picture's rows of
// blocks, once.
TEST(ImageLoad, TiffJpegStripsAreJudgedWithinTheirOwnSize)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    const auto jpeg = [](int32_t width, int32_t height, bool arithmetic) {
        return fixtures::EncodedJpeg(width, height, {JpegColours::Grey, JpegScans::One, arithmetic});
    };
    // A grey TIFF of width x height pixels in strips of 16 rows, each the JPEG
    // given for it.
    const auto tiffOfWidth = [](int32_t width, int32_t height, const std::vector<std::string>& strips) {
        std::string data;
        std::vector<fixtures::TiffRange> ranges;
        for (const std::string& s : strips) {
            ranges.push_back({static_cast<uint32_t>(data.size()), static_cast<uint32_t>(s.size())});
            data += s;
        }
        return fixtures::TiffOfSegments({width, height, 1, 7, 16, false}, data, ranges);
    };
    const auto tiffOf = [&tiffOfWidth](int32_t height, const std::vector<std::string>& strips) {
        return tiffOfWidth(64, height, strips);
    };
    const std::string strip = jpeg(64, 16, false), arithmetic = jpeg(64, 16, true);
    const std::string withoutEnd = strip.substr(0, strip.size() - 2);
    const struct Case {
        const char* what;
        std::string tiff;
        bool read;
        int decoded;  // strips decoded by the check
    } cases[] = {
        {"strips of their size", tiffOf(32, {strip, strip}), true, 0},
        {"a last strip of 8 rows", tiffOf(24, {strip, jpeg(64, 8, false)}), true, 0},
        {"a last strip running on to 16 rows", tiffOf(24, {strip, strip}), true, 0},
        {"a strip wider than the picture", tiffOf(32, {strip, jpeg(72, 16, false)}), false, 0},
        {"a strip narrower than the picture", tiffOf(32, {strip, jpeg(56, 16, false)}), false, 0},
        {"a strip of more rows", tiffOf(32, {jpeg(64, 24, false), strip}), false, 0},
        {"a last strip of more rows than a strip", tiffOf(24, {strip, jpeg(64, 24, false)}), false, 0},
        {"one strip of the strips' 64 rows in a picture of 50",
         fixtures::TiffOfSegments({64, 50, 1, 7, 64, false}, jpeg(64, 64, false),
                                  {{0, static_cast<uint32_t>(jpeg(64, 64, false).size())}}),
         true, 0},
        {"one strip of 72 rows in a picture of 50 in strips of 80",
         fixtures::TiffOfSegments({64, 50, 1, 7, 80, false}, jpeg(64, 72, false),
                                  {{0, static_cast<uint32_t>(jpeg(64, 72, false).size())}}),
         false, 0},
        {"a strip declaring 8192 rows", tiffOf(32, {fixtures::WithDeclaredSize(strip, 64, 8192), strip}),
         false, 0},
        {"Huffman data too few for the strip",
         tiffOfWidth(4096, 16, {fixtures::WithDeclaredSize(jpeg(8, 8, false), 4096, 16)}), false, 0},
        {"a strip missing its end marker", tiffOf(32, {strip, withoutEnd}), true, 1},
        {"arithmetic-coded strips", tiffOf(64, {arithmetic, arithmetic, arithmetic, arithmetic}), true, 4},
        {"an arithmetic-coded strip declaring 8192 rows",
         tiffOf(32, {fixtures::WithDeclaredSize(arithmetic, 64, 8192), arithmetic}), false, 0},
    };
    for (const Case& c : cases) {
        gRowsTold = {};
        Image image;
        EXPECT_EQ(image.LoadFromMemory(c.tiff.data(), c.tiff.size()), c.read) << c.what;
        EXPECT_EQ(gRowsTold.pictures, c.decoded) << c.what;
        // Each strip decoded goes through its own rows of blocks, whole.
        EXPECT_EQ(gRowsTold.decoded, gRowsTold.declared) << c.what;
        EXPECT_EQ(gRowsTold.declared, 2u * static_cast<unsigned>(c.decoded)) << c.what;
        if (c.read) {
            EXPECT_TRUE(GridOf(image).argb == fixtures::TiffRgbaReading(c.tiff).argb) << c.what;
        }
    }
}

// Whether the picture holds the pixels of the grid (0xAARRGGBB), pixel for
// pixel, compared in place (for pages of many millions of pixels).
::testing::AssertionResult HoldsGrid(const Image& image, const fixtures::PixelGrid& grid)
{
    if (image.Width() != grid.width || image.Height() != grid.height)
        return ::testing::AssertionFailure() << "sizes differ";
    const auto channels = static_cast<size_t>(image.Channels());
    std::vector<uint8_t> row(static_cast<size_t>(grid.width) * channels);
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            const uint32_t c = grid.At(x, y);
            uint8_t* p = row.data() + static_cast<size_t>(x) * channels;
            p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8),
            p[2] = static_cast<uint8_t>(c);
            if (channels == 4) p[3] = static_cast<uint8_t>(c >> 24);
            if (channels == 3 && c >> 24 != 0xFF) return ::testing::AssertionFailure() << "alpha lost";
        }
        if (std::memcmp(row.data(), image.Pixels() + static_cast<size_t>(y) * image.RowStride(),
                        row.size()) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Old-style JPEG TIFFs, their JPEG named as a whole stream and as the strip
// alike, its header named and its data the strip, or its tables named one by
// one, read as libtiff's own RGBA reading gives them, pixel for pixel, grey
// and in colour; the check decodes none of their data. Their data, each byte
// counted once, must code two bits for each block of the picture: the
// densest Huffman coding (two bits a block exactly) is read, and refused once
// the picture declares a row of blocks more than its data code, as is a sound
// JPEG in a TIFF declaring 8192 x 8192 pixels.
TEST(ImageLoad, OldStyleJpegTiffsAreReadWhenTheirDataCodeEveryBlock)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    using fixtures::OldStyleJpegLayout;
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    const std::string grey = fixtures::EncodedJpeg(200, 170, {JpegColours::Grey, JpegScans::One, false});
    const std::string halved = fixtures::EncodedJpeg(200, 170, {JpegColours::Halved, JpegScans::One, false});
    const std::string full = fixtures::EncodedJpeg(200, 170, {JpegColours::Full, JpegScans::One, false});
    const std::string densest = fixtures::JpegOfTwoBitsABlock(320, 96);
    const struct Case {
        const char* what;
        std::string tiff;
        bool read;
    } cases[] = {
        {"grey, whole stream", fixtures::OldStyleJpegTiff(grey, 200, 170, 1, OldStyleJpegLayout::WholeStream),
         true},
        {"colour halved, whole stream",
         fixtures::OldStyleJpegTiff(halved, 200, 170, 3, OldStyleJpegLayout::WholeStream), true},
        {"colour halved, header then strip",
         fixtures::OldStyleJpegTiff(halved, 200, 170, 3, OldStyleJpegLayout::HeaderThenStrip), true},
        {"colour halved, tables in tags",
         fixtures::OldStyleJpegTiff(halved, 200, 170, 3, OldStyleJpegLayout::TablesInTags), true},
        {"colour at full resolution, tables in tags",
         fixtures::OldStyleJpegTiff(full, 200, 170, 3, OldStyleJpegLayout::TablesInTags), true},
        {"grey, header then strip",
         fixtures::OldStyleJpegTiff(grey, 200, 170, 1, OldStyleJpegLayout::HeaderThenStrip), true},
        {"two bits a block",
         fixtures::OldStyleJpegTiff(densest, 320, 96, 1, OldStyleJpegLayout::TablesInTags), true},
        {"two bits a block, the picture a row of blocks taller",
         fixtures::OldStyleJpegTiff(fixtures::WithDeclaredSize(densest, 320, 104), 320, 104, 1,
                                    OldStyleJpegLayout::TablesInTags),
         false},
        {"a sound JPEG declaring 8192 x 8192",
         fixtures::OldStyleJpegTiff(fixtures::WithDeclaredSize(halved, 8192, 8192), 8192, 8192, 3,
                                    OldStyleJpegLayout::WholeStream),
         false},
    };
    for (const Case& c : cases) {
        gRowsTold = {};
        Image image;
        const fixtures::ResidentPeak peak;
        ASSERT_EQ(image.LoadFromMemory(c.tiff.data(), c.tiff.size()), c.read) << c.what;
        EXPECT_EQ(gRowsTold.pictures, 0) << c.what;
        if (!c.read) {
            EXPECT_TRUE(image.IsEmpty()) << c.what;
            EXPECT_LT(peak.GrowthKb(), HeldKb(0)) << c.what;
            continue;
        }
        const fixtures::PixelGrid libtiff = fixtures::TiffRgbaReading(c.tiff);
        ASSERT_GT(libtiff.width, 0) << c.what;
        EXPECT_TRUE(HoldsGrid(image, libtiff)) << c.what;
    }
}

// Planes of an old-style JPEG TIFF told by the reading that takes them one
// after another, and spoilt when asked: a sample of the first plane's last row,
// where the reading's comparison with libtiff's own must find it.
struct PlanesTold {
    int times = 0;
    bool spoil = false;
};
PlanesTold gPlanesTold;

void TellPlanes(uint8_t* samples, size_t size)
{
    ++gPlanesTold.times;
    if (gPlanesTold.spoil && size > 0) samples[size / 3 - 1] ^= 0x40;
}

// An old-style JPEG TIFF in colour whose three planes are stored apart in
// strips, each strip a restart interval of its plane's scan, is read as
// libtiff's own reading gives it, pixel for pixel, in 3 strips a plane or 32
// (whose reading libtiff's way decodes 16.5 times the picture), and so is a
// file of a few kilobytes of 64 strips a plane, each cut to the two bits a
// block its data must hold: each plane is read once, strip after strip. When
// the planes so read do not give libtiff's own reading (spoilt in a sample of
// the last row), libtiff's reading is used, and gives the same picture, within
// kJpegMostPasses passes over the picture: the files of 32 and 64 strips a
// plane are then refused.
TEST(ImageLoad, OldStyleJpegTiffsWithPlanesApartAreReadEachStripOnce)
{
    const fixtures::ScopedSeam<SetTiffPlanesSeam> seam(TellPlanes);
    const struct Case {
        const char* what;
        std::string tiff;
        bool withinLibtiffBudget;
    } cases[] = {
        {"3 strips a plane", fixtures::OldStyleJpegPlanesTiff(200, 168, 56), true},
        {"32 strips a plane", fixtures::OldStyleJpegPlanesTiff(320, 256, 8), false},
        {"64 strips a plane cut to two bits a block", fixtures::OldStyleJpegPlanesTiff(1024, 512, 8, 33),
         false},
    };
    for (const Case& c : cases) {
        const fixtures::PixelGrid libtiff = fixtures::TiffRgbaReading(c.tiff);
        ASSERT_GT(libtiff.width, 0) << c.what;
        for (const bool spoil : {false, true}) {
            gPlanesTold = {0, spoil};
            Image image;
            const bool read = image.LoadFromMemory(c.tiff.data(), c.tiff.size());
            EXPECT_EQ(gPlanesTold.times, 1) << c.what;
            if (spoil && !c.withinLibtiffBudget) {
                EXPECT_FALSE(read) << c.what;
                EXPECT_TRUE(image.IsEmpty()) << c.what;
                continue;
            }
            ASSERT_TRUE(read) << c.what << (spoil ? ", spoilt" : "");
            EXPECT_TRUE(HoldsGrid(image, libtiff)) << c.what << (spoil ? ", spoilt" : "");
        }
    }
    EXPECT_LT(fixtures::OldStyleJpegPlanesTiff(1024, 512, 8, 33).size(), 8192u);
}

// A JBIG page as libtiff's coder writes it, near-blank, of 8192 x 8192 pixels
// in a few hundred bytes, is read as libtiff's own reading gives it, pixel for
// pixel: what JBIG holds is bounded by the stripes its header declares, each
// ended in the data, not by a ratio.
TEST(ImageLoad, ANearBlankJbigPageIsReadAsLibtiffReadsIt)
{
    const std::string page = fixtures::JbigPageTiff(8192, 8192);
    ASSERT_FALSE(page.empty());
    EXPECT_LT(page.size(), 400u);
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(page.data(), page.size()));
    EXPECT_EQ(Rgb(image, 8191, 8191), 0x000000u);
    EXPECT_EQ(Rgb(image, 8190, 8191), 0xFFFFFFu);
    EXPECT_TRUE(HoldsGrid(image, fixtures::TiffRgbaReading(page)));
}

// A JBIG strip whose header declares what the strip holds, one plane of the
// picture's size in stripes that its data end, is read as libtiff reads it,
// its size told by a new-length marker too, and in either fill order; any
// other, which would have the decoder allocate or decode for another
// picture, or end before its last stripe, is refused before it is decoded.
TEST(ImageLoad, JbigStripsAreReadWhenTheirHeaderDeclaresThePicture)
{
    constexpr int32_t kWidth = 1000, kHeight = 700;
    const std::string page = fixtures::JbigPageTiff(kWidth, kHeight);
    const std::string stored = fixtures::TiffFirstStrip(page);
    ASSERT_GT(stored.size(), 40u);
    // The data as JBIG reads them, and the header's fields by their offset.
    const std::string data = fixtures::ReversedBits(stored);
    const auto withField = [](std::string bytes, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    const auto withOptions = [](std::string bytes, uint8_t set) {
        bytes[19] = static_cast<char>(static_cast<uint8_t>(bytes[19]) | set);
        return bytes;
    };
    // A new-length marker telling rows, after the data's last stripe, or first.
    const auto withNewLength = [&withField](const std::string& bytes, uint32_t rows, bool first = false) {
        const std::string marker = withField(std::string("\xFF\x05\0\0\0\0", 6), 2, rows);
        return first ? bytes.substr(0, 20) + marker + bytes.substr(20) : bytes + marker;
    };
    constexpr uint8_t kVariableLength = 0x20;
    const auto wrapped = [](const std::string& jbig) {
        return fixtures::TiffAroundJbig(fixtures::ReversedBits(jbig), kWidth, kHeight);
    };
    const fixtures::TiffShape lsbFirst{kWidth, kHeight, 1, 34661, kHeight, false, 1, true};
    const struct Case {
        const char* what;
        std::string tiff;
        bool read;
    } cases[] = {
        {"as libtiff writes it", page, true},
        {"wrapped again", wrapped(data), true},
        {"in the other fill order",
         fixtures::TiffOfSegments(lsbFirst, data, {{0, static_cast<uint32_t>(data.size())}},
                                  {{266, 3, {2}, false}}),
         true},
        {"of a height told by a new-length marker",
         wrapped(withNewLength(withOptions(withField(data, 8, 0xFFFFFFFFu), kVariableLength), kHeight)),
         true},
        {"declaring 8 columns more", wrapped(withField(data, 4, kWidth + 8)), false},
        {"declaring twice the rows", wrapped(withField(data, 8, 2 * kHeight)), false},
        {"declaring two planes", wrapped(data.substr(0, 2) + '\2' + data.substr(3)), false},
        {"a height told only by a new-length marker first, where it is not looked for",
         wrapped(withNewLength(withOptions(withField(data, 8, 0xFFFFFFFFu), kVariableLength), kHeight, true)),
         false},
        {"a new-length marker telling more rows",
         wrapped(withNewLength(withOptions(data, kVariableLength), 2 * kHeight)), false},
        {"a new-length marker without the option", wrapped(withNewLength(data, kHeight)), false},
        {"ending a stripe early", wrapped(data.substr(0, data.size() - 2)), false},
        {"declaring stripes of a row", wrapped(withField(data, 12, 1)), false},
    };
    const fixtures::PixelGrid libtiff = fixtures::TiffRgbaReading(page);
    ASSERT_EQ(libtiff.width, kWidth);
    for (const Case& c : cases) {
        Image image;
        const fixtures::ResidentPeak peak;
        ASSERT_EQ(image.LoadFromMemory(c.tiff.data(), c.tiff.size()), c.read) << c.what;
        if (c.read) {
            EXPECT_TRUE(HoldsGrid(image, libtiff)) << c.what;
            EXPECT_TRUE(HoldsGrid(image, fixtures::TiffRgbaReading(c.tiff))) << c.what;
        } else {
            EXPECT_TRUE(image.IsEmpty()) << c.what;
            EXPECT_LT(peak.GrowthKb(), HeldKb(0)) << c.what;
        }
    }
}

// Genuine pictures whose data are as dense as their formats allow are read:
// arithmetic-coded JPEGs in one scan and progressive (whose AC scans of flat
// blocks hold next to nothing) of every colour layout, pixel for pixel as their
// Huffman-coded twins (the two codings hold the same coefficients), at full
// size and reduced, their every row of blocks decoded from their data; a PNG
// of one colour compressed as far as zlib goes; a large run-length BMP.
TEST(ImageLoad, GenuinePicturesAsDenseAsTheirFormatsAllowAreRead)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    for (JpegScans scans : {JpegScans::One, JpegScans::Progressive})
        for (JpegColours colours : {JpegColours::Grey, JpegColours::Full, JpegColours::HalvedAcross,
                                    JpegColours::Halved, JpegColours::Cmyk}) {
            const std::string what = "arithmetic-coded, scans " + std::to_string(static_cast<int>(scans)) +
                                     ", colours " + std::to_string(static_cast<int>(colours));
            const std::string arithmetic = fixtures::EncodedJpeg(640, 480, {colours, scans, true});
            const std::string huffman = fixtures::EncodedJpeg(640, 480, {colours, scans, false});
            for (ImageBound bound : {ImageBound{}, ImageBound{160, 120}}) {
                gRowsTold = {};
                Image a, h;
                ASSERT_TRUE(a.LoadFromMemory(arithmetic.data(), arithmetic.size(), bound)) << what;
                ASSERT_TRUE(h.LoadFromMemory(huffman.data(), huffman.size(), bound)) << what;
                EXPECT_TRUE(SamePixels(a, h)) << what;
                EXPECT_EQ(gRowsTold.pictures, 2) << what;
                EXPECT_EQ(gRowsTold.decoded, gRowsTold.declared) << what;
            }
        }
    // libpng at its strongest compresses a picture of one colour near the
    // deflate's limit of 1,032 bytes for one.
    const fixtures::PixelGrid plain = fixtures::Plain(1024, 1024, 0xFF336699u);
    const std::string png = fixtures::MakePicture(PictureKind::Png, plain);
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(png.data(), png.size()));
    EXPECT_EQ(Rgb(image, 1023, 1023), 0x336699u);
    const std::string bmp = fixtures::PlainBmpRle(1500, 1000);
    ASSERT_TRUE(image.LoadFromMemory(bmp.data(), bmp.size()));
    EXPECT_EQ(image.Width(), 1500);
    EXPECT_EQ(Rgb(image, 1499, 999), 0x336699u);
}

// Pages whose last rows are blank, arithmetic-coded as a scanner's or
// converter's libjpeg writes them, are read as libjpeg's own decoding gives
// them, pixel for pixel, at full size and reduced: blank pages (an A4 page at
// 300 dpi in a couple of hundred bytes, its data ending within its first row)
// and pages white below a photograph (their data ending just after it), in one
// scan and progressive, grey and in colour, of odd sizes. Their coder left out
// the zero bytes that end their data, which a decoder reads as the blank blocks
// they coded. Their Huffman-coded twins read the same.
TEST(ImageLoad, ArithmeticCodedPagesBlankBelowAreReadAsLibjpegReadsThem)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    constexpr int32_t kA4Width = 2480, kA4Height = 3508;       // at 300 dpi
    constexpr int32_t kSmallWidth = 827, kSmallHeight = 1169;  // at 100 dpi
    const struct Case {
        const char* what;
        int32_t width, height, photoRows;
        JpegColours colours;
        JpegScans scans;
        size_t mostBytes;
    } cases[] = {
        {"blank A4 page, grey", kA4Width, kA4Height, 0, JpegColours::Grey, JpegScans::One, 200},
        {"blank A4 page, colour", kA4Width, kA4Height, 0, JpegColours::Halved, JpegScans::One, 300},
        {"A4 page white below a photograph", kA4Width, kA4Height, kA4Height / 4, JpegColours::Halved,
         JpegScans::One, 1u << 20},
        {"blank page, grey, progressive", kSmallWidth, kSmallHeight, 0, JpegColours::Grey,
         JpegScans::Progressive, 1u << 20},
        {"blank page, colour, progressive", kSmallWidth, kSmallHeight, 0, JpegColours::Halved,
         JpegScans::Progressive, 1u << 20},
        {"page white below a photograph, grey", kSmallWidth, kSmallHeight, 300, JpegColours::Grey,
         JpegScans::One, 1u << 20},
        {"page white below a photograph, grey, progressive", kSmallWidth, kSmallHeight, 300,
         JpegColours::Grey, JpegScans::Progressive, 1u << 20},
        {"page white below a photograph, colour, progressive", kSmallWidth, kSmallHeight, 300,
         JpegColours::Halved, JpegScans::Progressive, 1u << 20},
        {"odd size, colour at full resolution", 333, 517, 101, JpegColours::Full, JpegScans::One, 1u << 20},
        {"odd size, colour halved across, progressive", 1001, 77, 9, JpegColours::HalvedAcross,
         JpegScans::Progressive, 1u << 20},
        {"odd size, colour halved, a row of photograph", 517, 333, 1, JpegColours::Halved, JpegScans::One,
         1u << 20},
    };
    for (const Case& c : cases) {
        const std::string page =
            fixtures::JpegPage(c.width, c.height, c.photoRows, {c.colours, c.scans, true});
        EXPECT_LT(page.size(), c.mostBytes) << c.what;
        const fixtures::PixelGrid libjpeg = fixtures::LibjpegReading(page);
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(page.data(), page.size())) << c.what;
        EXPECT_TRUE(HoldsGrid(image, libjpeg)) << c.what;
        EXPECT_EQ(Rgb(image, c.width - 1, c.height - 1), 0xFFFFFFu) << c.what;
        // Reduced while decoded, as a plan's box draws it.
        Image reduced;
        ASSERT_TRUE(reduced.LoadFromMemory(page.data(), page.size(), ImageBound{c.width / 4, c.height / 4}))
            << c.what;
        EXPECT_EQ(Rgb(reduced, reduced.Width() - 1, reduced.Height() - 1), 0xFFFFFFu) << c.what;
        const std::string huffman =
            fixtures::JpegPage(c.width, c.height, c.photoRows, {c.colours, c.scans, false});
        Image twin;
        ASSERT_TRUE(twin.LoadFromMemory(huffman.data(), huffman.size())) << c.what;
        EXPECT_TRUE(HoldsGrid(twin, fixtures::LibjpegReading(huffman))) << c.what;
    }
}

// Arithmetic-coded data read past their end give what the decoder's contexts
// favour there: a page's blank blocks, or, in a small file declaring a far
// larger picture, blocks its data never held. Such a file is refused at the
// first row past its data that is not blank, or as soon as the zeros decode to
// a code no coder writes, having decoded a few rows of blocks of the picture's
// and held little memory; so is a page whose data end without their end
// marker, which nothing tells whole. The same pictures at the size their data
// were made for are read.
TEST(ImageLoad, ArithmeticCodedDataMadeUpPastTheirEndAreRefused)
{
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    const fixtures::ScopedSeam<SetJpegRowsSeam> seam(TellRows);
    const std::string page = fixtures::JpegPage(640, 800, 200, {JpegColours::Halved, JpegScans::One, true});
    const struct Case {
        const char* what;
        std::string bytes;
        bool oneScan;
    } cases[] = {
        // Their zeros decode to a code no coder writes: libjpeg would decode
        // the rest as blank blocks.
        {"noise, 4096 x 4096 declared",
         fixtures::JpegOfNoise(48, 48, {JpegColours::Full, JpegScans::One, true}), true},
        {"noise, colour halved, 4096 x 4096 declared",
         fixtures::JpegOfNoise(32, 32, {JpegColours::Halved, JpegScans::One, true}), true},
        {"noise, grey, 4096 x 4096 declared",
         fixtures::JpegOfNoise(48, 48, {JpegColours::Grey, JpegScans::One, true}), true},
        {"noise, grey, progressive, 4096 x 4096 declared",
         fixtures::JpegOfNoise(128, 128, {JpegColours::Grey, JpegScans::Progressive, true}), false},
        // Their zeros decode to blocks that are not blank.
        {"quadrants in CMYK, 4096 x 4096 declared",
         fixtures::EncodedJpeg(64, 64, {JpegColours::Cmyk, JpegScans::One, true}), true},
        {"noise, progressive, 4096 x 4096 declared",
         fixtures::JpegOfNoise(64, 64, {JpegColours::Full, JpegScans::Progressive, true}), false},
    };
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(c.bytes.data(), c.bytes.size())) << c.what;
        const std::string crafted = fixtures::WithDeclaredSize(c.bytes, 4096, 4096);
        gRowsTold = {};
        const fixtures::ResidentPeak peak;
        EXPECT_FALSE(image.LoadFromMemory(crafted.data(), crafted.size())) << c.what;
        EXPECT_TRUE(image.IsEmpty()) << c.what;
        // A picture in several scans has every scan read, and its coefficients
        // held, before its rows are given: what one of its size costs.
        EXPECT_LT(peak.GrowthKb(), HeldKb(c.oneScan ? 0 : uint64_t{4096} * 4096 * 3 * 2)) << c.what;
        if (c.oneScan) {
            EXPECT_LE(gRowsTold.decoded, 6u) << c.what;
        }
    }
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(page.data(), page.size()));
    EXPECT_FALSE(image.LoadFromMemory(page.data(), page.size() - 2));
    EXPECT_TRUE(image.IsEmpty());
}

// A bound chosen from the picture's size is asked once, with the size the
// header declares, before the pixels are decoded: the picture comes at that
// bound, a refusal reads nothing, and a header that lies is refused whatever
// bound it was given.
TEST(ImageLoad, TheBoundIsChosenFromTheDeclaredSize)
{
    for (PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string good = fixtures::MakePicture(kind, fixtures::Quadrants(8));
        const std::string what = fixtures::PictureKindName(kind);
        std::vector<std::pair<int32_t, int32_t>> asked;
        const ImageBoundFor quarter = [&](int32_t width, int32_t height) {
            asked.emplace_back(width, height);
            return std::optional<ImageBound>(ImageBound{width / 4, height / 4});
        };
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(good.data(), good.size(), quarter)) << what;
        EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{16, 16}})) << what;
        EXPECT_EQ(image.Width(), 4) << what;
        EXPECT_EQ(image.Height(), 4) << what;
        ExpectQuadrants(image, Tolerance(kind), what);

        asked.clear();
        const ImageBoundFor refuse = [&](int32_t width, int32_t height) {
            asked.emplace_back(width, height);
            return std::optional<ImageBound>();
        };
        EXPECT_FALSE(image.LoadFromMemory(good.data(), good.size(), refuse)) << what;
        EXPECT_TRUE(image.IsEmpty()) << what;
        EXPECT_EQ(asked.size(), 1u) << what;

        for (const std::string& bytes :
             {fixtures::WithDoubledWidth(kind, good), good.substr(0, good.size() / 2)}) {
            if (bytes.empty()) continue;  // no lying header made for this format
            asked.clear();
            EXPECT_FALSE(image.LoadFromMemory(bytes.data(), bytes.size(), quarter)) << what;
            EXPECT_TRUE(image.IsEmpty()) << what;
            EXPECT_LE(asked.size(), 1u) << what;
        }
    }
    // The GIF of a few bytes declaring 11,528 x 4,730 pixels is asked for at its
    // declared size and decoded at the bound chosen.
    std::string gif = fixtures::MakePicture(PictureKind::Gif, fixtures::Quadrants(2));
    const uint8_t screen[] = {0x08, 0x2D, 0x7A, 0x12};
    gif.replace(6, 4, reinterpret_cast<const char*>(screen), 4);
    std::pair<int32_t, int32_t> declared;
    Image huge;
    ASSERT_TRUE(huge.LoadFromMemory(gif.data(), gif.size(), [&](int32_t width, int32_t height) {
        declared = {width, height};
        return std::optional<ImageBound>(ImageBound{128, 52});
    }));
    EXPECT_EQ(declared, std::make_pair(11528, 4730));
    EXPECT_EQ(huge.Width(), 128);
    EXPECT_EQ(huge.Height(), 52);
}

TEST(ImageLoad, FormatComesFromTheContentNotTheName)
{
    fixtures::ScratchDir dir("image_by_content");
    // A PNG named .jpg, a TGA named .png, in a folder spelt with other capitals
    // and reached with backslashes.
    std::filesystem::create_directories(dir / "Photos");
    fixtures::WriteFile(dir / "Photos" / "a.jpg",
                        fixtures::MakePicture(PictureKind::Png, fixtures::Quadrants(4)));
    fixtures::WriteFile(dir / "Photos" / "b.png",
                        fixtures::MakePicture(PictureKind::Tga, fixtures::Quadrants(4)));
    Image image;
    EXPECT_TRUE(image.Load(dir.Path().string() + "\\PHOTOS\\a.jpg"));
    ExpectQuadrants(image, 0, "png as .jpg");
    EXPECT_TRUE(image.Load((dir / "Photos" / "b.png").string()));
    ExpectQuadrants(image, 0, "tga as .png");
}

TEST(ImageLoad, AlphaIsKept)
{
    fixtures::PixelGrid grid = fixtures::Plain(4, 4, 0x80FF0000u);
    grid.argb[0] = 0x00000000u;
    for (PictureKind kind : {PictureKind::Png, PictureKind::Tiff, PictureKind::Tga, PictureKind::TgaRle}) {
        const std::string bytes = fixtures::MakePicture(kind, grid);
        Image image;
        ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size())) << fixtures::PictureKindName(kind);
        EXPECT_TRUE(image.HasAlpha());
        EXPECT_EQ(Alpha(image, 0, 0), 0);
        EXPECT_EQ(Alpha(image, 1, 0), 0x80);
        EXPECT_EQ(Rgb(image, 1, 0), 0xFF0000u);
    }
}

TEST(ImageLoad, BrokenBytesLeaveThePictureEmpty)
{
    const fixtures::PixelGrid grid = fixtures::Quadrants(8);
    for (PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string good = fixtures::MakePicture(kind, grid);
        const std::string what = fixtures::PictureKindName(kind);
        struct Case {
            const char* name;
            std::string bytes;
        } cases[] = {
            {"truncated to half", good.substr(0, good.size() / 2)},
            {"header only", good.substr(0, 24)},
            {"doubled width", fixtures::WithDoubledWidth(kind, good)},
        };
        for (const Case& c : cases) {
            if (c.bytes.empty()) continue;
            Image image;
            // A picture that held something before is emptied by the failure.
            ASSERT_TRUE(image.LoadFromMemory(good.data(), good.size()));
            EXPECT_FALSE(image.LoadFromMemory(c.bytes.data(), c.bytes.size())) << what << ": " << c.name;
            EXPECT_TRUE(image.IsEmpty()) << what << ": " << c.name;
            EXPECT_EQ(image.Width(), 0);
            EXPECT_EQ(image.Pixels(), nullptr);
        }
    }
    const std::string junk[] = {"", "x", "GIF89a", std::string(64, '\0'),
                                "\x89PNG\r\n\x1a\n not a png at all"};
    for (const std::string& bytes : junk) {
        Image image;
        EXPECT_FALSE(image.LoadFromMemory(bytes.data(), bytes.size())) << bytes;
    }
}

// Headers whose offsets or palettes would have the decoder buffer or allocate
// far more than the file holds.
TEST(ImageLoad, LayoutsBeyondTheFileAreRefused)
{
    const auto patch32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string bmp = fixtures::MakePicture(PictureKind::Bmp, fixtures::Quadrants(2));
    const std::string ico = fixtures::MakePicture(PictureKind::Ico, fixtures::Quadrants(2));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bmp pixels beyond the file", patch32(bmp, 10, 0xFFFF0036u)},
        {"bmp palette of 4 billion colours", patch32(bmp, 46, 0xF5FFFFFFu)},
        {"bmp of 3 bits a pixel", patch32(bmp, 28, 3)},
        {"icon beyond the file", patch32(ico, 18, 0x7FFFFFF0u)},
        {"icon palette of 4 billion colours", patch32(ico, 22 + 32, 0xDCDCDCDCu)},
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_FALSE(image.LoadFromMemory(c.bytes.data(), c.bytes.size())) << c.name;
    }
}

TEST(ImageLoad, SidesOfZeroOrBeyondTheLimitAreRefused)
{
    struct Case {
        PictureKind kind;
        int32_t width, height;
        bool loads;
    } cases[] = {
        {PictureKind::Png, kImageMaxSide, 1, true},         {PictureKind::Png, kImageMaxSide + 1, 1, false},
        {PictureKind::Png, 1, kImageMaxSide + 1, false},    {PictureKind::Bmp, kImageMaxSide + 1, 1, false},
        {PictureKind::Jpeg, kImageMaxSide + 1, 8, false},   {PictureKind::Tiff, 1, kImageMaxSide + 1, false},
        {PictureKind::Gif, kImageMaxSide + 1, 1, false},    {PictureKind::Tga, kImageMaxSide + 1, 1, false},
        {PictureKind::TgaRle, 1, kImageMaxSide + 1, false},
    };
    for (const Case& c : cases) {
        const std::string bytes =
            fixtures::MakePicture(c.kind, fixtures::Plain(c.width, c.height, 0xFF00FF00u));
        ASSERT_FALSE(bytes.empty());
        Image image;
        EXPECT_EQ(image.LoadFromMemory(bytes.data(), bytes.size()), c.loads)
            << fixtures::PictureKindName(c.kind) << " " << c.width << "x" << c.height;
    }
    // Within the sides, beyond the pixels in all.
    const std::string many = fixtures::PlainTgaRle(8192, 8193, 0xFF00FF00u);
    Image budget;
    EXPECT_FALSE(budget.LoadFromMemory(many.data(), many.size()));
    const std::string fewer = fixtures::PlainTgaRle(300, 200, 0xFF00FF00u);
    ASSERT_TRUE(budget.LoadFromMemory(fewer.data(), fewer.size()));
    EXPECT_EQ(Rgb(budget, 299, 199), 0x00FF00u);
    // Sides of 0 written into otherwise good headers.
    std::string tga = fixtures::MakePicture(PictureKind::Tga, fixtures::Quadrants(2));
    tga[12] = tga[13] = 0;
    std::string bmp = fixtures::MakePicture(PictureKind::Bmp, fixtures::Quadrants(2));
    bmp[22] = bmp[23] = bmp[24] = bmp[25] = 0;
    for (const std::string& bytes : {tga, bmp}) {
        Image image;
        EXPECT_FALSE(image.LoadFromMemory(bytes.data(), bytes.size()));
    }
}

TEST(ImageLoad, FilesThatAreNotPicturesAreNotRead)
{
    fixtures::ScratchDir dir("image_not_files");
    const std::string fifo = (dir / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fixtures::WriteFile(dir / "empty.png", "");
    for (const std::string& path : {fifo, (dir / "empty.png").string(), dir.Path().string(),
                                    (dir / "missing.png").string(), std::string()}) {
        Image image;
        EXPECT_FALSE(image.Load(path)) << path;  // and never waits on the fifo
    }
}

TEST(ImageCopy, IsDeepAndKeepsAlpha)
{
    fixtures::PixelGrid grid = fixtures::Quadrants(2);
    grid.argb[0] = 0x40123456u;
    const std::string bytes = fixtures::MakePicture(PictureKind::Png, grid);
    Image original;
    ASSERT_TRUE(original.LoadFromMemory(bytes.data(), bytes.size()));
    Image copy = original.Copy();
    EXPECT_NE(copy.Pixels(), original.Pixels());
    original.Empty();
    EXPECT_TRUE(original.IsEmpty());
    ASSERT_FALSE(copy.IsEmpty());
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(Rgb(copy, 0, 0), 0x123456u);
    EXPECT_EQ(Alpha(copy, 0, 0), 0x40);
    EXPECT_TRUE(Image().Copy().IsEmpty());
}

TEST(ImageResample, GivesTheAskedSizeWithTheColours)
{
    const std::string bytes = fixtures::MakePicture(PictureKind::Png, fixtures::Quadrants(50));
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size()));
    Image small = image.Resampled(40, 40);
    EXPECT_EQ(small.Width(), 40);
    EXPECT_EQ(small.Height(), 40);
    ExpectQuadrants(small, 0, "resampled");
    EXPECT_TRUE(image.Resampled(0, 10).IsEmpty());
    EXPECT_TRUE(image.Resampled(10, kImageMaxSide + 1).IsEmpty());
    Image rgb = image.WithoutAlpha();
    EXPECT_EQ(rgb.Channels(), 3);
    ExpectQuadrants(rgb, 0, "without alpha");
}

TEST(ImageSave, EveryWrittenFormatReadsBack)
{
    fixtures::ScratchDir dir("image_save");
    const std::string bytes = fixtures::MakePicture(PictureKind::Png, fixtures::Quadrants(8));
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size()));
    struct Case {
        ImageFormat format;
        const char* name;
        int tol;
    } cases[] = {{ImageFormat::Png, "a.png", 0},
                 {ImageFormat::Jpeg, "a.jpg", 24},
                 {ImageFormat::Bmp, "a.bmp", 0},
                 {ImageFormat::Tiff, "a.tiff", 0},
                 {ImageFormat::Tga, "a.tga", 0}};
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        ASSERT_TRUE(image.Save(path, c.format)) << c.name;
        const std::string written = fixtures::ReadFile(path);
        EXPECT_EQ(DetectImageFormat(written.data(), written.size()), c.format) << c.name;
        Image back;
        ASSERT_TRUE(back.Load(path)) << c.name;
        EXPECT_EQ(back.Width(), 16);
        ExpectQuadrants(back, c.tol, c.name);
    }
    // The TGA is uncompressed, 32 bits with 8 alpha bits, rows from the bottom.
    const std::string tga = fixtures::ReadFile(dir / "a.tga");
    ASSERT_EQ(tga.size(), 18u + 16 * 16 * 4);
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(tga[16], 32);
    EXPECT_EQ(tga[17], 8);
    EXPECT_EQ(static_cast<uint8_t>(tga[18 + 2]), 0x00);  // first pixel: bottom-left, blue
    EXPECT_EQ(static_cast<uint8_t>(tga[18 + 0]), 0xFF);
    // Without alpha it is 24 bits.
    ASSERT_TRUE(image.WithoutAlpha().Save((dir / "b.tga").string(), ImageFormat::Tga));
    EXPECT_EQ(fixtures::ReadFile(dir / "b.tga").size(), 18u + 16 * 16 * 3);
}

TEST(ImageSave, FailuresWriteNothing)
{
    fixtures::ScratchDir dir("image_save_fail");
    const std::string bytes = fixtures::MakePicture(PictureKind::Png, fixtures::Quadrants(2));
    Image image;
    ASSERT_TRUE(image.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_FALSE(image.Save((dir / "no" / "such" / "folder.png").string(), ImageFormat::Png));
    EXPECT_FALSE(image.Save((dir / "a.gif").string(), ImageFormat::Gif));
    EXPECT_FALSE(Image().Save((dir / "b.png").string(), ImageFormat::Png));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ImageFromPixels, TakesRowsWithTheirStride)
{
    const uint8_t rows[] = {1, 2, 3, 4,  5,  6,  0xAA, 0xBB,  // two RGB pixels, then padding
                            7, 8, 9, 10, 11, 12, 0xCC, 0xDD};
    Image image = Image::FromPixels(2, 2, 3, rows, 8);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(Rgb(image, 1, 0), 0x040506u);
    EXPECT_EQ(Rgb(image, 0, 1), 0x070809u);
    EXPECT_TRUE(Image::FromPixels(2, 2, 3, rows, 5).IsEmpty());  // stride shorter than a row
    EXPECT_TRUE(Image::FromPixels(2, 2, 2, rows, 8).IsEmpty());
    EXPECT_TRUE(Image::FromPixels(0, 2, 3, rows, 8).IsEmpty());
}

}  // namespace
}  // namespace plat
