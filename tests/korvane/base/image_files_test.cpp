// Picture files placed in plans: path completion, the cache (through a spy
// reader), the missing-picture box and the resource bitmaps.
#include "korvane/base/image_files.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/picture_builder.h"
#include "fixtures/recording_device.h"
#include "korvane/base/bitmap_res.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/hatch_tiles.h"
#include "platform/image/image.h"
#include "support/test_support.h"

namespace korvane {
namespace {

constexpr int kW = 400, kH = 300;

class ImageFilesTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        gModeRecord = ModeRecord{};
        gModeRecord.programMode = kModeInteractive;
        gFolderRecord = FolderRecord{};
        gFolderRecord.dataRoot = "C:\\DATA";
        gFolderRecord.studyFolder = "C:\\DATA\\TALV\\DOSSIERS\\E12";
        plat::GdiResetMappings();
        plat::GdiSelectOutputDC(1, 0);
        White();
        // The spy: every file read is noted; "good" files answer a 2 x 2 picture.
        SetImageFileReader([this](const std::string& path, plat::Image& picture) {
            reads.push_back(path);
            if (path.find("good") == std::string::npos) return false;
            const std::string png =
                fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(2, 2, 0xFF00FF00u));
            return picture.LoadFromMemory(png.data(), png.size());
        });
    }
    void TearDown() override
    {
        SetImageFileReader(nullptr);
        ClearImages();
        FreeImage();
    }
    // Pixel at column x, row y (y down) as 0xRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        device.Flush();
        cairo_surface_flush(device.Window());
        const unsigned char* data = cairo_image_surface_get_data(device.Window());
        uint32_t argb;
        std::memcpy(&argb, data + y * cairo_image_surface_get_stride(device.Window()) + x * 4, 4);
        return argb & 0xFFFFFF;
    }
    // Pixels that are not white in a region.
    int Ink(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y) != 0xFFFFFF;
        return n;
    }
    void White()
    {
        device.Flush();
        cairo_t* cr = cairo_create(device.Window());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    int32_t Draw(const std::string& name, int32_t x = 10, int32_t y = 10, int32_t w = 100, int32_t h = 50)
    {
        int32_t loaded = -1;
        DrawImageFile(name.data(), static_cast<int32_t>(name.size()), x, y, w, h, loaded);
        return loaded;
    }

    fixtures::RecordingDevice device{kW, kH};
    std::vector<std::string> reads;
};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

TEST_F(ImageFilesTest, RelativeNamesGoUnderTheImagesFolder)
{
    struct Case {
        int32_t folderMode;
        const char* name;
        const char* resolved;
    } cases[] = {
        {0, "", ""},
        {0, "a", "a"},
        {0, "D:\\photos\\a.jpg", "D:\\photos\\a.jpg"},
        {0, "D:a.jpg", "D:a.jpg"},
        {0, "\\\\srv\\a.jpg", "\\\\srv\\a.jpg"},
        {0, "\\a.jpg", "\\a.jpg"},
        {0, "ab", "C:\\DATA\\TALV\\IMAGES\\ab"},
        {0, "sub\\a.jpg", "C:\\DATA\\TALV\\IMAGES\\sub\\a.jpg"},
        {1, "a.jpg", "C:\\DATA\\TALV\\DOSSIERS\\E12\\IMAGES\\a.jpg"},
        {2, "a.jpg", "C:\\DATA\\TALV\\IMAGES\\a.jpg"},
    };
    for (const Case& c : cases) {
        gModeRecord.folderMode = c.folderMode;
        std::string name = c.name;
        ResolveImagePath(name);
        EXPECT_EQ(name, c.resolved) << c.name;
    }
}

TEST_F(ImageFilesTest, TheExtensionIsWhatFollowsTheFirstDot)
{
    struct Case {
        const char* name;
        int32_t answer;
        const char* extension;
    } cases[] = {{"photo.JPG", 1, "jpg"},
                 {"photo", 0, ""},
                 {"photo.", 0, ""},
                 {"a.b.PNG", 1, "b.png"},
                 {".bmp", 1, "bmp"},
                 {"C:\\rev1.2\\photo", 1, "2\\photo"},
                 {"C:\\rev.1\\photo.tif", 1, "1\\photo.tif"}};
    for (const Case& c : cases) {
        std::string extension = "old";
        EXPECT_EQ(ImageExtension(c.name, extension), c.answer) << c.name;
        EXPECT_EQ(extension, c.extension) << c.name;
    }
}

