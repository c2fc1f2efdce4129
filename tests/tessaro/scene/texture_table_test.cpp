// Textures: the TGA readers, the id-to-slot mapping, the size rule of image
// textures and the loaders' routes by file name.
#include "tessaro/scene/texture_table.h"

#include <gtest/gtest.h>

#include "fixtures/picture_builder.h"
#include "fixtures/tessaro_files.h"
#include "platform/image/image.h"
#include "support/test_support.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/tga_file.h"
#include "tests/tessaro/scene/recording_gl.h"

namespace {

using tessaro::DecodeTga;

// Each int is truncated to a char, so values from 0x80 to 0xFF can be written as they are.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(Tga, PixelsOfEachDepthAndType)
{
    // Pixels are stored blue first: 24-bit 1,2,3 comes out 3,2,1, and 32-bit keeps its fourth byte
    // last. A 16-bit 0x001F (bytes 1F 00, little-endian) sets only the low five bits, which land
    // in the third output byte. A 16-bit 0x7C00 lands in the first. The identifier case sets the
    // header's first byte to 2, so the two bytes "ID" are skipped before the pixels.
    struct Case {
        const char* what;
        std::string file;
        int32_t channels;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"24 bits", fixtures::TgaHeader(2, 24, 2, 1) + Bytes({1, 2, 3, 4, 5, 6}), 3, {3, 2, 1, 6, 5, 4}},
        {"32 bits", fixtures::TgaHeader(2, 32, 1, 1) + Bytes({1, 2, 3, 4}), 4, {3, 2, 1, 4}},
        // 0x7FFF: every 5-bit channel full, shifted up with low bits 0
        {"16 bits",
         fixtures::TgaHeader(2, 16, 2, 1) + Bytes({0xFF, 0x7F, 0x1F, 0x00}),
         3,
         {0xF8, 0xF8, 0xF8, 0, 0, 0xF8}},
        {"16 bits run-length",
         fixtures::TgaHeader(10, 16, 2, 1) + Bytes({0x81, 0x00, 0x7C}),
         3,
         {0xF8, 0, 0, 0xF8, 0, 0}},
        // a repeat run of 3 and a literal run of 1 crossing the rows of a 2 x 2 picture
        {"run crossing rows",
         fixtures::TgaHeader(10, 24, 2, 2) + Bytes({0x82, 1, 2, 3, 0x00, 7, 8, 9}),
         3,
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 9, 8, 7}},
        {"identifier skipped",
         Bytes({2}) + fixtures::TgaHeader(2, 24, 1, 1).substr(1) + "ID" + Bytes({1, 2, 3}),
         3,
         {3, 2, 1}},
    };
    for (const Case& c : cases) {
        auto picture = DecodeTga(c.file);
        // ASSERT stops the whole test at the first file refused.
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->channels, c.channels) << c.what;
        EXPECT_EQ(picture->pixels, c.pixels) << c.what;
    }
}

TEST(Tga, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"run past the image", fixtures::TgaHeader(10, 24, 2, 1) + Bytes({0x82, 1, 2, 3})},
        {"literal run past the image", fixtures::TgaHeader(10, 24, 1, 1) + Bytes({0x01, 1, 2, 3, 4, 5, 6})},
        {"packets end early", fixtures::TgaHeader(10, 24, 2, 1) + Bytes({0x80, 1, 2, 3})},
        {"pixels end early", fixtures::TgaHeader(2, 24, 2, 2) + Bytes({1, 2, 3})},
        {"8 bits", fixtures::TgaHeader(2, 8, 1, 1) + Bytes({1})},
        {"colour-mapped", fixtures::TgaHeader(1, 24, 1, 1) + Bytes({1, 2, 3})},
        {"zero width", fixtures::TgaHeader(2, 24, 0, 1)},
        {"more pixels than the packets can hold",
         fixtures::TgaHeader(10, 24, 4096, 4096) + Bytes({0xFF, 1, 2, 3})},
        {"beyond the size cap", fixtures::TgaHeader(10, 32, 65535, 65535) + Bytes({0xFF, 1, 2, 3, 4})},
        {"short header", fixtures::TgaHeader(2, 24, 1, 1).substr(0, 10)},
    };
    // Each damaged file must give an empty optional rather than a partial picture.
    for (const Case& c : cases) EXPECT_FALSE(DecodeTga(c.file)) << c.what;
    // The uncompressed reader refuses run-length type 10 and 16-bit depth, even when the data
    // would fit, and takes type 2 at 24 bits.
    EXPECT_FALSE(tessaro::DecodeTgaUncompressed(fixtures::TgaHeader(10, 24, 1, 1) + Bytes({0, 1, 2, 3})));
    EXPECT_TRUE(tessaro::DecodeTgaUncompressed(fixtures::TgaHeader(2, 24, 1, 1) + Bytes({1, 2, 3})));
    EXPECT_FALSE(tessaro::DecodeTgaUncompressed(fixtures::TgaHeader(2, 16, 1, 1) + Bytes({1, 2})));
}

