// Text model files: line reading, axes and units, the version 4 order and
// placeholders, and files that end early or claim too much.
#include "tessaro/scene/vtx_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/scene_env.h"
#include "tests/tessaro/scene/recording_gl.h"

namespace {

using fixtures::ModelPolygon;
using tessaro::ParseVtx;

ModelPolygon Point(const std::string& name = "p")
{
    ModelPolygon p;
    p.name = name;
    p.normal[0] = 0, p.normal[1] = 0, p.normal[2] = 1;
    p.vertices = {{1000, 2000, 3000}};
    return p;
}

TEST(VtxFile, AxesUnitsAndLineEnds)
{
    struct Case {
        int32_t version;
        bool crlf;
        float x, y, z, ny, nz;
    } cases[] = {
        {1, false, 1, 3, -2, -1, 0}, {2, true, 1, 3, -2, -1, 0}, {3, false, 1, 3, -2, -1, 0},
        {4, false, 1, 2, 3, 0, 1},   {4, true, 1, 2, 3, 0, 1},
    };
    for (const Case& c : cases) {
        auto model = ParseVtx(fixtures::WriteVtx(c.version, {Point("mur")}, c.crlf));
        ASSERT_TRUE(model) << c.version;
        const tessaro::CPolygon& p = model->groups[0].polygons[0];
        EXPECT_EQ(p.vertices[0].x, c.x) << c.version;
        EXPECT_EQ(p.vertices[0].y, c.y) << c.version;
        EXPECT_EQ(p.vertices[0].z, c.z) << c.version;
        EXPECT_EQ(p.vertices[0].ny, c.ny) << c.version;
        EXPECT_EQ(p.vertices[0].nz, c.nz) << c.version;
        EXPECT_EQ(p.entityName, c.version == 1 ? "" : "mur") << c.version;
        EXPECT_EQ(model->version, c.version);
        EXPECT_EQ(model->scale, 1000);
        EXPECT_EQ(model->modelKind, 0);
    }
}

TEST(VtxFile, HeaderChecks)
{
    struct Case {
        const char* header;
        bool ok;
    } cases[] = {
        {"1\n0\n0.5\n4\nx\n", true}, {"1\n0\n25\n4\nx\n", true},      {"1\n0\n0\n4\nx\n", false},
        {"1\n0\n-1\n4\nx\n", false}, {"0\n0\n1\n4\nx\n", false},      {"1\n-1\n1\n4\nx\n", false},
        {"1\n0\n1\n5\nx\n", false},  {"1 # one\n0\n1\n4\nx\n", true},
    };
    const std::string body = "p\n1 1 1 1\n0\n1\n0\n0\n1\n1000\n2000\n3000\n";
    for (const Case& c : cases)
        EXPECT_EQ(ParseVtx(std::string(c.header) + body).has_value(), c.ok) << c.header;
}

TEST(VtxFile, CommentsEmptyLinesAndLongLines)
{
    // A comment line is a line without a value: the vertex count keeps the
    // value read last for it (0 here); an empty line is skipped.
    const std::string head = "1\n0\n1\n4\nx\n";
    auto skipped = ParseVtx(head + "p\n\n1 1 1 1\n\n\n0\n1\n0\n0\n1\n1000\n2000\n3000\n");
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->groups[0].polygons[0].vertices.size(), 1u);

