// The scene: entity-name rules with library placements and markers, boxes and
// the ground height, and what DrawModel draws.
#include "tessaro/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "fixtures/picture_builder.h"
#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/vtx_file.h"
#include "tessaro/scene/vxl_file.h"
#include "tests/tessaro/scene/recording_gl.h"

namespace {

using fixtures::ModelPolygon;
using fixtures::SquarePolygon;
using tessaro::CScene;

// A program folder with library models 0, 7 and 12.
class SceneTest : public testing::Test {
   protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_ / "data" / "library");
        for (const char* name : {"0000.ms3d", "0007.ms3d", "0012.ms3d", "0123.ms3d"}) {
            fixtures::WriteFile(dir_ / "data" / "library" / name,
                                fixtures::WriteMs3d(fixtures::SampleMs3d()));
        }
        tessaro::gSceneEnv.programFolder = dir_.Path().string();
        tessaro::gSceneEnv.groundHeight = 0;
        tessaro::gSceneEnv.texturingFlag = 4;
    }

    void Read(int32_t version, const std::vector<ModelPolygon>& polygons)
    {
        auto model = tessaro::ParseVxl(fixtures::WriteVxl(version, polygons), version);
        ASSERT_TRUE(model);
        scene_.Adopt(std::move(*model));
    }

    fixtures::ScratchDir dir_{"scene_program"};
    CScene scene_;
};

ModelPolygon Named(const std::string& name, float x1 = 1, float z1 = 0)
{
    ModelPolygon p;
    p.name = name;
    p.vertices = {{5, 0, 6}, {5 + x1, 0, 6 + z1}, {5, 1, 6}};
    return p;
}

TEST_F(SceneTest, EntityNamesPlaceModelsAndMarkers)
{
    struct Case {
        std::string name;
        int32_t model;  // placed library model, -1 none
        int32_t visible;
    } cases[] = {
        {"3D12", 12, 1},
        {"3DF12", -1, 1},
        {"3Dab", 0, 1},
        {"3D07", 7, 1},
        {"3D-5", -1, 1},
        {"\xA4"
         "123",
         123, 1},
        {"\xA4-12", -1, 1},
        {"-PVU", -1, 0},
        {"PVU-", -1, 0},
        {"P-VU", -1, 0},
        {"mur", -1, 1},
        {"3D99", -1, 1},
    };
    for (const Case& c : cases) {
        Read(5, {Named(c.name)});
        const tessaro::CPolygon& p = scene_.groups[0].polygons[0];
        EXPECT_EQ(p.visible, c.visible) << c.name;
        if (c.model >= 0) {
            EXPECT_EQ(p.placeholder, 1) << c.name;
            EXPECT_EQ(scene_.placementCounts[c.model], 1) << c.name;
            EXPECT_EQ(scene_.placementPositions[c.model * 100 + 1].x, 5) << c.name;
        } else if (c.name == "3D99") {
            // a placeholder whose library file is missing stays hidden and unplaced
            EXPECT_EQ(p.placeholder, 1);
            EXPECT_EQ(scene_.placementCounts[99], 0);
        } else {
            EXPECT_EQ(p.placeholder, 0) << c.name;
        }
    }
    Read(5, {Named("-PVU"), Named("PVU-"), Named("PVU-")});
    EXPECT_EQ(scene_.directionMarkerCount, 1);
    EXPECT_EQ(scene_.directionMarkers[0].to.x, 6);
    EXPECT_EQ(scene_.pointMarkerCount, 2);
    // Markers belong to their model: the next read starts without them.
    Read(4, {Named("-PVU")});
    EXPECT_EQ(scene_.directionMarkerCount, 0);
}

TEST_F(SceneTest, PlacementTurnsAndPoolLimits)
{
    struct Case {
        float dx, dz, degrees;
    } turns[] = {{1, 0, 90}, {0, 1, 0}, {0, 0, 0}, {-1, 0, -90}};
    for (const Case& c : turns) {
        Read(5, {Named("3D07", c.dx, c.dz)});
        EXPECT_NEAR(scene_.placementAngles[701], c.degrees, 1e-4) << c.dx << "," << c.dz;
    }

    std::vector<ModelPolygon> many(105, Named("3D07"));
    many.push_back(Named("3D12"));
    Read(5, many);
    EXPECT_EQ(scene_.placementCounts[7], 99);  // never 100: entry 800 is model 8's
    EXPECT_EQ(scene_.placementCounts[12], 1);
    EXPECT_EQ(scene_.groups[0].polygons[104].placeholder, 1);

    std::vector<ModelPolygon> markers(120, Named("PVU-"));
    Read(5, markers);
    EXPECT_EQ(scene_.pointMarkerCount, 100);
}

