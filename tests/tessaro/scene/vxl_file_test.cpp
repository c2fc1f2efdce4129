// Binary model files: every version read through the builder's bytes, damaged
// files refused with the scene kept, and version 5 written back.
#include "tessaro/scene/vxl_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace {

using fixtures::ModelPolygon;
using fixtures::SquarePolygon;
using tessaro::CScene;
using tessaro::ParseVxl;

// Gives a polygon a single vertex (1, 2, 3) with normal (0, 0, 1). The three coordinates differ,
// so any swap or sign change of axes shows in the values read back.
ModelPolygon OneVertex()
{
    ModelPolygon p;
    p.vertices = {{1, 2, 3}};
    p.normal[0] = 0, p.normal[1] = 0, p.normal[2] = 1;
    return p;
}

// For a file vertex (1, 2, 3) with normal (0, 0, 1), versions 1 and 3 read back (1, 3, -2) with
// normal (0, -1, 0): x stays, the new y is the file's z, and the new z is minus the file's y.
// Versions 2, 4 and 5 keep the values as written. Every version gives an opacity of 1.
TEST(VxlFile, AxesByVersion)
{
    struct Case {
        int32_t version;
        float x, y, z, nx, ny, nz;
    } cases[] = {
        {1, 1, 3, -2, 0, -1, 0}, {3, 1, 3, -2, 0, -1, 0}, {2, 1, 2, 3, 0, 0, 1},
        {4, 1, 2, 3, 0, 0, 1},   {5, 1, 2, 3, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Version 2 needs the group writer, so the vertex goes into one group "g" whose two extra
        // values are zero.
        std::string bytes = c.version == 2 ? fixtures::WriteVxlV2({{"g", {0, 0}, {OneVertex()}}})
                                           : fixtures::WriteVxl(c.version, {OneVertex()});
        auto model = ParseVxl(bytes, c.version);
        ASSERT_TRUE(model) << c.version;
        const tessaro::CVertex& v = model->groups[0].polygons[0].vertices[0];
        EXPECT_EQ(v.x, c.x) << c.version;
        EXPECT_EQ(v.y, c.y) << c.version;
        EXPECT_EQ(v.z, c.z) << c.version;
        EXPECT_EQ(v.nx, c.nx) << c.version;
        EXPECT_EQ(v.ny, c.ny) << c.version;
        EXPECT_EQ(v.nz, c.nz) << c.version;
        EXPECT_EQ(model->groups[0].polygons[0].opacity, 1.0f);
    }
}

// Version 2 keeps its groups as written: an empty group survives, the group's two extra values are
// read back, and a polygon's own opacity of 0.5 is kept.
TEST(VxlFile, Version2KeepsItsGroupsAndOpacity)
{
    ModelPolygon half = SquarePolygon(0);
    half.opacity = 0.5f;
    ModelPolygon billboard = SquarePolygon(1, 1003);
    auto bytes = fixtures::WriteVxlV2(
        {{"murs", {7, 8}, {SquarePolygon(0), half}}, {"vide", {0, 0}, {}}, {"toit", {0, 0}, {billboard}}}, 2);
    CScene scene;
    auto model = ParseVxl(bytes, 2);
    ASSERT_TRUE(model);
    scene.Adopt(std::move(*model));
    // The names and extra values below are checked through the scene, after Adopt has taken the
    // model.
    ASSERT_EQ(scene.groupCount, 3);
    EXPECT_EQ(scene.groups[0].name, "murs");
    EXPECT_EQ(scene.groups[0].extra[1], 8);
    EXPECT_EQ(scene.groups[0].polygons[1].opacity, 0.5f);
    EXPECT_TRUE(scene.groups[1].polygons.empty());
    // Version 2 names nothing: its id-1003 polygons stay ordinary, centred on their mean.
    const tessaro::CPolygon& b = scene.groups[2].polygons[0];
    EXPECT_EQ(b.entityName, "");
    EXPECT_FLOAT_EQ(b.centre.x, 1);
    EXPECT_FLOAT_EQ(b.centre.y, 1);
    // The totals run across all groups: 2 + 0 + 1 polygons, and 3 squares × 4 vertices = 12.
    EXPECT_EQ(scene.polygonCount, 3);
    EXPECT_EQ(scene.vertexTotal, 12);
}

// In versions 1, 3, 4 and 5, a polygon with texture id 1003 is renamed "BILLBOARD" whatever name
// the file gives it, and it gets a half-width of 1. Only version 5 keeps another polygon's own
// name, and only version 5 is checked for that.
TEST(VxlFile, BillboardsAndNames)
{
    ModelPolygon named = SquarePolygon(0, 0, "ABCDEFGHI");
    ModelPolygon billboard = SquarePolygon(0, 1003, "whatever");
    for (int32_t version : {1, 3, 4, 5}) {
        auto model = ParseVxl(fixtures::WriteVxl(version, {named, billboard}), version);
        ASSERT_TRUE(model);
        const auto& polygons = model->groups[0].polygons;
        if (version == 5) EXPECT_EQ(polygons[0].entityName, "ABCDEFGHI");
        const tessaro::CPolygon& b = polygons[1];
        EXPECT_EQ(b.entityName, "BILLBOARD") << version;
        EXPECT_FLOAT_EQ(b.halfWidth, 1) << version;
        // Versions 1, 3 and 5 put the square's own texture corners in place.
        const float u0 = version == 4 ? 0.0f : 1.0f;
        EXPECT_EQ(b.vertices[0].u, u0) << version;
        EXPECT_EQ(b.vertices[0].v, u0) << version;
    }
}

// A file that ends before what its counts announce is cut short; one holding a
// value no model holds (a negative count, another version) is no model.
TEST(VxlFile, DamagedFilesAreRefused)
{
    using tessaro::ModelProblem;
    // The reference file holds two polygons. The first has texture id 1006 and the name "x", so
    // each offset below points into that first polygon.
    const std::string good = fixtures::WriteVxl(5, {SquarePolygon(0, 1006, "x"), SquarePolygon(1)});
    // Returns a copy of the good file with four bytes at the given offset overwritten by the
    // value, in host byte order.
    auto withInt = [&](size_t at, int32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // This gives 296: 8 bytes of head (the polygon count is at offset 4), a 9-byte name, 16 and 8
    // further bytes, then a 255-byte custom path. That lands on the first polygon's vertex count.
    const size_t vertexCountAt = 8 + 9 + 16 + 8 + 255;
    struct Case {
        const char* what;
        std::string bytes;
        int32_t version;
        ModelProblem why;
    } cases[] = {
        {"negative polygon count", withInt(4, -1), 5, ModelProblem::NotAModel},
        {"polygon count beyond the data", withInt(4, 1000000), 5, ModelProblem::CutShort},
        {"count of two billion", withInt(4, 2000000000), 5, ModelProblem::CutShort},
        {"negative vertex count", withInt(vertexCountAt, -4), 5, ModelProblem::NotAModel},
        {"vertex count beyond the data", withInt(vertexCountAt, 100000), 5, ModelProblem::CutShort},
        {"cut after the head", good.substr(0, 8), 5, ModelProblem::CutShort},
        {"cut inside the custom path", good.substr(0, 8 + 9 + 16 + 8 + 100), 5, ModelProblem::CutShort},
        {"cut inside a vertex", good.substr(0, good.size() - 2), 5, ModelProblem::CutShort},
        {"cut inside the version", good.substr(0, 3), 5, ModelProblem::NotAModel},
        {"empty", "", 5, ModelProblem::NotAModel},
        {"version differs from the reader's", good, 4, ModelProblem::NotAModel},
        {"version 2 with a negative group count",
         fixtures::WriteVxlV2({}).replace(4, 4, std::string("\xff\xff\xff\xff", 4)), 2,
         ModelProblem::NotAModel},
        {"version 2 with more extra records than data",
         fixtures::WriteVxlV2({{"g", {0, 0}, {}}}, 0).replace(8, 4, std::string("\x00\x00\x01\x00", 4)), 2,
         ModelProblem::CutShort},
        {"version 2 cut inside a group header",
         fixtures::WriteVxlV2({{"g", {0, 0}, {SquarePolygon(1)}}}).substr(0, 60), 2, ModelProblem::CutShort},
    };
    // Each damaged file must be refused and must report its own problem. The result starts at
    // None, so a reader that never sets it fails the check.
    for (const Case& c : cases) {
        ModelProblem why = ModelProblem::None;
        EXPECT_FALSE(ParseVxl(c.bytes, c.version, {}, &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    // The unedited file still reads, so each refusal above comes from the edit alone.
    EXPECT_TRUE(ParseVxl(good, 5));
}

// A read that fails returns 0 and leaves the scene from the earlier good read as it was. For a
// missing file the version probe gives a result that tests false, while a file whose first four
// bytes hold -1 gives -1, so the two cases are told apart.
TEST(VxlFile, FailedReadKeepsTheSceneAndProbeTellsMissingFromMinusOne)
{
    fixtures::ScratchDir dir("vxl_keep");
    fixtures::WriteFile(dir / "good.vxl", fixtures::WriteVxl(4, {SquarePolygon(3)}));
    std::string bad = fixtures::WriteVxl(4, {SquarePolygon(3)});
    // Dropping the last byte cuts the final vertex short.
    fixtures::WriteFile(dir / "bad.vxl", bad.substr(0, bad.size() - 1));
    fixtures::WriteFile(dir / "minus.vxl", std::string("\xff\xff\xff\xff", 4));
    CScene scene;
    ASSERT_EQ(tessaro::ReadVxl(scene, (dir / "good.vxl").string(), 4), 1);
    EXPECT_EQ(tessaro::ReadVxl(scene, (dir / "bad.vxl").string(), 4), 0);
    ASSERT_EQ(scene.groups.size(), 1u);
    // The vertex still comes from good.vxl, so the failed read changed nothing.
    EXPECT_EQ(scene.groups[0].polygons[0].vertices[0].y, 3);

    EXPECT_FALSE(tessaro::ReadVxlVersion((dir / "none.vxl").string()));
    EXPECT_EQ(tessaro::ReadVxlVersion((dir / "minus.vxl").string()), -1);
    EXPECT_EQ(tessaro::ReadVxlVersion((dir / "good.vxl").string()), 4);
}

// Each named reader accepts only files of its own version. It returns 0 and reports NotAModel for
// the other four, and it fills the scene and sets scene.version for its own.
TEST(VxlFile, NamedReadersReadTheirVersionOnly)
{
    fixtures::ScratchDir dir("vxl_named");
    using Reader = int32_t (*)(CScene&, const std::string&, tessaro::ModelProblem*);
    const Reader readers[] = {tessaro::ReadVxlV1, tessaro::ReadVxlV2, tessaro::ReadVxlV3, tessaro::ReadVxlV4,
                              tessaro::ReadVxlV5};
    for (int32_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        const std::string path = (dir / ("v" + std::to_string(version) + ".vxl")).string();
        fixtures::WriteFile(path, version == 2 ? fixtures::WriteVxlV2({{"g", {0, 0}, {OneVertex()}}})
                                               : fixtures::WriteVxl(version, {OneVertex()}));
        EXPECT_EQ(tessaro::ReadVxlVersion(path), version);
        for (int32_t reader = 1; reader <= 5; ++reader) {
            CScene scene;
            tessaro::ModelProblem problem = tessaro::ModelProblem::None;
            // The readers array is indexed from 0, so reader n sits at index n - 1.
            const int32_t ok = readers[reader - 1](scene, path, &problem);
            EXPECT_EQ(ok, reader == version ? 1 : 0) << reader;
            if (reader != version) {
                EXPECT_EQ(problem, tessaro::ModelProblem::NotAModel);
                continue;
            }
            ASSERT_EQ(scene.groups.size(), 1u);
            // Versions 1 and 3 move the file's z of 3 into y, while the others keep y at 2, as in
            // AxesByVersion.
            const bool zUp = version == 1 || version == 3;
            ASSERT_FALSE(scene.groups[0].polygons.at(0).vertices.empty());
            EXPECT_EQ(scene.groups[0].polygons[0].vertices[0].y, zUp ? 3 : 2);
            EXPECT_EQ(scene.version, version);
        }
    }
    // The version check refuses -1 and 0 but accepts 6 as well as 1 and 5.
    for (int32_t version : {-1, 0}) EXPECT_EQ(tessaro::CheckModelVersion(version), 0);
    for (int32_t version : {1, 5, 6}) EXPECT_EQ(tessaro::CheckModelVersion(version), 1);
}

// A count of 50,000,000 polygons, or of groups in version 2, placed at offset 4 of a file a few
// dozen bytes long, is refused as CutShort without the rest being read.
TEST(VxlFile, HeadsClaimingMoreThanTheFileHoldsAreRefusedBeforeTheRest)
{
    fixtures::ScratchDir dir("vxl_claims");
    std::string bytes = fixtures::WriteVxl(4, {OneVertex()});
    const int32_t claim = 50000000;
    std::memcpy(bytes.data() + 4, &claim, 4);
    const std::string path = (dir / "claim.vxl").string();
    fixtures::WriteFile(path, bytes);
    std::string groups = fixtures::WriteVxlV2({{"g", {0, 0}, {OneVertex()}}});
    std::memcpy(groups.data() + 4, &claim, 4);
    const std::string v2 = (dir / "groups.vxl").string();
    fixtures::WriteFile(v2, groups);
    CScene scene;
    tessaro::ModelProblem problem = tessaro::ModelProblem::None;
    EXPECT_EQ(tessaro::ReadVxlV4(scene, path, &problem), 0);
    EXPECT_EQ(problem, tessaro::ModelProblem::CutShort);
    EXPECT_EQ(tessaro::ReadVxlV2(scene, v2, &problem), 0);
    EXPECT_EQ(problem, tessaro::ModelProblem::CutShort);
    // Junk after the last polygon is left alone.
    fixtures::WriteFile(path, fixtures::WriteVxl(4, {OneVertex()}) + std::string(100000, '\x7f'));
    EXPECT_EQ(tessaro::ReadVxlV4(scene, path, &problem), 1);
    EXPECT_EQ(problem, tessaro::ModelProblem::None);
}

TEST(VxlFile, Version3SavedAsVersion5ReadsBackTheSameModel)
{
    // The custom slot is emptied first, so the path checked after Adopt can only come from the
    // version 3 file.
    tessaro::gTextureTable.paths[tessaro::kCustomTextureSlot].clear();
    ModelPolygon custom = SquarePolygon(2, 1006);
    custom.customPath = "C:\\textures\\mine.bmp";
    ModelPolygon untextured = SquarePolygon(5);
    untextured.vertices[1] = {4, 5, 6};
    CScene scene;
    auto model = ParseVxl(fixtures::WriteVxl(3, {custom, untextured, SquarePolygon(1, 1003)}), 3);
    ASSERT_TRUE(model);
    scene.Adopt(std::move(*model));
    // Adopt puts the custom path of the id-1006 polygon into slot 6 of the global texture table.
    EXPECT_EQ(tessaro::gTextureTable.paths[6], "C:\\textures\\mine.bmp");

    // VxlBytes writes version 5, so the model read back shows what that version keeps from a
    // version 3 scene.
    auto back = ParseVxl(tessaro::VxlBytes(scene), 5);
    ASSERT_TRUE(back);
    const auto& before = scene.groups[0].polygons;
    const auto& after = back->groups[0].polygons;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].vertices.size(), before[i].vertices.size());
        for (size_t k = 0; k < before[i].vertices.size(); ++k) {
            EXPECT_EQ(after[i].vertices[k].x, before[i].vertices[k].x);
            EXPECT_EQ(after[i].vertices[k].y, before[i].vertices[k].y);
            EXPECT_EQ(after[i].vertices[k].z, before[i].vertices[k].z);
            EXPECT_EQ(after[i].vertices[k].u, before[i].vertices[k].u);
        }
        EXPECT_EQ(after[i].textureId, before[i].textureId);
    }
    // The id-1003 polygon is a billboard again after the round trip, since versions 3 and 5 both
    // name it.
    EXPECT_EQ(after[2].entityName, "BILLBOARD");
    // Exactly one custom texture load, with the same path, comes back from the saved bytes.
    const std::vector<tessaro::CustomTextureLoad> loads = back->customTextures.InOrder();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "C:\\textures\\mine.bmp");
}

// Saving writes every group, yet the polygons come back in a single group in file order (1 + 2 =
// 3). Names are cut to 9 bytes: "BILLBOARDS-AND-MORE" is stored as "BILLBOARD", starting at offset
// 8.
TEST(VxlFile, SavingWritesEveryGroupAndCutsNamesToNineBytes)
{
    ModelPolygon longName = SquarePolygon(0);
    ModelPolygon stray = SquarePolygon(0);
    stray.textured = 0;
    stray.textureId = 0;
    CScene scene;
    auto model =
        ParseVxl(fixtures::WriteVxlV2({{"a", {0, 0}, {longName}}, {"b", {0, 0}, {stray, stray}}}), 2);
    ASSERT_TRUE(model);
    scene.Adopt(std::move(*model));
    scene.groups[0].polygons[0].entityName = "BILLBOARDS-AND-MORE";
    // Only the second copy of stray gets a texture id; it keeps textured = 0.
    scene.groups[1].polygons[1].textureId = 1012;  // an id without the flag is saved textured

    const std::string bytes = tessaro::VxlBytes(scene);
    EXPECT_EQ(bytes.substr(8, 9), "BILLBOARD");
    auto back = ParseVxl(bytes, 5);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->groups[0].polygons.size(), 3u);
    EXPECT_EQ(back->groups[0].polygons[0].entityName, "BILLBOARD");
    EXPECT_EQ(back->groups[0].polygons[2].textured, 1);
    EXPECT_EQ(back->groups[0].polygons[2].textureId, 1012);
    // Saving also sets textured on the scene's own polygon, not only in the bytes.
    EXPECT_EQ(scene.groups[1].polygons[1].textured, 1);
}

// Writing over the file that was just read must succeed and read back its two polygons. A write
// into a missing folder returns 0. Afterwards model.vxl is the only entry in the folder, so no
// temporary file is left behind.
TEST(VxlFile, WriteGoesThroughATemporaryFileAndReportsFailure)
{
    fixtures::ScratchDir dir("vxl_write");
    const std::string path = (dir / "model.vxl").string();
    fixtures::WriteFile(path, fixtures::WriteVxl(5, {SquarePolygon(0), SquarePolygon(1)}));
    CScene scene;
    ASSERT_EQ(tessaro::ReadVxl(scene, path, 5), 1);
    ASSERT_EQ(tessaro::WriteVxl(scene, path), 1);  // over the file it was read from
    CScene again;
    ASSERT_EQ(tessaro::ReadVxl(again, path, 5), 1);
    EXPECT_EQ(again.groups[0].polygons.size(), 2u);
    EXPECT_EQ(tessaro::WriteVxl(scene, (dir / "no-such-folder" / "x.vxl").string()), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