TEST_F(ImageFilesTest, EachFileIsReadOncePerPlanAndAFailureSticks)
{
    EXPECT_EQ(Draw("good.png"), 1);
    EXPECT_EQ(Draw("good.png", 200, 100), 1);
    EXPECT_EQ(Draw("bad.png"), 0);
    EXPECT_EQ(Draw("bad.png"), 0);
    EXPECT_EQ(Draw("bad.png"), 0);
    EXPECT_EQ(reads, (std::vector<std::string>{"C:\\DATA\\TALV\\IMAGES\\good.png",
                                               "C:\\DATA\\TALV\\IMAGES\\bad.png"}));
    EXPECT_EQ(ImageCacheSize(), 2);
    // Names are compared as passed: another spelling is another entry.
    EXPECT_EQ(Draw("GOOD.png"), 0);
    EXPECT_EQ(reads.size(), 3u);
    // The cached copy does not depend on the current picture.
    FreeImage();
    device.Clear();
    EXPECT_EQ(Draw("good.png"), 1);
    ASSERT_EQ(device.OfKind(fixtures::DrawnPrimitive::Picture).size(), 1u);
    // A new plan drops the cache: the files are read again.
    ClearImages();
    EXPECT_EQ(ImageCacheSize(), 0);
    EXPECT_EQ(Draw("good.png"), 1);
    EXPECT_EQ(reads.size(), 4u);
}

TEST_F(ImageFilesTest, WhatIsNeverReadShowsTheBox)
{
    // No "." in the name: no read.
    EXPECT_EQ(Draw("photo"), 0);
    // The presentation modes look in the data root's folder by the last component;
    // a name without "\" is not looked for.
    gModeRecord.programMode = kModePresentation;
    EXPECT_EQ(Draw("D:\\CHANTIER\\good.jpg"), 1);
    EXPECT_EQ(Draw("D:good.jpg"), 0);
    gModeRecord.programMode = kModePresentationOperations;
    EXPECT_EQ(Draw("sub\\x.jpg"), 0);
    EXPECT_EQ(reads, (std::vector<std::string>{"C:\\DATA\\TALV\\IMAGES\\good.jpg",
                                               "C:\\DATA\\TALV\\IMAGES\\x.jpg"}));
    EXPECT_TRUE(device.OfKind(fixtures::DrawnPrimitive::Picture).size() == 1u);
}

