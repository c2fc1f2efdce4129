// Motif files of the binary layout made by the test, motif tiling clipped on
// screen and cut by geometry in DXF, the motif cache, and dot grids.
#include "korvane/graphics/pattern_hatching.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "fixtures/motif_builder.h"
#include "fixtures/symbole_builder.h"
#include "graphics_fixture.h"
#include "korvane/base/cote_store.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "support/test_support.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;
using fixtures::MotifDesc;
using fixtures::MotifLines;

// The frame of a tile of size s, invisible, and one line across it.
MotifDesc FramedLine(float s, std::pair<float, float> a, std::pair<float, float> b)
{
    MotifDesc m;
    m.elems.push_back(MotifLines("MOTF", {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}}));
    m.elems.push_back(MotifLines("LIGN", {a, b}));
    return m;
}

class PatternHatchingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ResetMotifState();
        std::filesystem::create_directories(dir / "motifs");
        gFolderPaths.entry[8] = dir.Path().string() + "/";
        gPlanSettings.scaleFactor = 0.002f;
        SelectTransfo(1);
        PaintClotureFond(1);  // a white sheet
        device.Clear();
    }
    void TearDown() override
    {
        ResetMotifState();
        GraphicsTest::TearDown();
    }
    std::filesystem::path Motif(const std::string& name, const MotifDesc& m)
    {
        const std::filesystem::path path = dir / "motifs" / name;
        fixtures::WriteFile(path, fixtures::WriteMotifBinary(m));
        return path;
    }
    void Read(const std::filesystem::path& path, MotifPoints& motif, int32_t& ok)
    {
        const std::string name = path.string() + "   ";
        float v1 = 0, v2 = 0;
        ReadMotifFile(name.c_str(), static_cast<int32_t>(name.size()), motif, v1, v2, ok);
    }
    // The colour of the window pixel at plan point (x, y) (1.25 plan units a pixel, y up).
    uint32_t PixelAt(float x, float y)
    {
        cairo_surface_t* s = device.Window();
        cairo_surface_flush(s);
        const int px = static_cast<int>(x / 1.25f), py = 599 - static_cast<int>(y / 1.25f);
        const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[px] & 0xFFFFFF;
    }
    // True when some pixel within 2 of (x, y) is not white.
    bool InkNear(float x, float y)
    {
        for (float dx = -2.5f; dx <= 2.5f; dx += 1.25f)
            for (float dy = -2.5f; dy <= 2.5f; dy += 1.25f)
                if (PixelAt(x + dx, y + dy) != 0xFFFFFF) return true;
        return false;
    }
    size_t Count(DrawnPrimitive::Kind kind) const { return device.OfKind(kind).size(); }

    // One folder per test: the tests of this file may run at the same time.
    fixtures::ScratchDir dir{std::string("pattern_hatching_") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(PatternHatchingTest, BinaryMotifGivesTheOutlinesWithTheirPenCodes)
{
    MotifDesc m = FramedLine(100, {0, 0}, {100, 100});
    m.elems.push_back(MotifLines("GROU", {{500, 500}, {600, 600}}));
    m.value1 = 3.5f, m.value2 = -7.25f;
    m.textCount = 2, m.thirdCount = 1, m.fourthCount = 1;
    const auto path = Motif("501 frame.mot", m);
    MotifPoints motif;
    float v1 = 0, v2 = 0;
    int32_t ok = 0;
    const std::string name = path.string() + "  ";
    ReadMotifFile(name.c_str(), static_cast<int32_t>(name.size()), motif, v1, v2, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(v1, 3.5f);
    EXPECT_FLOAT_EQ(v2, -7.25f);
    ASSERT_EQ(motif.Count(), 7);                                   // the GROU element gives nothing
    for (int i = 0; i < 5; ++i) EXPECT_EQ(motif.flag[i], 1) << i;  // the frame is invisible
    EXPECT_EQ(motif.flag[5], 1);
    EXPECT_EQ(motif.flag[6], 2);
    EXPECT_FLOAT_EQ(motif.x[6], 100.0f);
}

TEST_F(PatternHatchingTest, CurvedMotifElementsAreWalkedAsChords)
{
    MotifDesc m;
    fixtures::ElemDesc circle;
    circle.code = "CERC";
    circle.vertices = {{50, 50, 0, 3, 0}, {60, 50, 0, 2, 0}};
    m.elems.push_back(circle);
    MotifPoints motif;
    int32_t ok = 0;
    Read(Motif("502 circle.mot", m), motif, ok);
    EXPECT_EQ(ok, 1);
    ASSERT_GT(motif.Count(), 10);
    for (int i = 0; i < motif.Count(); ++i)
        EXPECT_NEAR(std::hypot(motif.x[i] - 50.0f, motif.y[i] - 50.0f), 10.0f, 0.01f);
}

// Damaged and foreign files: a read error keeps the points read so far with ok 0.
TEST_F(PatternHatchingTest, BadMotifFilesStopCleanly)
{
    const std::string good = fixtures::WriteMotifBinary(FramedLine(100, {0, 0}, {100, 100}));
    MotifDesc tooManyVertices;
    fixtures::ElemDesc big = MotifLines("LIGN", {{0, 0}});
    big.vertices.resize(201, big.vertices[0]);
    tooManyVertices.elems = {big};
    MotifDesc badCount = FramedLine(100, {0, 0}, {1, 1});
    badCount.textCount = 2001;
    std::string hugeElemCount = good;
    hugeElemCount[0] = '\x51', hugeElemCount[1] = '\xC3';  // 50,001 elements
    struct Case {
        const char* name;
        std::string bytes;
        int32_t points;
    } cases[] = {
        {"truncated in the second element", good.substr(0, good.size() - 6), 5},
        {"truncated header", good.substr(0, 30), 0},
        {"empty", "", 0},
        {"element count over 50,000", hugeElemCount, 0},
        {"text count over 2,000", fixtures::WriteMotifBinary(badCount), 0},
        {"vertex count over 200", fixtures::WriteMotifBinary(tooManyVertices), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "motifs" / "bad.mot";
        fixtures::WriteFile(path, c.bytes);
        MotifPoints motif;
        int32_t ok = 1;
        Read(path, motif, ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(motif.Count(), c.points);
    }
    MotifPoints motif;
    int32_t ok = 1;
    Read(dir / "motifs" / "missing.mot", motif, ok);
    EXPECT_EQ(ok, 0);
    // An element with a coordinate that is no number gives no point; the rest is read.
    MotifDesc withNan = FramedLine(100, {0, 0}, {100, 100});
    withNan.elems.push_back(MotifLines("LIGN", {{0, 0}, {NAN, 5}}));
    Read(Motif("503 nan.mot", withNan), motif, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(motif.Count(), 7);
}

// A motif file of the symbol layout: a header, the counts line with the base
// point (30, 40), an invisible frame of 100, a diagonal, a "GROU" line, a text,
// a dimension along y = 0 from x = 10 to 90 and a group of two nested lines.
struct SymbolMotif {
    std::string head, lines, texte, cote, group;
    std::string Bytes() const { return head + lines + texte + cote + group; }
};
SymbolMotif MakeSymbolMotif(int version = 3)
{
    using namespace fixtures;
    SymbolMotif m;
    m.head = SymboleHeader(version) + SymboleCounts(3, 1, 1, 30.0f, 40.0f, 1);
    m.lines = SymboleLine(version, "MOTF", {0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}) +
              SymboleLine(version, "LIGN", {0, 100}, {0, 100}) +
              SymboleLine(version, "GROU", {500, 600}, {500, 600});
    m.texte = SymboleTexte(version, "TEXT", "far away", 8, 900, 900);
    m.cote = SymboleCote(10, 90) + (version == 3 ? SymboleCoteV3Tail() : "");
    m.group = SymboleNestedGroups(2);  // lines (0, 0)-(10, 10) at both levels
    return m;
}

class SymbolMotifTest : public PatternHatchingTest {
   protected:
    std::filesystem::path SymbolFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / "motifs" / name;
        fixtures::WriteFile(path, bytes);
        return path;
    }
};

TEST_F(SymbolMotifTest, SymbolLayoutGivesLinesDimensionCornersAndGroupLines)
{
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        const auto path =
            SymbolFile("601 v" + std::to_string(version) + ".mot", MakeSymbolMotif(version).Bytes());
        MotifPoints motif;
        float v1 = 0, v2 = 0;
        int32_t ok = 0;
        const std::string name = path.string() + "  ";
        ReadMotifFile(name.c_str(), static_cast<int32_t>(name.size()), motif, v1, v2, ok);
        EXPECT_EQ(ok, 1);
        EXPECT_FLOAT_EQ(v1, 30.0f);
        EXPECT_FLOAT_EQ(v2, 40.0f);
        // 5 frame points, 2 of the diagonal, none of "GROU" or the text, 4
        // dimension corners, 2 + 2 of the group's lines.
        ASSERT_EQ(motif.Count(), 15);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(motif.flag[i], 1) << i;
        EXPECT_EQ(motif.flag[5], 1);
        EXPECT_EQ(motif.flag[6], 2);
        EXPECT_FLOAT_EQ(motif.x[6], 100.0f);
        // The band of the dimension line, as wide on both sides of y = 0.
        EXPECT_GT(std::abs(motif.y[7]), 0.0f);
        for (int i = 7; i < 11; ++i) {
            EXPECT_EQ(motif.flag[i], 1) << i;  // the dimension's area is invisible
            EXPECT_FLOAT_EQ(std::abs(motif.y[i]), std::abs(motif.y[7])) << i;
            EXPECT_TRUE(motif.x[i] == 10.0f || motif.x[i] == 90.0f) << motif.x[i];
        }
        for (int i = 11; i < 15; ++i) {
            EXPECT_EQ(motif.flag[i], i % 2 == 1 ? 1 : 2) << i;
            EXPECT_FLOAT_EQ(motif.x[i], i % 2 == 1 ? 0.0f : 10.0f) << i;
        }
    }
}

// The records go to slots of the reader's own: the plan's tables, counts and
// current dimension record are as before, also for a file that fails midway.
TEST_F(SymbolMotifTest, ReadingASymbolMotifLeavesThePlanAlone)
{
    const SymbolMotif m = MakeSymbolMotif();
    gElemTable.count = 3, gTexteTable.count = 2, gCoteBlock.count = 1, gBlocTable.count = 0;
    ClearElem(4), std::memcpy(gElemTable.code[4], "ZZZZ", 4);
    ClearTexte(3), std::memcpy(gTexteTable.code[3], "ZZZZ", 4);
    gCoteBlock.current.kind = 7, gCoteBlock.current.x[0] = 1234.0f;
    for (const std::string& bytes : {m.Bytes(), m.Bytes().substr(0, m.Bytes().size() - 20)}) {
        MotifPoints motif;
        int32_t ok = 0;
        Read(SymbolFile("602 plan.mot", bytes), motif, ok);
        ResetMotifState();
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(gElemTable.count, 3);
        EXPECT_EQ(gTexteTable.count, 2);
        EXPECT_EQ(gCoteBlock.count, 1);
        EXPECT_EQ(gBlocTable.count, 0);
        EXPECT_EQ(std::string(gElemTable.code[4], 4), "ZZZZ");
        EXPECT_EQ(std::string(gTexteTable.code[3], 4), "ZZZZ");
        EXPECT_EQ(gCoteBlock.current.kind, 7);
        EXPECT_FLOAT_EQ(gCoteBlock.current.x[0], 1234.0f);
    }
    gElemTable.count = gTexteTable.count = gCoteBlock.count = 0;
}

// A damaged symbol-layout file keeps what was read before the failing record.
TEST_F(SymbolMotifTest, DamagedSymbolMotifsKeepWhatWasRead)
{
    const SymbolMotif m = MakeSymbolMotif();
    const std::string all = m.Bytes();
    const size_t inGroup = all.size() - 20;  // in the nested line of the group
    struct Case {
        const char* name;
        std::string bytes;
        int32_t ok, points;
    } cases[] = {
        {"counts line only", m.head, 1, 0},
        {"no counts line", fixtures::SymboleHeader(3), 0, 0},
        {"damaged counts line", fixtures::SymboleHeader(3) + "    1   x \n", 0, 0},
        {"in the second line record", m.head + m.lines.substr(0, m.lines.find("LIGN") + 20), 1, 5},
        {"in the text record", m.head + m.lines + m.texte.substr(0, 40), 1, 7},
        {"after the dimension", m.head + m.lines + m.texte + m.cote, 1, 11},
        {"in the group's nested line", all.substr(0, inGroup), 1, 13},
        {"counts past the records",
         m.head.substr(0, m.head.find('\n') + 1) + fixtures::SymboleCounts(900, 0, 0, 0, 0, 0) + m.lines, 1,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotifPoints motif;
        int32_t ok = -1;
        Read(SymbolFile("603 bad.mot", c.bytes), motif, ok);
        ResetMotifState();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(motif.Count(), c.points);
    }
}

TEST_F(SymbolMotifTest, SymbolMotifTilesAreClippedToTheArea)
{
    using namespace fixtures;
    SymbolFile("650 s.mot", SymboleHeader(3) + SymboleCounts(2, 0, 0, 0, 0, 0) +
                                SymboleLine(3, "MOTF", {0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}) +
                                SymboleLine(3, "LIGN", {0, 100}, {0, 100}));
    const float x[] = {200, 600, 600, 200, 200}, y[] = {200, 200, 400, 400, 200};
    SetCouleur(0);
    FillMotif(x, y, 5, 0.0f, 650, 0);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 15u);  // 5 columns x 3 rows, one line each
    EXPECT_TRUE(InkNear(230, 230));
    EXPECT_TRUE(InkNear(570, 370));
    EXPECT_FALSE(InkNear(230, 430));  // nothing above the area
    EXPECT_FALSE(InkNear(650, 250));  // nor right of it
    EXPECT_FALSE(InkNear(150, 150));  // nor below and left of it
}

// The first file of the listing whose name begins with the code is tiled over
// the area's box from its lower-left corner; the clip keeps the tiles inside.
TEST_F(PatternHatchingTest, MotifTilesAreClippedToTheAreaOnScreen)
{
    Motif("550 a.mot", FramedLine(100, {0, 0}, {100, 100}));
    Motif("550 b.mot", FramedLine(100, {0, 50}, {100, 50}));
    Motif("55.mot", FramedLine(100, {0, 50}, {100, 50}));
    const float x[] = {200, 600, 600, 200, 200}, y[] = {200, 200, 400, 400, 200};
    SetCouleur(0);
    FillMotif(x, y, 5, 0.3f, 550, 0);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 15u);  // 5 columns x 3 rows, one line each
    EXPECT_EQ(gPlumeState.widthCode, 3);
    EXPECT_TRUE(InkNear(230, 230));   // the diagonal of the first tile
    EXPECT_TRUE(InkNear(570, 370));   // of the last tile inside
    EXPECT_FALSE(InkNear(260, 250));  // no horizontal: "550 b" is listed after "550 a"
    EXPECT_FALSE(InkNear(230, 430));  // the top row's tiles are cut at the area's top
    EXPECT_FALSE(InkNear(650, 250));  // and the last column's at its right side
}

TEST_F(PatternHatchingTest, ScaleFlagScalesTheMotifByThePlanScale)
{
    Motif("750 small.mot", FramedLine(2, {0, 0}, {2, 2}));
    const float x[] = {200, 600, 600, 200, 200}, y[] = {200, 200, 400, 400, 200};
    gPlanSettings.currentScale = 50.0f;
    FillMotif(x, y, 5, 0.0f, 750, 1);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 15u);  // tiles of 100 as above
    device.Clear();
    FillMotif(x, y, 5, 0.0f, 750, 0);  // tiles of 2: 201 x 101 tiles
    EXPECT_EQ(Count(DrawnPrimitive::Line), 201u * 101u);
}

TEST_F(PatternHatchingTest, MotifsAreReadAgainOnlyWhenTheirFileChanges)
{
    const auto path = Motif("560 a.mot", FramedLine(100, {0, 0}, {100, 100}));
    const auto when = std::filesystem::last_write_time(path);
    const float x[] = {200, 600, 600, 200, 200}, y[] = {200, 200, 400, 400, 200};
    FillMotif(x, y, 5, 0.0f, 560, 0);
    ASSERT_TRUE(InkNear(230, 230));
    // Same size and time: the motif read before is used.
    fixtures::WriteFile(path, fixtures::WriteMotifBinary(FramedLine(100, {0, 50}, {100, 50})));
    std::filesystem::last_write_time(path, when);
    PaintClotureFond(1);
    FillMotif(x, y, 5, 0.0f, 560, 0);
    EXPECT_TRUE(InkNear(230, 230));
    EXPECT_FALSE(InkNear(260, 250));
    // A new time: read again.
    std::filesystem::last_write_time(path, when + std::chrono::seconds(5));
    PaintClotureFond(1);
    FillMotif(x, y, 5, 0.0f, 560, 0);
    EXPECT_FALSE(InkNear(230, 230));
    EXPECT_TRUE(InkNear(260, 250));
}

TEST_F(PatternHatchingTest, DxfCutsEachMotifLineAtTheAreaBySideTests)
{
    gSortieMode = kSortieDxf;
    Motif("570 a.mot", FramedLine(100, {0, 50}, {100, 50}));
    // A right triangle: every line is whole, cut at the slope, or outside.
    const float x[] = {0, 400, 0, 0}, y[] = {0, 0, 400, 0};
    FillMotif(x, y, 4, 0.0f, 570, 0);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_FALSE(lines.empty());
    int cut = 0;
    for (const DrawnPrimitive& l : lines) {
        for (auto [px, py] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            EXPECT_GE(px, -0.01f);
            EXPECT_GE(py, -0.01f);
            EXPECT_LE(px + py, 400.05f);
        }
        cut += std::fabs(l.x2 + l.y2 - 400.0f) < 0.05f;
    }
    EXPECT_GT(cut, 0);
    // A line from one corner notch of a cross to the opposite one crosses the
    // cross with both ends outside: dropped in DXF, though the clip shows its
    // middle on screen.
    Motif("580 a.mot", FramedLine(400, {50, 50}, {350, 350}));
    const float cx[] = {100, 300, 300, 400, 400, 300, 300, 100, 100, 0, 0, 100, 100};
    const float cy[] = {0, 0, 100, 100, 300, 300, 400, 400, 300, 300, 100, 100, 0};
    device.Clear();
    FillMotif(cx, cy, 13, 0.0f, 580, 0);
    EXPECT_EQ(Count(DrawnPrimitive::DxfLine), 0u);
    gSortieMode = kSortieEcran;
    FillMotif(cx, cy, 13, 0.0f, 580, 0);
    EXPECT_TRUE(InkNear(200, 200));
    EXPECT_FALSE(InkNear(60, 60));
}

TEST_F(PatternHatchingTest, MotifFillsThatCannotTileDrawNothing)
{
    MotifDesc point;
    point.elems.push_back(MotifLines("LIGN", {{5, 5}, {5, 5}}));
    Motif("590 point.mot", point);
    Motif("591 tiny.mot", FramedLine(0.001f, {0, 0}, {0.001f, 0.001f}));
    Motif("592 empty.mot", MotifDesc{});
    const float x[] = {0, 1e6f, 1e6f, 0, 0}, y[] = {0, 0, 1e6f, 1e6f, 0};
    for (int32_t code : {590, 591, 592, 593, 1000, -100, 2500}) {
        SCOPED_TRACE(code);
        device.Clear();
        FillMotif(x, y, 5, 0.0f, code, 0);
        EXPECT_EQ(Count(DrawnPrimitive::Line), 0u);
    }
    gFolderPaths.entry[8] = (dir / "nowhere").string() + "/";
    FillMotif(x, y, 5, 0.0f, 550, 0);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 0u);
}