TEST_F(SceneTest, ShortPolygonsReadNothingPastTheirVertices)
{
    ModelPolygon empty = Named("3D07");
    empty.vertices.clear();
    ModelPolygon single = Named("3D12");
    single.vertices.resize(1);
    ModelPolygon marker = Named("-PVU");
    marker.vertices.resize(1);
    ModelPolygon point = Named("PVU-");
    point.vertices.clear();
    ModelPolygon billboard = SquarePolygon(0, 1003);
    billboard.vertices.resize(1);
    Read(5, {empty, single, marker, point, billboard});
    EXPECT_EQ(scene_.placementCounts[7], 0);
    EXPECT_EQ(scene_.placementCounts[12], 1);
    EXPECT_EQ(scene_.placementAngles[1201], 0);
    EXPECT_EQ(scene_.directionMarkerCount, 0);
    EXPECT_EQ(scene_.pointMarkerCount, 0);
    EXPECT_EQ(scene_.groups[0].polygons[4].halfWidth, 0);

    scenetest::RecordingGl gl;
    EXPECT_EQ(scene_.DrawPolygon(gl, scene_.groups[0].polygons[4], tessaro::kDisplayTextured), 0);
    EXPECT_TRUE(gl.Primitives().empty());
}

TEST_F(SceneTest, BoxesAndGroundHeight)
{
    ModelPolygon low = SquarePolygon(2.5f);
    low.vertices[2].y = 7;
    Read(3, {low});  // z up: file y is the viewer's -z
    const tessaro::CBoundingBox& box = scene_.box;
    EXPECT_FLOAT_EQ(box.corners[0].y, -0.01f);
    EXPECT_FLOAT_EQ(box.corners[7].y, 2.01f);
    EXPECT_EQ(box.centre.y, 0);
    EXPECT_FLOAT_EQ(box.width, 2.02f);
    EXPECT_FLOAT_EQ(scene_.groups[0].box.centre.y, 1);
    EXPECT_EQ(tessaro::gSceneEnv.groundHeight, 0);

    Read(4, {low});
    EXPECT_EQ(tessaro::gSceneEnv.groundHeight, 0);
    Read(1, {SquarePolygon(0)});
    EXPECT_EQ(tessaro::gSceneEnv.groundHeight, 0);

    // Models with z up keep their lowest file z as ground; y-up versions from 4 on sit on 0.
    ModelPolygon lifted = SquarePolygon(0);
    for (auto& v : lifted.vertices) v.z = 2.5f;
    Read(3, {lifted});
    EXPECT_FLOAT_EQ(tessaro::gSceneEnv.groundHeight, 2.5f);
    auto saved = tessaro::ParseVxl(tessaro::VxlBytes(scene_), 5);
    ASSERT_TRUE(saved);
    scene_.Adopt(std::move(*saved));
    EXPECT_EQ(tessaro::gSceneEnv.groundHeight, 0);

    // No vertex at all: the box of the origin, with its margin.
    ModelPolygon bare = SquarePolygon(0);
    bare.vertices.clear();
    for (const auto& polygons : {std::vector<ModelPolygon>{}, std::vector<ModelPolygon>{bare}}) {
        tessaro::gSceneEnv.groundHeight = 9;
        Read(2 + 1, polygons);
        EXPECT_FLOAT_EQ(scene_.box.largestExtent, 0.02f);
        EXPECT_EQ(tessaro::gSceneEnv.groundHeight, 0);
    }
    // A first polygon without vertices does not stand for the origin.
    Read(4, {bare, SquarePolygon(5)});
    EXPECT_FLOAT_EQ(scene_.groups[0].box.corners[0].y, 5);
}

TEST_F(SceneTest, LibraryModelsReadAtTheGroundLeftByTheModelBefore)
{
    ModelPolygon lifted = SquarePolygon(0);
    for (auto& v : lifted.vertices) v.z = 2;
    Read(3, {lifted});
    Read(5, {Named("3D07")});
    EXPECT_FLOAT_EQ(scene_.libraryModels[7].vertices[0].position[1], 2);
    Read(5, {Named("3D07")});
    EXPECT_FLOAT_EQ(scene_.libraryModels[7].vertices[0].position[1], 0);
}