// The cases give the mapping. Ids 1000 to 1999 map to id minus 1000, and 2000 to 2499 map to id
// minus 1500 (2000 to 500, 2499 to 999). Every other id gives -1, including 2500, 999, 0 and
// negatives.
TEST(Textures, IdsToSlots)
{
    struct Case {
        int32_t id, slot;
    } cases[] = {{1000, 0},  {1006, 6}, {1999, 999}, {2000, 500}, {2499, 999},
                 {2500, -1}, {999, -1}, {0, -1},     {-1000, -1}};
    for (const Case& c : cases) EXPECT_EQ(tessaro::TextureSlotForId(c.id), c.slot) << c.id;
}

// For 300 x 200, the longer side becomes 128 and the shorter is scaled by the same ratio: 200 x
// 128 / 300 = 85.3, expected as 85. 200 x 300 mirrors this. 256 x 256, 100 x 100 and 640 x 128 are
// left as they are.
TEST(Textures, SizeRuleOfImageTextures)
{
    struct Case {
        int32_t w, h, w2, h2;
    } cases[] = {{256, 256, 256, 256}, {200, 200, 128, 128}, {100, 100, 100, 100}, {300, 200, 128, 85},
                 {200, 300, 85, 128},  {640, 128, 640, 128}, {1000, 1, 128, 1}};
    for (const Case& c : cases) {
        // TextureSizeFor rewrites its two arguments in place.
        int32_t w = c.w, h = c.h;
        tessaro::TextureSizeFor(w, h);
        EXPECT_EQ(w, c.w2) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.h2) << c.w << "x" << c.h;
    }
}

TEST(Textures, LoaderRoutesByNameAndReloadDeletesTheOldTexture)
{
    fixtures::ScratchDir dir("textures");
    // A type 10 file: the one packet 0x81 repeats a pixel twice, which fills the 2 x 1 picture.
    const std::string rle = fixtures::TgaHeader(10, 24, 2, 1) + Bytes({0x81, 1, 2, 3});
    const std::string plain = fixtures::TgaHeader(2, 24, 1, 1) + Bytes({1, 2, 3});
    fixtures::WriteFile(dir / "rle.tga", rle);
    fixtures::WriteFile(dir / "RLE.TGA", rle);
    fixtures::WriteFile(dir / "PLAIN.TGA", plain);
    fixtures::WriteFile(dir / "picture.png", "not read");
    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    std::string askedKind;
    // The stub decoder claims 300 x 200, lets fit shrink that, and returns a blank picture of the
    // fitted size. It records the kind it was asked for, so the test can check how a file is
    // routed.
    tessaro::SetImageDecoder([&](const std::string&, const std::string& kind, const auto& fit) {
        askedKind = kind;
        int32_t w = 300, h = 200;
        fit(w, h);
        tessaro::Picture p;
        p.channels = 3;
        p.width = w;
        p.height = h;
        p.pixels.assign(size_t(w) * size_t(h) * 3, 0);
        return std::optional<tessaro::Picture>(p);
    });

    int32_t name = 0;
    // RecordingTextures hands out 1 as its first name.
    EXPECT_EQ(tessaro::LoadTexture(name, (dir / "rle.tga").string()), 1);
    EXPECT_EQ(name, 1);
    EXPECT_EQ(tessaro::LoadTexture(name, (dir / "RLE.TGA").string()), 0);  // upper case: uncompressed only
    // A failed load sets the name to -1, and the texture it held (1) is deleted, as the next line
    // checks.
    EXPECT_EQ(name, -1);
    EXPECT_EQ(textures.deleted, (std::vector<uint32_t>{1}));
    EXPECT_EQ(tessaro::LoadTexture(name, (dir / "PLAIN.TGA").string()), 1);
    // The lower-case extension ".png" is handed to the decoder as kind "png", and fit turns 300 x
    // 200 into 128 x 85.
    EXPECT_EQ(tessaro::LoadTexture(name, (dir / "picture.png").string()), 1);
    EXPECT_EQ(askedKind, "png");
    EXPECT_EQ(textures.made.back().width, 128);
    EXPECT_EQ(textures.made.back().height, 85);
    // An extension no loader knows fails the same way as a damaged file.
    EXPECT_EQ(tessaro::LoadTexture(name, (dir / "picture.xyz").string()), 0);
    EXPECT_EQ(name, -1);
    EXPECT_EQ(tessaro::LoadTexture(name, ""), 0);
    // The three deletions fit one per load that began holding a name: 1, then the names held
    // before the png load and before the unknown-extension load. Loads starting from -1 add none.
    EXPECT_EQ(textures.deleted.size(), 3u);

    // The decoder and GL hooks are global, so they are reset for the tests that follow.
    tessaro::SetImageDecoder(nullptr);
    tessaro::SetTextureGl(nullptr);
}

// A path is matched when it equals programFolder + "\data\texture\" + a slot's path. Slot 42
// answers as id 1042, the inverse of the id-to-slot mapping.
TEST(Textures, FindTextureByPath)
{
    tessaro::gSceneEnv.programFolder = "/opt/talv";
    tessaro::gTextureTable.paths[42] = "briques.jpg";
    EXPECT_EQ(tessaro::FindTextureByPath("/opt/talv\\data\\texture\\briques.jpg"), 1042);
    // The comparison is case-sensitive: BRIQUES does not match briques.
    EXPECT_EQ(tessaro::FindTextureByPath("/opt/talv\\data\\texture\\BRIQUES.jpg"), -1);
    // The table is global, so the slot is cleared again for later tests.
    tessaro::gTextureTable.paths[42].clear();
}