    // Integers are read as the formatted scan reads them: "%i" takes 0x3F8 as
    // hexadecimal (texture id 1016) and 01750 as octal (1000); the vertex count
    // ("%d") 010 as decimal 10.
    std::string vertices;
    for (int i = 0; i < 10 * 5; ++i) vertices += "1\n";
    auto scanned = ParseVtx(head + "p\n1 1 1 1\n1\n0x3F8\n010\n0\n0\n1\n" + vertices + "\n");
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->groups[0].polygons[0].textureId, 1016);
    EXPECT_EQ(scanned->groups[0].polygons[0].vertices.size(), 10u);
    auto octal = ParseVtx(head + "p\n1 1 1 1\n1\n01750\n0\n0\n0\n1\n");
    ASSERT_TRUE(octal);
    EXPECT_EQ(octal->groups[0].polygons[0].textureId, 1000);

    auto comment = ParseVtx(head + "p\n1 1 1 1\n0\n# none\n0\n0\n1\n");
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->groups[0].polygons[0].vertices.size(), 0u);

    // Two polygons: the second's textured line is a comment and keeps the first's flag.
    auto kept = ParseVtx(
        "2\n0\n1\n4\nx\n"
        "a\n1 1 1\n1\n1005\n0\n0\n0\n1\n"
        "b\n1 1 1\n#\n1007\n0\n0\n0\n1\n");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->groups[0].polygons[1].textured, 1);
    EXPECT_EQ(kept->groups[0].polygons[1].textureId, 1007);

    // A line longer than 254 characters goes on as the next line (here the colour's),
    // so the values after it move one line down; the name keeps 99 characters.
    auto longName = ParseVtx(head + std::string(300, 'N') + "\n1 1 1 1\n0\n0\n0\n0\n1\n");
    ASSERT_TRUE(longName);
    EXPECT_EQ(longName->groups[0].polygons[0].entityName, std::string(99, 'N'));
    EXPECT_EQ(longName->groups[0].polygons[0].textured, 1);
}