TEST_F(SceneTest, DrawModelSkipsEmptyGroupsAndDrawsTransparencyFromVersion5)
{
    ModelPolygon clear = SquarePolygon(0);
    clear.opacity = 0.5f;
    ModelPolygon glass = SquarePolygon(0, 1031);
    auto bytes = fixtures::WriteVxlV2(
        {{"a", {0, 0}, {SquarePolygon(0)}}, {"empty", {0, 0}, {}}, {"c", {0, 0}, {SquarePolygon(1), clear}}});
    auto model = tessaro::ParseVxl(bytes, 2);
    ASSERT_TRUE(model);
    scene_.Adopt(std::move(*model));
    scenetest::RecordingGl gl;
    EXPECT_EQ(scene_.DrawModel(gl, tessaro::kDisplayFilled), 1);
    EXPECT_EQ(scene_.drawnCount, 2);  // the group after the empty one is drawn, its clear polygon is not

    for (int32_t version : {4, 5}) {
        Read(version, {SquarePolygon(0), clear, glass});
        scenetest::RecordingGl g;
        scene_.DrawModel(g, tessaro::kDisplayTextured);
        EXPECT_EQ(scene_.drawnCount, version == 5 ? 3 : 1) << version;
    }
}

TEST_F(SceneTest, DrawModelPlacesLibraryModels)
{
    Read(5, {Named("3D07", 1, 0), Named("3D07", 0, 1)});
    scenetest::RecordingGl gl;
    scene_.DrawModel(gl, tessaro::kDisplayTextured);
    auto rotations = gl.Of("rotate");
    ASSERT_EQ(rotations.size(), 2u);
    EXPECT_NEAR(rotations[0].a, 90, 1e-4);
    EXPECT_NEAR(rotations[1].a, 0, 1e-4);
    EXPECT_EQ(gl.Of("translate")[0].a, 5);
    EXPECT_EQ(gl.Of("begin").size(), 2u);  // one triangle group per placement
}

TEST_F(SceneTest, PolygonTexturesAndColours)
{
    tessaro::gTextureTable.names[12] = 77;
    tessaro::gTextureTable.names[20] = 88;
    struct Case {
        int32_t textureId;
        int32_t texturingFlag;
        int bound;    // texture name bound, -1 none
        bool tinted;  // the polygon's colour stays
    } cases[] = {
        {1012, 4, 77, true}, {1020, 4, 88, false}, {1020, 3, -1, true},
        {999, 4, -1, true},  {2600, 4, -1, true},  {0, 4, -1, true},
    };
    for (const Case& c : cases) {
        ModelPolygon p = SquarePolygon(0, c.textureId);
        p.rgb[0] = 0.25f;
        Read(5, {p});
        tessaro::gSceneEnv.texturingFlag = c.texturingFlag;
        scenetest::RecordingGl gl;
        scene_.DrawPolygon(gl, scene_.groups[0].polygons[0], tessaro::kDisplayTextured);
        auto binds = gl.Of("bind");
        if (c.bound < 0) {
            EXPECT_TRUE(binds.empty()) << c.textureId;
        } else {
            ASSERT_EQ(binds.size(), 1u) << c.textureId;
            EXPECT_EQ(binds[0].a, c.bound);
        }
        EXPECT_EQ(gl.Of("color").back().a, c.tinted ? 0.25f : 1.0f) << c.textureId;
    }
    tessaro::gSceneEnv.texturingFlag = 4;
}

TEST_F(SceneTest, BillboardsFaceTheCameraOnlyWhenTextured)
{
    Read(5, {SquarePolygon(0, 1003)});
    const tessaro::CPolygon& b = scene_.groups[0].polygons[0];
    scenetest::RecordingGl wire;
    EXPECT_EQ(scene_.DrawPolygon(wire, b, tessaro::kDisplayWireFrame), 0);
    EXPECT_TRUE(wire.Primitives().empty());

    scenetest::RecordingGl gl;
    EXPECT_EQ(scene_.DrawPolygon(gl, b, tessaro::kDisplayTextured), 1);
    auto translate = gl.Of("translate");
    ASSERT_EQ(translate.size(), 1u);
    EXPECT_EQ(translate[0].a, 1);  // middle of the first and third vertices
    EXPECT_EQ(translate[0].c, 1);
    EXPECT_EQ(gl.loaded[0], 1);
    EXPECT_EQ(gl.loaded[4], 5);  // the vertical column is kept
    EXPECT_EQ(gl.loaded[10], 1);
    auto quad = gl.Primitives().at(0);
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_EQ(quad[0].a, -1);
    EXPECT_EQ(quad[2].b, 1);
}