TEST_F(ImageFilesTest, APictureStandsUprightInItsBox)
{
    EXPECT_EQ(Draw("good.png", 20, 30, 100, 50), 1);
    const auto pictures = device.OfKind(fixtures::DrawnPrimitive::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // Its top-left corner at the box's top (y + height), drawn downward.
    EXPECT_EQ(pictures[0].x, (std::vector<int32_t>{20, 120}));
    EXPECT_EQ(pictures[0].y, (std::vector<int32_t>{80, 30}));
    EXPECT_EQ(Pixel(70, kH - 55), kGreen);
    EXPECT_EQ(Pixel(70, kH - 85), kWhite);
    EXPECT_EQ(Pixel(15, kH - 55), kWhite);
}

TEST_F(ImageFilesTest, TheMissingBoxIsRedAndCrossedWithTheNameAndPutsTheDeviceBack)
{
    // The same box without a name, for the ink of the frame and diagonals alone.
    MissingImageBox(50, 100, 200, 100, "");
    const int frameLeft = Ink(50, kH - 160, 150, kH - 140), frameRight = Ink(150, kH - 160, 251, kH - 140);
    White();
    plat::GdiSelectPen(0, 0, 4);  // blue
    plat::GdiSetRasterOp(1);
    plat::GdiSetFontSize(12);
    plat::GdiMoveTo(300, 280);
    // A box of 200 x 100 pixels, rows 100..200 on the screen.
    MissingImageBox(50, 100, 200, 100, "IMAGES\\ABSENTE.PNG");
    // The frame.
    for (int x : {60, 150, 240}) {
        EXPECT_EQ(Pixel(x, kH - 100), kRed) << x;
        EXPECT_EQ(Pixel(x, kH - 200), kRed) << x;
    }
    for (int row : {kH - 120, kH - 180}) {
        EXPECT_EQ(Pixel(50, row), kRed);
        EXPECT_EQ(Pixel(250, row), kRed);
    }
    // The diagonals: a quarter of the way along each.
    EXPECT_EQ(Pixel(100, kH - 125), kRed);
    EXPECT_EQ(Pixel(100, kH - 175), kRed);
    // The name: ink on the middle band, as much left of the centre as right of it.
    const int left = Ink(50, kH - 160, 150, kH - 140) - frameLeft;
    const int right = Ink(150, kH - 160, 251, kH - 140) - frameRight;
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
    EXPECT_LT(std::abs(left - right), (left + right) / 4);
    EXPECT_EQ(Pixel(30, kH - 150), kWhite);
    // A name wider than its box runs past both sides.
    MissingImageBox(320, 240, 4, 20, "NOM-TRES-LONG.JPG");
    EXPECT_GT(Ink(270, kH - 260, 318, kH - 240), 10);
    EXPECT_GT(Ink(326, kH - 260, 380, kH - 240), 10);
    // The pen, its position, the raster operation and the font are back.
    EXPECT_EQ(device.RasterOp(), 1);
    EXPECT_EQ(device.Font().height, -12);
    plat::GdiLineTo(390, 280);
    EXPECT_EQ(Pixel(350, kH - 280), 0x0000FFu);
}

TEST_F(ImageFilesTest, ResourceBitmapsByName)
{
    plat::GdiSetBitmapResourcePrefix("/korvane/hatch/");
    const struct {
        const char* name;
        int32_t loaded;
    } cases[] = {{"B18", 1}, {"B3201", 1}, {"B17", 0}, {"", 0}};
    for (const auto& c : cases) {
        int32_t loaded = -1, w = -1, h = -1;
        LoadBitmapResOk(c.name, static_cast<int32_t>(std::strlen(c.name)), loaded);
        GetBitmapResSize(w, h);
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(w > 0 && h > 0, c.loaded == 1) << c.name;
    }
    // A name cut by its length.
    int32_t loaded = 0, w = 0, h = 0;
    LoadBitmapResOk("B18XYZ", 3, loaded);
    EXPECT_EQ(loaded, 1);
    GetBitmapResSize(w, h);
    device.Clear();
    DrawBitmapRes(10, 20);
    const auto drawn = device.OfKind(fixtures::DrawnPrimitive::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, (std::vector<int32_t>{10, 10 + w}));
    EXPECT_EQ(drawn[0].y, (std::vector<int32_t>{20 + h, 20}));
    // Freed, nothing is drawn.
    FreeBitmapRes();
    GetBitmapResSize(w, h);
    EXPECT_EQ(w + h, 0);
    DrawBitmapRes(10, 20);
    StretchBitmapRes(10, 20, 30, 40);
    EXPECT_EQ(device.OfKind(fixtures::DrawnPrimitive::Picture).size(), 1u);
}

TEST_F(ImageFilesTest, RealFilesAreReadThroughThePathMapping)
{
    SetImageFileReader(nullptr);
    fixtures::ScratchDir dir("image_files_real");
    std::filesystem::create_directories(dir / "Talv" / "Images");
    fixtures::WriteFile(
        dir / "Talv" / "Images" / "Logo.png",
        fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(3, 3, 0xFF00FF00u)));
    fixtures::WriteFile(dir / "Talv" / "Images" / "broken.jpg", "\xFF\xD8\xFF\xE0 not a jpeg");
    gFolderRecord.dataRoot = dir.Path().string();
    int32_t loaded = -1, w = -1, h = -1;
    LoadImageFile("LOGO.PNG", 8, loaded);  // any case
    GetImageSize(w, h);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 3);
    LoadImageFile("broken.jpg", 10, loaded);
    GetImageSize(w, h);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(w + h, 0);
}

// A picture is read at the size of the box it is drawn in, and read again,
// larger, only when a later box needs more of it.
TEST_F(ImageFilesTest, APictureIsReadAtItsDrawnSize)
{
    SetImageFileReader(nullptr);
    fixtures::ScratchDir dir("image_files_drawn_size");
    std::filesystem::create_directories(dir / "TALV" / "IMAGES");
    std::string gif = fixtures::MakePicture(fixtures::PictureKind::Gif, fixtures::Quadrants(2));
    const char screen[] = {'\x08', '\x2D', '\x7A', '\x12'};  // 11528 x 4730
    gif.replace(6, 4, screen, 4);
    fixtures::WriteFile(dir / "TALV" / "IMAGES" / "HUGE.GIF", gif);
    gFolderRecord.dataRoot = dir.Path().string();
    int32_t loaded = 0, w = 0, h = 0;
    const struct {
        int32_t boxWidth, boxHeight, readWidth, readHeight;
    } draws[] = {{100, -50, 100, 50}, {300, 120, 300, 120}, {50, 20, 300, 120}, {200, 400, 300, 400}};
    for (const auto& d : draws) {
        SCOPED_TRACE(testing::Message() << d.boxWidth << " x " << d.boxHeight);
        DrawImageFile("HUGE.GIF", 8, 10, 10, d.boxWidth, d.boxHeight, loaded);
        EXPECT_EQ(loaded, 1);
        GetImageSize(w, h);
        EXPECT_EQ(w, d.readWidth);
        EXPECT_EQ(h, d.readHeight);
    }
    EXPECT_EQ(ImageCacheSize(), 1);
}

}  // namespace
}  // namespace korvane