TEST(ImageTextures, DecodedAsTheirNameSaysInRgbRowsBottomUp)
{
    fixtures::ScratchDir dir("image_textures");
    // 300 x 200, red on the top half, blue below.
    std::vector<uint8_t> rows(300 * 200 * 3, 0);
    // In the top 100 rows the first byte (red) of each pixel is 255; the rows below have the third
    // byte (blue) at 255.
    for (size_t i = 0; i < 300 * 100; ++i) rows[i * 3] = 255;
    for (size_t i = 300 * 100; i < 300 * 200; ++i) rows[i * 3 + 2] = 255;
    plat::Image image = plat::Image::FromPixels(300, 200, 3, rows.data(), 300 * 3);
    ASSERT_TRUE(image.Save((dir / "wall.png").string(), plat::ImageFormat::Png));
    ASSERT_TRUE(image.Save((dir / "wall.bmp").string(), plat::ImageFormat::Bmp));
    // PNG bytes under a .jpg name: routed by name, they fail as JPEG and give -1 at the end of the
    // test.
    std::filesystem::copy_file(dir / "wall.png", dir / "wrong.jpg");

    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    tessaro::SetImageDecoder(tessaro::DefaultImageDecoder());
    for (const char* name : {"wall.png", "wall.bmp"}) {
        ASSERT_GT(tessaro::LoadImageTexture((dir / name).string()), 0) << name;
        const tessaro::Picture& p = textures.made.back();
        // 300 x 200 passes through the size rule to 128 x 85.
        EXPECT_EQ(p.width, 128);
        EXPECT_EQ(p.height, 85);
        EXPECT_EQ(p.pixels[0], 0) << name;  // first row is the bottom: blue
        EXPECT_EQ(p.pixels[2], 255) << name;
        // Row 84 is the last of 85, and with rows stored bottom up it is the picture's top, so it
        // is red.
        const size_t top = (size_t(84) * 128) * 3;
        EXPECT_EQ(p.pixels[top], 255) << name;
        EXPECT_EQ(p.pixels[top + 2], 0) << name;
    }
    EXPECT_EQ(tessaro::LoadImageTexture((dir / "wrong.jpg").string()), -1);
    tessaro::SetTextureGl(nullptr);
}

// A GIF of a few dozen bytes declaring 11,528 x 4,730 pixels: the size rule is
// asked with the declared size before the picture is decoded, and the picture
// is decoded at the texture's size. A size too large for a texture refuses the
// picture from its header.
TEST(ImageTextures, TheSizeRuleIsAskedBeforeThePictureIsDecoded)
{
    fixtures::ScratchDir dir("texture_size_first");
    std::string gif = fixtures::MakePicture(fixtures::PictureKind::Gif, fixtures::Quadrants(2));
    const uint8_t screen[] = {0x08, 0x2D, 0x7A, 0x12};  // 11528 x 4730, little-endian
    // Bytes 6 to 9 of a GIF hold its logical screen width and height. Overwriting them makes the
    // header claim a huge picture without adding pixel data.
    gif.replace(6, 4, reinterpret_cast<const char*>(screen), 4);
    fixtures::WriteFile(dir / "huge.gif", gif);

    const tessaro::ImageDecoder decode = tessaro::DefaultImageDecoder();
    std::vector<std::pair<int32_t, int32_t>> asked;
    // Records each size the decoder asks about, then applies the real rule.
    const auto fit = [&](int32_t& width, int32_t& height) {
        asked.emplace_back(width, height);
        tessaro::TextureSizeFor(width, height);
    };
    const std::optional<tessaro::Picture> picture = decode((dir / "huge.gif").string(), "gif", fit);
    ASSERT_TRUE(picture);
    // Asked exactly once, and with the size the header declares.
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{11528, 4730}}));
    EXPECT_EQ(picture->width, 128);
    // 4730 x 128 / 11528 = 52.5, expected as 52.
    EXPECT_EQ(picture->height, 52);

    asked.clear();
    const auto tooLarge = [&](int32_t& width, int32_t& height) {
        asked.emplace_back(width, height);
        // A fit that demands 8192 x 8192 must make the decoder refuse the picture, after asking
        // only once.
        width = height = 8192;
    };
    EXPECT_FALSE(decode((dir / "huge.gif").string(), "gif", tooLarge));
    EXPECT_EQ(asked.size(), 1u);

    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    tessaro::SetImageDecoder(decode);
    // Through the installed decoder, LoadImageTexture also loads the huge GIF at the texture's
    // size.
    EXPECT_GT(tessaro::LoadImageTexture((dir / "huge.gif").string()), 0);
    EXPECT_EQ(textures.made.back().width, 128);
    tessaro::SetImageDecoder(nullptr);
    tessaro::SetTextureGl(nullptr);
}

}  // namespace