TEST_F(SceneTest, CustomTextureOfVersion5LoadsOnceWithAFallback)
{
    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    std::filesystem::create_directories(dir_ / "TALV" / "IMAGES");
    const std::string tga = fixtures::TgaHeader(2, 24, 1, 1) + std::string("\x01\x02\x03", 3);
    fixtures::WriteFile(dir_ / "TALV" / "IMAGES" / "bois.tga", tga);
    fixtures::WriteFile(dir_ / "pierre.tga", tga);
    auto custom = [](const std::string& path) {
        ModelPolygon p = SquarePolygon(0, 1006);
        p.customPath = path;
        return p;
    };
    const std::string there = (dir_ / "pierre.tga").string();
    const std::string missing = "C:\\gone\\bois.tga";

    Read(5, {custom(there), custom(there)});
    EXPECT_EQ(textures.made.size(), 1u);
    EXPECT_EQ(scene_.customTextureLoaded, 1);
    EXPECT_EQ(tessaro::gTextureTable.paths[6], there);

    Read(5, {custom(missing)});
    EXPECT_EQ(textures.made.size(), 2u);
    EXPECT_EQ(tessaro::gTextureTable.paths[6], dir_.Path().string() + "\\TALV\\IMAGES\\bois.tga");
    EXPECT_EQ(textures.deleted, (std::vector<uint32_t>{1}));  // the old texture of the slot

    // Versions 3 and 4 load it for the polygons that name it: once for all.
    Read(3, {custom(there), custom(there)});
    EXPECT_EQ(textures.made.size(), 3u);
    tessaro::SetTextureGl(nullptr);
}

// Versions 3 and 4 of both layouts load the custom texture of every polygon
// that names one; a picture is read once per model read whatever the number of
// polygons naming it, and the slot ends as loading each polygon's picture in
// turn would leave it: the last polygon's picture and path, or no texture when
// that picture is missing. A model read again reads its pictures anew.
TEST_F(SceneTest, CustomTexturesOfVersions3And4AreReadOncePerPicture)
{
    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    std::map<std::string, int> decodes;
    tessaro::SetImageDecoder([&decodes](const std::string& path, const std::string& kind,
                                        const std::function<void(int32_t&, int32_t&)>& fit) {
        ++decodes[path];
        return tessaro::DefaultImageDecoder()(path, kind, fit);
    });
    // Square pictures, kept at their sizes, told apart by their widths; "gone" is not there.
    const std::map<char, int32_t> widths = {{'a', 8}, {'b', 16}, {'c', 32}};
    // A text model's path is the first word of its line: its pictures are named
    // from the working folder, as the test's folder may hold a blank.
    auto pathOf = [&](char picture, bool text) {
        const std::string name = picture == 'x' ? std::string("gone.png") : std::string(1, picture) + ".png";
        return text ? name : (dir_ / name).string();
    };
    const fixtures::WorkingFolder working(dir_.Path());
    for (const auto& [picture, width] : widths) {
        fixtures::WriteFile(
            pathOf(picture, false),
            fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(width, width, 0xFF3366CC)));
    }
    struct Case {
        bool text;  // a text model, else a binary one
        int32_t version;
        std::string pictures;  // one polygon for each, in file order
    };
    const Case cases[] = {
        {false, 4, std::string(600, 'a')},
        {false, 3, "ab"},
        {false, 4, "aba"},
        {false, 4, "ax"},
        {false, 3, "xaxa"},
        {true, 3, "aab"},
        {true, 4, "cabbac"},
        {true, 4, "bx"},
        {false, 4, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? "vtx " : "vxl ") + std::to_string(c.version) + " " +
                     c.pictures.substr(0, 8));
        std::vector<ModelPolygon> polygons;
        for (char picture : c.pictures) {
            polygons.push_back(SquarePolygon(0, 1006));
            polygons.back().customPath = pathOf(picture, c.text);
            polygons.back().name = "MUR";
        }
        const std::string model = (dir_ / (c.text ? "model.vtx" : "model.vxl")).string();
        fixtures::WriteFile(model, c.text ? fixtures::WriteVtx(c.version, polygons)
                                          : fixtures::WriteVxl(c.version, polygons));
        decodes.clear();
        const size_t made = textures.made.size();
        ASSERT_EQ(c.text ? tessaro::ReadVtx(scene_, model) : tessaro::ReadVxl(scene_, model, c.version), 1);

        const std::set<char> named(c.pictures.begin(), c.pictures.end());
        EXPECT_EQ(decodes.size(), named.size());
        for (const auto& [path, count] : decodes) EXPECT_EQ(count, 1) << path;
        const char last = c.pictures.back();
        EXPECT_EQ(tessaro::gTextureTable.paths[6], pathOf(last, c.text));
        if (last == 'x') {
            EXPECT_EQ(tessaro::gTextureTable.names[6], -1);
        } else {
            ASSERT_GT(textures.made.size(), made);
            EXPECT_EQ(tessaro::gTextureTable.names[6], static_cast<int32_t>(textures.made.size()));
            EXPECT_EQ(textures.made.back().width, widths.at(last));
        }
    }

    // The picture changed since: the next read of the model shows it.
    fixtures::WriteFile(pathOf('a', false), fixtures::MakePicture(fixtures::PictureKind::Png,
                                                                  fixtures::Plain(64, 64, 0xFF3366CC)));
    decodes.clear();
    ASSERT_EQ(tessaro::ReadVxl(scene_, (dir_ / "model.vxl").string(), 4), 1);
    EXPECT_EQ(decodes[pathOf('a', false)], 1);
    EXPECT_EQ(textures.made.back().width, 64);

    tessaro::SetImageDecoder(nullptr);
    tessaro::SetTextureGl(nullptr);
}