// Once its version line is read, a text that ends before what its counts
// announce is cut short; before it, or with a value out of its range, it is no
// model.
TEST(VtxFile, EndingEarlyOrClaimingTooMuchIsRefused)
{
    using tessaro::ModelProblem;
    const std::string whole = fixtures::WriteVtx(4, {Point(), Point()});
    struct Case {
        std::string text;
        ModelProblem why;
    } cases[] = {
        {whole.substr(0, whole.size() - 6), ModelProblem::CutShort},
        {whole.substr(0, whole.size() / 2), ModelProblem::CutShort},
        {whole.substr(0, 12), ModelProblem::CutShort},  // inside the fifth head line
        {whole.substr(0, 8), ModelProblem::CutShort},   // after the version line
        {whole.substr(0, 6), ModelProblem::NotAModel},  // before it
        {"2000000000\n0\n1\n4\nx\n", ModelProblem::CutShort},
        {"1\n0\n1\n4\nx\np\n1 1 1 1\n0\n900000000\n0\n0\n1\n1\n2\n3\n", ModelProblem::CutShort},
        {"1\n0\n1\n4\nx\np\n1 1 1 1\n0\n-3\n0\n0\n1\n", ModelProblem::NotAModel},
        {"0\n0\n1\n4\nx\n", ModelProblem::NotAModel},
        {"1\n0\n0\n4\nx\n", ModelProblem::NotAModel},
        {"1\n0\n1\n7\nx\n", ModelProblem::NotAModel},
    };
    for (const Case& c : cases) {
        ModelProblem why = ModelProblem::None;
        EXPECT_FALSE(tessaro::ParseVtxVersions(c.text, 1, 4, {}, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    EXPECT_TRUE(ParseVtx(whole));
}

TEST(VtxFile, Version4OrderAndPlaceholders)
{
    std::vector<ModelPolygon> polygons;
    for (const char* name : {"a", "b", "c", "d", "e"}) polygons.push_back(Point(name));
    polygons[1].textured = 1;
    polygons[1].textureId = 1030;
    polygons[1].opacity = 0.25f;
    polygons[1].vertices[0].u = 0.5f;
    polygons[3].textured = 1;
    polygons[3].textureId = 1030;
    auto model = ParseVtx(fixtures::WriteVtx(4, polygons));
    ASSERT_TRUE(model);
    std::string order;
    for (const auto& p : model->groups[0].polygons) order += p.entityName;
    EXPECT_EQ(order, "acedb");
    EXPECT_EQ(model->groups[0].polygons[4].opacity, 0.25f);
    EXPECT_EQ(model->groups[0].polygons[0].opacity, 1.0f);
    EXPECT_EQ(model->nameRules, tessaro::NameRules::TextV4);

    fixtures::ScratchDir dir("vtx_library");
    std::filesystem::create_directories(dir / "data" / "library");
    for (const char* name : {"0000.ms3d", "0005.ms3d"}) {
        fixtures::WriteFile(dir / "data" / "library" / name, fixtures::WriteMs3d(fixtures::SampleMs3d()));
    }
    tessaro::gSceneEnv.programFolder = dir.Path().string();
    tessaro::CScene scene;
    auto placed =
        ParseVtx(fixtures::WriteVtx(4, {Point("3D00"), Point("3D05"), Point("3DF5"), Point("3D-1")}));
    ASSERT_TRUE(placed);
    scene.Adopt(std::move(*placed));
    const auto& p = scene.groups[0].polygons;
    EXPECT_EQ(p[0].placeholder, 1);
    EXPECT_EQ(p[1].placeholder, 1);
    EXPECT_EQ(p[2].placeholder, 0);
    EXPECT_EQ(p[3].placeholder, 0);
    EXPECT_EQ(scene.placementCounts[0], 1);
    EXPECT_EQ(scene.placementCounts[5], 1);
    EXPECT_FLOAT_EQ(scene.placementPositions[501].z, 3);

    // The opacity of id 1030 is drawn: text models of version 4 draw those polygons in
    // the transparent pass, and no other transparent one.
    polygons[2].textured = 1;
    polygons[2].textureId = 1031;
    auto drawn = ParseVtx(fixtures::WriteVtx(4, polygons));
    scene.Adopt(std::move(*drawn));
    scenetest::RecordingGl gl;
    scene.DrawModel(gl, tessaro::kDisplayTextured);
    EXPECT_EQ(scene.drawnCount, 5 - 1);
    auto colours = gl.Of("color");
    EXPECT_EQ(colours.back().d, 0.25f);  // drawn last, with its opacity
}

TEST(VtxFile, BillboardsAndCustomTexture)
{
    ModelPolygon b;
    b.name = "BILLBOARD";
    b.textured = 1;
    b.textureId = 1006;
    b.customPath = "C:\\img\\arbre.png";
    b.vertices = {{0, 0, 0, 0.3f, 0.3f}, {2000, 0, 0}, {2000, 0, 2000}, {0, 0, 2000}};
    auto model = ParseVtx(fixtures::WriteVtx(3, {b, b}));
    ASSERT_TRUE(model);
    const tessaro::CPolygon& p = model->groups[0].polygons[0];
    EXPECT_EQ(p.vertices[0].u, 1);
    EXPECT_EQ(p.vertices[2].v, 0);
    EXPECT_FLOAT_EQ(p.halfWidth, 1);
    // Both polygons name the picture: it is loaded once.
    const std::vector<tessaro::CustomTextureLoad> loads = model->customTextures.InOrder();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "C:\\img\\arbre.png");
}

TEST(VtxFile, NamedReadersReadTheirVersionsOnly)
{
    fixtures::ScratchDir dir("vtx_named");
    using Reader = int32_t (*)(tessaro::CScene&, const std::string&, tessaro::ModelProblem*);
    struct Named {
        Reader read;
        int32_t lowest, highest;
    } readers[] = {{tessaro::ReadVtxV1V2, 1, 2}, {tessaro::ReadVtxV3, 3, 3}, {tessaro::ReadVtxV4, 4, 4}};
    for (int32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const std::string path = (dir / ("v" + std::to_string(version) + ".vtx")).string();
        fixtures::WriteFile(path, fixtures::WriteVtx(version, {Point("mur")}));
        EXPECT_EQ(tessaro::ReadVtxVersion(path), version);
        for (const Named& reader : readers) {
            tessaro::CScene scene;
            const bool matches = version >= reader.lowest && version <= reader.highest;
            EXPECT_EQ(reader.read(scene, path, nullptr), matches ? 1 : 0) << reader.lowest;
            if (!matches) continue;
            EXPECT_EQ(scene.version, version);
            ASSERT_FALSE(scene.groups.at(0).polygons.at(0).vertices.empty());
            EXPECT_EQ(scene.groups[0].polygons[0].vertices[0].y, version < 4 ? 3 : 2);
        }
    }
}

TEST(VtxFile, LineCleanUp)
{
    struct Case {
        const char* line;
        bool collapse;
        const char* clean;
    } cases[] = {
        {"  0.5 \t 0.25\t\t1  ", true, "0.5 0.25 1"},
        {"  0.5 \t 0.25\t\t1  ", false, "  0.5 \t 0.25\t\t1  "},
        {"1000 # mm", true, "1000"},
        {"1000 # mm", false, "1000 "},
        {"# only a comment", true, ""},
        {" \t\v ", true, ""},
        {"mur\r", true, "mur"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        tessaro::CleanModelLine(line, c.collapse);
        EXPECT_EQ(line, c.clean) << '"' << c.line << '"';
    }
    // Lines: at most 254 characters, "\r\n" a line end, empty lines skipped;
    // a line end just past the longest line ends an empty line.
    const std::string b254(254, 'b');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } texts[] = {
        {"a\r\n\n\n" + std::string(300, 'b') + "\nc", {"a", b254, std::string(46, 'b'), "c"}},
        {b254 + "\n" + b254 + "c\n" + b254 + "\r\nd", {b254, b254, "c", b254, "d"}},
        {std::string(600, 'b'), {b254, b254, std::string(92, 'b')}},
        // Runs of line ends, eight at a time or not; a lone "\r" is no line end.
        {std::string(21, '\n') + "a\n\r\r\n\r\n\r\n" + std::string(9, '\n') + "\rb", {"a", "\r", "\rb"}},
    };
    for (const auto& t : texts) {
        size_t pos = 0;
        std::string line;
        std::vector<std::string> lines;
        while (tessaro::ReadModelLine(t.text, pos, line)) lines.push_back(line);
        EXPECT_EQ(lines, t.lines);
    }
}

TEST(VtxFile, EmptyLinesNeitherCountNorCost)
{
    // The bound of the lines left counts value lines only: a count that the
    // empty lines alone would make room for is refused.
    const std::string head = "3\n0\n1\n4\nx\n";
    const std::string polygon = "p\n1 1 1 1\n0\n0\n0\n0\n1\n";
    EXPECT_TRUE(ParseVtx(head + polygon + polygon + polygon));
    EXPECT_FALSE(ParseVtx(head + polygon + std::string(100000, '\n')));
    // A vertex count the bytes cannot hold is refused before any vertex.
    EXPECT_FALSE(ParseVtx("1\n0\n1\n4\nx\np\n1 1 1 1\n0\n40000\n0\n0\n1\n" + std::string(200000, '\n')));
}

// The head claims as many polygons as the head check lets through (a
// fourteenth of the bytes), and only line ends follow: refused after one walk
// through them, which tells how far it has gone as it goes, so that the pages
// behind can be let go.
TEST(VtxFile, HeadClaimingPolygonsOverLineEndsOnlyIsRefusedInOneWalk)
{
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        std::string ends;
        for (size_t n = 0; n < (size_t{6} << 20) / lineEnd.size(); ++n) ends += lineEnd;
        // The most the head check lets through: a polygon of seven lines of two bytes.
        const std::string text = std::to_string(ends.size() / 14) + "\n0\n1\n4\nx\n" + ends;
        std::vector<size_t> told;
        const tessaro::BytesDone done = [&](size_t offset) { told.push_back(offset); };
        EXPECT_FALSE(tessaro::ParseVtxVersions(text, 1, 4, done)) << lineEnd.size();
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), text.size());
        EXPECT_GE(told.size(), 3u);  // along the way, not only at the end
    }
}

TEST(VtxFile, VersionProbe)
{
    EXPECT_EQ(tessaro::VtxVersion("3\n0\n1\n4\n"), 4);
    EXPECT_EQ(tessaro::VtxVersion("3\r\n\r\n0\r\n1\r\n2 # v\r\n"), 2);
    EXPECT_FALSE(tessaro::VtxVersion("3\n0\n1\n"));
    EXPECT_FALSE(tessaro::VtxVersion("3\n0\n1\nfour\n"));
    EXPECT_FALSE(tessaro::ReadVtxVersion("/nonexistent/model.vtx"));
}

}  // namespace