// Dot grids: nodes at xmin - s/2 + i s, inside the area only, in the pen colour.
TEST_F(PatternHatchingTest, DotGridsSpaceTheirDotsByCode)
{
    struct Case {
        int32_t code;
        float size;
        size_t dots;
    } cases[] = {
        {404, 1000, 25},  // 200 apart at 1:50: 5 x 5 of the 6 x 6 nodes
        {400, 100, 16},   // 25 apart
        {450, 100, 16},
        {401, 1000, 400},  // 50 apart
    };
    SetCouleur(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device.Clear();
        const float x[] = {0, c.size, c.size, 0, 0}, y[] = {0, 0, c.size, c.size, 0};
        HatchPoints(x, y, 5, 1.0f, c.code);
        const auto dots = device.OfKind(DrawnPrimitive::Point);
        EXPECT_EQ(dots.size(), c.dots);
        for (const DrawnPrimitive& d : dots) EXPECT_EQ(d.penColour, 4);
    }
}

TEST_F(PatternHatchingTest, DotGridsLeaveConcaveNotchesAndHolesEmpty)
{
    // An L: no dot in the notch x > 200, y > 200.
    const float x[] = {0, 400, 400, 200, 200, 0, 0}, y[] = {0, 0, 200, 200, 400, 400, 0};
    HatchPoints(x, y, 7, 0.0f, 401);
    const auto dots = device.OfKind(DrawnPrimitive::Point);
    int right = 0, top = 0;
    for (const DrawnPrimitive& d : dots) {
        const float px = static_cast<float>(d.x[0]) * 1.25f, py = static_cast<float>(d.y[0]) * 1.25f;
        EXPECT_FALSE(px > 202.0f && py > 202.0f) << px << "," << py;
        right += px > 202.0f;
        top += py > 202.0f;
    }
    EXPECT_GT(right, 0);
    EXPECT_GT(top, 0);
    // A square with a square hole joined by a bridge: the hole stays empty.
    device.Clear();
    const float hx[] = {0, 400, 400, 0, 0, 100, 100, 300, 300, 100, 0};
    const float hy[] = {0, 0, 400, 400, 0, 100, 300, 300, 100, 100, 0};
    HatchPoints(hx, hy, 11, 0.0f, 401);
    for (const DrawnPrimitive& d : device.OfKind(DrawnPrimitive::Point)) {
        const float px = static_cast<float>(d.x[0]) * 1.25f, py = static_cast<float>(d.y[0]) * 1.25f;
        EXPECT_FALSE(px > 102 && px < 298 && py > 102 && py < 298) << px << "," << py;
    }
    EXPECT_EQ(Count(DrawnPrimitive::Point), 64u - 16u);
}

TEST_F(PatternHatchingTest, DotGridsWithoutAUsableSpacingOrAreaDrawNothing)
{
    const float x[] = {0, 1e7f, 1e7f, 0, 0}, y[] = {0, 0, 1e7f, 1e7f, 0};
    HatchPoints(x, y, 5, 0.0f, 400);  // 4e11 nodes: refused at once
    gPlanSettings.scaleFactor = 0.0f;
    HatchPoints(x, y, 5, 0.0f, 401);
    gPlanSettings.scaleFactor = -1.0f;
    HatchPoints(x, y, 5, 0.0f, 401);
    gPlanSettings.scaleFactor = 0.002f;
    HatchPoints(x, y, 2, 0.0f, 401);
    const float nx[] = {0, NAN, 10, 0}, ny[] = {0, 0, 10, 0};
    HatchPoints(nx, ny, 4, 0.0f, 401);
    EXPECT_EQ(Count(DrawnPrimitive::Point), 0u);
}

}  // namespace
}  // namespace korvane