// A custom picture whose header lies or whose data are broken is refused as a
// missing one is: the picture of the same name in the program's own folder
// takes its place.
TEST_F(SceneTest, CustomPicturesThatCannotBeDecodedFallBackAsMissingOnes)
{
    using fixtures::PictureKind;
    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);
    tessaro::SetImageDecoder(tessaro::DefaultImageDecoder());
    std::filesystem::create_directories(dir_ / "TALV" / "IMAGES");
    const std::string png = fixtures::MakePicture(PictureKind::Png, fixtures::Quadrants(8));
    const std::string gif = fixtures::MakePicture(PictureKind::Gif, fixtures::Quadrants(8));
    fixtures::WriteFile(dir_ / "TALV" / "IMAGES" / "mur.png", png);
    fixtures::WriteFile(dir_ / "TALV" / "IMAGES" / "mur.gif", gif);
    std::string hugeCut = gif.substr(0, gif.size() - 8);
    const uint8_t screen[] = {0x08, 0x2D, 0x7A, 0x12};  // 11528 x 4730
    hugeCut.replace(6, 4, reinterpret_cast<const char*>(screen), 4);
    struct Case {
        const char* what;
        const char* name;
        std::optional<std::string> bytes;  // none: no such file
        bool fallsBack;
    } cases[] = {
        {"sound", "mur.png", png, false},
        {"missing", "mur.png", std::nullopt, true},
        {"header claiming twice the width", "mur.png", fixtures::WithDoubledWidth(PictureKind::Png, png),
         true},
        {"cut half-way", "mur.png", png.substr(0, png.size() / 2), true},
        {"huge screen, pixels cut", "mur.gif", hugeCut, true},
        {"not a picture", "mur.gif", std::string("GIF89a garbage"), true},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = dir_ / ("model" + std::to_string(caseNumber++));
        std::filesystem::create_directories(folder);
        if (c.bytes) fixtures::WriteFile(folder / c.name, *c.bytes);
        const std::string path = (folder / c.name).string();
        const size_t made = textures.made.size();
        ModelPolygon p = SquarePolygon(0, 1006);
        p.customPath = path;
        Read(5, {p});
        const std::string fallback = dir_.Path().string() + "\\TALV\\IMAGES\\" + c.name;
        EXPECT_EQ(tessaro::gTextureTable.paths[6], c.fallsBack ? fallback : path);
        ASSERT_EQ(textures.made.size(), made + 1);  // the sound picture or its stand-in
        EXPECT_EQ(textures.made.back().width, 16);
        EXPECT_GT(tessaro::gTextureTable.names[6], 0);
    }
    tessaro::SetImageDecoder(nullptr);
    tessaro::SetTextureGl(nullptr);
}

}  // namespace

namespace {

// The x of each vertex of each polygon of the group.
std::vector<std::vector<float>> Xs(const tessaro::CPolygonGroup& group)
{
    std::vector<std::vector<float>> xs;
    for (const tessaro::CPolygon& p : group.polygons) {
        xs.emplace_back();
        for (const tessaro::CVertex& v : p.vertices) xs.back().push_back(v.x);
    }
    return xs;
}

TEST(VertexPoolTest, StretchesFollowThePoolAsItGrowsAndIsCopied)
{
    tessaro::CPolygonGroup group;
    std::vector<std::vector<float>> expected;
    // Polygons listed first and given vertices after, or given vertices
    // before they join (as the text reader does), one vertex at a time: the
    // pool moves many times.
    for (int i = 0; i < 40; ++i) {
        const size_t n = 1 + static_cast<size_t>(i % 5);
        tessaro::CPolygon loose;
        tessaro::CPolygon& p = i % 2 ? group.polygons.emplace_back() : loose;
        expected.emplace_back();
        for (size_t k = 0; k < n; ++k) {
            tessaro::CVertex v;
            v.x = static_cast<float>(100 * i + static_cast<int>(k));
            group.AppendVertices(p, 1, v);
            expected.back().push_back(v.x);
        }
        if (i % 2 == 0) group.polygons.push_back(loose);
    }
    EXPECT_EQ(Xs(group), expected);
    EXPECT_EQ(group.vertexPool.size(), 120u);

    // A copy has its own pool: changing it leaves the original as it was.
    tessaro::CPolygonGroup copy = group;
    copy.polygons[3].vertices[0].x = -1;
    EXPECT_EQ(Xs(group), expected);
    EXPECT_EQ(copy.polygons[3].vertices[0].x, -1);
    group = copy;
    copy.polygons[3].vertices[0].x = -2;
    EXPECT_EQ(group.polygons[3].vertices[0].x, -1);

    // More vertices for a polygon whose stretch is not the pool's last: its
    // vertices move to the end, the others stay.
    tessaro::CPolygonGroup more = copy;
    more.AppendVertices(more.polygons[0], {tessaro::CVertex{7}});
    std::vector<std::vector<float>> after = Xs(copy);
    after[0].push_back(7);
    EXPECT_EQ(Xs(more), after);
}

}  // namespace

// Polygons without vertices are kept and counted, a run of identical ones in
// one record: a file of millions of them costs a few records, not millions.
TEST_F(SceneTest, PolygonsWithoutVerticesCountAndARunTakesOneRecord)
{
    ModelPolygon none = Named("MUR");
    none.vertices.clear();
    none.normal[2] = 0;  // a normal is carried by vertices: one without has none
    ModelPolygon red = none;
    red.rgb[0] = 1;
    std::vector<ModelPolygon> polygons(1000, none);
    polygons.push_back(SquarePolygon(0, 0, "MUR"));
    polygons.insert(polygons.end(), 3, red);
    polygons.insert(polygons.end(), 2, none);
    const std::string file = fixtures::WriteVxl(5, polygons);
    auto model = tessaro::ParseVxl(file, 5);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->polygonCount, 1006);
    scene_.Adopt(std::move(*model));
    const tessaro::CPolygonGroup& group = scene_.groups[0];
    ASSERT_EQ(group.polygons.size(), 4u);
    EXPECT_EQ(group.polygons[0].repeat, 1000);
    EXPECT_EQ(group.polygons[1].VertexCount(), 4);
    EXPECT_EQ(group.polygons[2].repeat, 3);
    EXPECT_EQ(group.polygons[3].repeat, 2);
    EXPECT_EQ(group.PolygonCount(), 1006);

    scenetest::RecordingGl gl;
    scene_.DrawModel(gl, tessaro::kDisplayFilled);
    EXPECT_EQ(scene_.drawnCount, 1006);
    // Saved, every polygon is written back in its place: the file read.
    EXPECT_TRUE(tessaro::VxlBytes(scene_) == file);
}

// A head that claims more polygons than follow costs only what follows.
TEST(PolygonArrayTest, GrowsWithThePolygonsReadUpToTheCountClaimed)
{
    std::vector<tessaro::CPolygon> polygons;
    auto add = [&](int i, size_t claimed) {
        tessaro::CPolygon p;
        p.red = static_cast<float>(i);  // each its own, not one run
        tessaro::AppendPolygon(polygons, std::move(p), claimed);
    };
    for (int i = 0; i < 3; ++i) add(i, 50'000'000);
    EXPECT_EQ(polygons.size(), 3u);
    EXPECT_LT(polygons.capacity(), 100u);
    for (int i = 3; i < 43; ++i) add(i, 43);
    EXPECT_EQ(polygons.size(), 43u);
    EXPECT_EQ(polygons.capacity(), 43u);
}
