// The rules behind the frame's bars and dialogs, without a window: the
// information bar's entity list, texture paths and Apply; the colour picker's
// keys and chosen cell; the slide-show editor's operations; the snapshot's
// names, folders and formats; the preview sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/test_support.h"
#include "tessaro/frame/colour_picker.h"
#include "tessaro/frame/diaporama_dlg.h"
#include "tessaro/frame/frame_actions.h"
#include "tessaro/frame/info_bar.h"
#include "tessaro/frame/picture_preview.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/scene/texture_table.h"

namespace {

using namespace tessaro;

CPolygon Named(const std::string& name, int32_t textureId = 0, int32_t textured = 0)
{
    CPolygon p;
    p.entityName = name;
    p.textureId = textureId;
    p.textured = textured;
    return p;
}

void Fill(CScene& scene, int32_t version, int32_t kind, const std::vector<std::vector<std::string>>& groups)
{
    scene.version = version;
    scene.modelKind = kind;
    for (size_t g = 0; g < groups.size(); ++g) {
        CPolygonGroup group;
        group.name = "g" + std::to_string(g);
        for (const std::string& name : groups[g]) {
            group.polygons.push_back(Named(name));
            group.AppendVertices(group.polygons.back(), 3, {});
        }
        scene.groups.push_back(group);
    }
}

TEST(InfoBarRules, EntityListByVersionAndExactNames)
{
    struct Case {
        int32_t version, kind;
        std::vector<std::vector<std::string>> groups;
        std::vector<std::string> expected;
    } cases[] = {
        // A name that begins another one listed earlier stays reachable.
        {5, 1, {{"MUR2", "MUR", "MUR2"}}, {"MUR2", "MUR"}},
        {5, 1, {{"MUR"}, {"MUR2", "MUR"}}, {"MUR", "MUR2"}},
        // Names differing in case are different entities (Apply matches exactly).
        {4, 0, {{"Mur", "MUR", "Mur"}}, {"Mur", "MUR"}},
        {1, 0, {{"A", "B"}}, {"AUCUN"}},
        {4, 1, {{"A", "B"}}, {"AUCUN"}},  // binary models carry names from version 5
        {2, 0, {{"A"}, {}, {"B"}}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        CScene scene;
        Fill(scene, c.version, c.kind, c.groups);
        EXPECT_EQ(EntityListNames(scene, plat::kLanguageFrench), c.expected) << c.version << "/" << c.kind;
    }
    CScene scene;
    Fill(scene, 5, 1, {{"A", "B"}, {"C"}});
    EXPECT_EQ(GroupTreeLines(scene, plat::kLanguageFrench),
              (std::vector<std::string>{"Model 3D", "g0 (2 polygones)", "g1 (1 polygones)"}));
    EXPECT_EQ(GroupTreeLines(scene, plat::kLanguageEnglish),
              (std::vector<std::string>{"Model 3D", "g0 (2 polygons)", "g1 (1 polygons)"}));
    Fill(scene, 1, 0, {{"A"}});
    EXPECT_EQ(EntityListNames(scene, plat::kLanguageEnglish), std::vector<std::string>{"NONE"});
}

TEST(InfoBarRules, ApplyChangesEveryPolygonOfTheExactName)
{
    CScene scene;
    Fill(scene, 5, 1, {{"MUR", "MUR2", "mur"}, {"MUR"}});
    scene.groups[0].polygons[0].textureId = 1003;
    scene.groups[0].polygons[0].textured = 1;
    scene.groups[1].polygons[0].textureId = 1003;
    EntityChange change;
    change.name = "MUR";
    change.hide = true;
    change.useTexture = true;
    change.rgb[0] = 0, change.rgb[1] = 1, change.rgb[2] = 0;
    std::vector<int32_t> loaded;
    EXPECT_EQ(ApplyEntityChange(scene, change, [&](int32_t slot) { loaded.push_back(slot); }), 2);
    for (const CPolygon* p : {&scene.groups[0].polygons[0], &scene.groups[1].polygons[0]}) {
        EXPECT_EQ(p->visible, 0);
        EXPECT_EQ(p->green, 1.0f);
        EXPECT_EQ(p->textured, 1);  // a texture id and "use the texture"
        EXPECT_EQ(p->textureId, 1003);
    }
    EXPECT_TRUE(loaded.empty());  // no picture in the bar: the polygons keep theirs
    EXPECT_EQ(scene.groups[0].polygons[1].visible, 1);
    EXPECT_EQ(scene.groups[0].polygons[2].visible, 1);

    // A picture that no slot holds replaces the slot's picture, once.
    change.hasTexture = true;
    change.foundTextureId = -1;
    ApplyEntityChange(scene, change, [&](int32_t slot) { loaded.push_back(slot); });
    EXPECT_EQ(loaded, std::vector<int32_t>{3});
    // A picture a slot holds: the polygons take that slot's id.
    change.foundTextureId = 1010;
    ApplyEntityChange(scene, change, nullptr);
    EXPECT_EQ(scene.groups[1].polygons[0].textureId, 1010);
    // Shown again, texture off.
    change.hide = false;
    change.useTexture = false;
    ApplyEntityChange(scene, change, nullptr);
    EXPECT_EQ(scene.groups[1].polygons[0].visible, 1);
    EXPECT_EQ(scene.groups[1].polygons[0].textured, 0);
}

TEST(InfoBarRules, TexturePathsOfPolygons)
{
    gTextureTable.paths[3] = "/prog/data/texture/1003.tga";
    gTextureTable.paths[4] = "brique.tga";
    gTextureTable.paths[510] = "/models/bois.jpg";
    EXPECT_EQ(PolygonTexturePath(Named("A", 1003, 1), "/prog"), "/prog/data/texture/1003.tga");
    EXPECT_EQ(PolygonTexturePath(Named("A", 1004, 0), "/prog"), "/prog/data/texture/brique.tga");
    EXPECT_EQ(PolygonTexturePath(Named("A", 2010, 1), "/prog"), "/models/bois.jpg");
    EXPECT_EQ(PolygonTexturePath(Named("A", 0, 0), "/prog"), std::nullopt);
    EXPECT_EQ(PolygonTexturePath(Named("A", 1200, 1), "/prog"), std::nullopt);  // empty slot
    EXPECT_EQ(PolygonTexturePath(Named("A", 9999, 1), "/prog"), std::nullopt);  // no slot
    gTextureTable.paths[3].clear();
    gTextureTable.paths[4].clear();
    gTextureTable.paths[510].clear();
}

TEST(ColourPickerGrid, ArrowKeysWrapThroughTheGridAndBoxes)
{
    using K = PickerKey;
    struct Case {
        bool hasDefault, hasCustom;
        int32_t from;
        K key;
        int32_t to;
    } cases[] = {
        {false, true, 0, K::Right, 1},
        {false, true, 7, K::Right, 8},  // end of a row: the next row's start
        {false, true, 39, K::Right, kCellCustom},
        {false, true, kCellCustom, K::Right, 0},
        {true, true, kCellCustom, K::Right, kCellDefault},
        {true, true, kCellDefault, K::Right, 0},
        {false, false, 39, K::Right, 0},
        {false, true, 8, K::Left, 7},
        {false, true, 0, K::Left, kCellCustom},
        {true, true, 0, K::Left, kCellDefault},
        {true, true, kCellDefault, K::Left, kCellCustom},
        {true, false, kCellDefault, K::Left, 39},
        {false, true, kCellCustom, K::Left, 39},
        {false, false, 0, K::Left, 39},
        {false, true, 3, K::Down, 11},
        {false, true, 35, K::Down, kCellCustom},
        {true, false, 35, K::Down, kCellDefault},
        {false, false, 35, K::Down, 0},
        {true, true, kCellCustom, K::Down, kCellDefault},
        {false, true, kCellCustom, K::Down, 0},
        {true, true, kCellDefault, K::Down, 0},
        {false, true, 11, K::Up, 3},
        {true, true, 3, K::Up, kCellDefault},
        {false, true, 3, K::Up, kCellCustom},
        {false, false, 3, K::Up, 39},
        {true, true, kCellDefault, K::Up, kCellCustom},
        {true, false, kCellDefault, K::Up, 39},
        {false, true, kCellCustom, K::Up, 39},
        {false, true, kCellNone, K::Up, 0},
    };
    for (const Case& c : cases) {
        ColourPickerGrid grid{c.hasDefault, c.hasCustom};
        EXPECT_EQ(grid.Move(c.from, c.key), c.to)
            << c.hasDefault << c.hasCustom << " from " << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST(ColourPickerGrid, ChosenCellAndColours)
{
    const ColourPickerGrid grid{false, true};
    EXPECT_EQ(grid.InitialCell(ColourRef(255, 0, 0)), 16);  // "Red"
    EXPECT_EQ(grid.InitialCell(ColourRef(1, 2, 3)), kCellCustom);
    EXPECT_EQ((ColourPickerGrid{false, false}.InitialCell(ColourRef(1, 2, 3))), kCellNone);
    EXPECT_EQ((ColourPickerGrid{true, true}.InitialCell(kPickerDefaultColour)), kCellDefault);
    EXPECT_EQ(grid.CellColour(39, 5), ColourRef(255, 255, 255));
    EXPECT_EQ(grid.CellColour(kCellCustom, 5), 5u);
    EXPECT_EQ(grid.CellColour(kCellDefault, 5), kPickerDefaultColour);
    EXPECT_STREQ(kPickerColours[35].name, "Pale green ");
}

DiapositiveTable Slides(int n)
{
    DiapositiveTable t;
    for (int i = 1; i <= n; ++i)
        t.push_back({"m" + std::to_string(i) + ".vxl", "c" + std::to_string(i), i, 0});
    return t;
}

std::vector<std::string> Paths(const DiaporamaEditor& e)
{
    std::vector<std::string> p;
    for (const DiapositiveRecord& s : e.Slides()) p.push_back(s.modelPath);
    return p;
}

TEST(DiaporamaEditor, OperationsAndTheirBounds)
{
    DiaporamaEditor e(Slides(5));
    EXPECT_TRUE(e.Delete(1));  // slide 2 of 5
    EXPECT_EQ(Paths(e), (std::vector<std::string>{"m1.vxl", "m3.vxl", "m4.vxl", "m5.vxl"}));
    EXPECT_EQ(e.Lines(), (std::vector<int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(e.LineText(1, plat::kLanguageFrench), "Diapositive 3");
    EXPECT_EQ(e.LineText(1, plat::kLanguageEnglish), "Slide 3");
    EXPECT_FALSE(e.Delete(-1));  // no current line
    EXPECT_FALSE(e.Delete(4));
    EXPECT_EQ(e.MoveUp(0), -1);    // the first line does not move up
    EXPECT_EQ(e.MoveDown(3), -1);  // nor the last down
    EXPECT_EQ(e.MoveDown(-1), -1);
    EXPECT_EQ(e.MoveDown(0), 1);
    EXPECT_EQ(Paths(e), (std::vector<std::string>{"m3.vxl", "m1.vxl", "m4.vxl", "m5.vxl"}));
    EXPECT_EQ(e.Lines(), (std::vector<int32_t>{3, 1, 4, 5}));  // texts move with their lines
    EXPECT_EQ(e.MoveUp(3), 2);
    EXPECT_EQ(Paths(e), (std::vector<std::string>{"m3.vxl", "m1.vxl", "m5.vxl", "m4.vxl"}));

    // Two lines stored: tempo and rotation only.
    SlideFields f{"new.vxl", std::string(60, 'x'), 9, 1};
    e.Store({0, 1}, f);
    EXPECT_EQ(e.Slides()[0].tempo, 9);
    EXPECT_EQ(e.Slides()[1].rotation, 1);
    EXPECT_EQ(e.Slides()[0].modelPath, "m3.vxl");
    EXPECT_EQ(e.Slides()[1].caption, "c1");
    // One line: path and caption too, the caption cut to 39 characters.
    e.Store({2}, f);
    EXPECT_EQ(e.Slides()[2].modelPath, "new.vxl");
    EXPECT_EQ(e.Slides()[2].caption, std::string(39, 'x'));
    SlideFields shown;
    ASSERT_TRUE(e.FieldsFor({0, 2}, shown));
    EXPECT_EQ(shown.modelPath, " ");
    EXPECT_EQ(shown.tempo, 9);
    EXPECT_FALSE(e.FieldsFor({}, shown));

    // Adding stops at 200 slides.
    DiaporamaEditor full(Slides(199));
    EXPECT_TRUE(full.Add(f));
    EXPECT_EQ(full.Count(), 200);
    EXPECT_EQ(full.LineText(199, plat::kLanguageFrench), "Diapositive 200");
    EXPECT_FALSE(full.Add(f));
    EXPECT_EQ(full.Count(), 200);
    // Previous with no slide: an empty show has nothing to select, move or delete.
    DiaporamaEditor empty(DiapositiveTable{});
    EXPECT_EQ(empty.MoveUp(0), -1);
    EXPECT_FALSE(empty.Delete(0));
    EXPECT_FALSE(empty.FieldsFor({0}, shown));
}

// A browsed model goes into the slide as a path the show resolves back to it:
// from the slide-show folder (version 1 and above) or its "vue3D" folder.
TEST(DiaporamaEditor, BrowsedModelIsKeptRelativeToTheShow)
{
    struct Case {
        SlideFolders folders;
        const char* file;
        const char* modelPath;
    };
    const Case cases[] = {
        {{"/demo/TESSARO", 1, "/demo/TESSARO"}, "/demo/VUE3D/maison.vtx", "..\\VUE3D\\maison.vtx"},
        {{"/demo/TESSARO", 2, ""}, "/demo/TESSARO/a b.vxl", "a b.vxl"},
        {{"/demo/TESSARO", 0, ""}, "/demo/TESSARO/vue3D/m.vxl", "m.vxl"},
        {{"/demo/TESSARO", -1, ""}, "/demo/VUE3D/m.vxl", "..\\..\\VUE3D\\m.vxl"},
        {{"", 1, ""}, "/demo/VUE3D/m.vxl", "/demo/VUE3D/m.vxl"},  // no show read: the full path
    };
    for (const Case& c : cases) EXPECT_EQ(SlideModelPathOf(c.folders, c.file), c.modelPath) << c.file;
}

TEST(SnapshotRules, FormatsFoldersAndNames)
{
    struct Format {
        const char* path;
        std::optional<SnapshotFormat> format;
    } formats[] = {
        {"/a/shot.bmp", SnapshotFormat::Bmp},
        {"/a/shot.jpg", SnapshotFormat::Jpeg},
        {"/a/shot.png", SnapshotFormat::Png},
        {"/a/shot.tga", SnapshotFormat::Tga},
        {"/a/shot.tiff", SnapshotFormat::Tiff},
        {"/a/shot.tif", std::nullopt},
        {"/a/SHOT.PNG", SnapshotFormat::Png},
        {"/a/shot.Tiff", SnapshotFormat::Tiff},
        {"/a/SHOT.TIF", std::nullopt},
        {"/a/shot", std::nullopt},
        // The extension is the text after the last dot, not the first.
        {"/Tools.x/images/m.bmp", SnapshotFormat::Bmp},
        {"/a.png/shot", std::nullopt},
        {"/a/shot.png.txt", std::nullopt},
    };
    for (const Format& f : formats) EXPECT_EQ(SnapshotFormatOf(f.path), f.format) << f.path;

    EXPECT_EQ(SnapshotExtensionOf("/a/shot.tif"), "tif");
    EXPECT_EQ(SnapshotExtensionOf("/a/shot.tiff"), "tiff");
    EXPECT_EQ(SnapshotExtensionOf("/a/SHOT.TIFF"), "tiff");
    EXPECT_EQ(SnapshotExtensionOf("/a/SHOT.PNG"), "png");
    EXPECT_EQ(SnapshotFilterIndex("tif"), 1);
    EXPECT_EQ(SnapshotFilterIndex("tiff"), 5);
    EXPECT_EQ(SnapshotFilterIndex("tga"), 4);
    EXPECT_EQ(SnapshotFilterIndex("png"), 3);
    EXPECT_EQ(SnapshotFilterIndex("jpg"), 2);
    EXPECT_EQ(SnapshotFilterIndex("bmp"), 1);

    EXPECT_EQ(SnapshotInitialFolder("", "C:\\data\\VUE3D\\Beton\\A12.vxl"), "C:\\data\\Images\\");
    EXPECT_EQ(SnapshotInitialFolder("", "/data/vues3d/x/A12.vxl"), "/data/Images/");
    EXPECT_EQ(SnapshotInitialFolder("/shows/Vue3D", "/data/vue3d/m.vxl"), "/shows/Vue3D");
    EXPECT_EQ(SnapshotInitialFolder("", ""), "");

    EXPECT_EQ(ExportImageName("C:\\data\\VUE3D\\Beton\\A12.vxl"), "A12");
    EXPECT_EQ(ExportImageName("C:\\rev1.2\\m.vxl"), "m");
    EXPECT_EQ(ExportImageName("/rev1.2/noext"), "");
    EXPECT_EQ(ExportImageName(""), "sans_nom");
}

// The snapshot dialog opens in the Images folder beside the models when it
// exists; else in the model's own folder, or the nearest one above it left;
// always a whole path that exists, never the working folder.
TEST(SnapshotRules, StartFolderExistsAndIsNeverTheWorkingFolder)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("snapshot_start");
    fs::create_directories(dir / "with/VUE3D/Beton");
    fs::create_directories(dir / "with/Images");
    fs::create_directories(dir / "without/vue3d/Beton");
    fs::create_directories(dir / "shows");
    fs::create_directories(dir / "TESSARO");
    const fs::path before = fs::current_path();
    fs::current_path(dir / "TESSARO");
    const std::string root = fs::current_path().parent_path().string();
    struct Case {
        std::string diaporamaFolder, model, folder;
    };
    const Case cases[] = {
        {"", root + "/with/VUE3D/Beton/A12.vxl", root + "/with/Images"},
        {"", root + "/without/vue3d/Beton/A12.vxl", root + "/without/vue3d/Beton"},
        {"", "../with/VUE3D/m.vtx", root + "/with/Images"},
        {"", "../without/vue3d/m.vtx", root + "/without/vue3d"},
        {"", root + "/without/vue3d/gone/deeper/m.vtx", root + "/without/vue3d"},
        {"", root + "\\TESSARO\\..\\without\\VUE3D\\m.vtx", root + "/without/vue3d"},
        {root + "/shows/", root + "/with/VUE3D/m.vtx", root + "/shows"},
        {root + "/gone/", root + "/without/vue3d/m.vtx", root + "/without/vue3d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapshotStartFolder(c.diaporamaFolder, c.model), c.folder) << c.diaporamaFolder << c.model;
    fs::current_path(before);
}

TEST(PicturePreview, SizesByRule)
{
    struct Case {
        PreviewRule rule;
        int32_t w, h, sw, sh;
    } cases[] = {
        {PreviewRule::SquareTo128, 64, 64, 128, 128},       {PreviewRule::SquareTo128, 512, 512, 128, 128},
        {PreviewRule::SquareTo128, 300, 200, 300, 200},     {PreviewRule::LongerSideTo128, 64, 64, 64, 64},
        {PreviewRule::LongerSideTo128, 512, 512, 128, 128}, {PreviewRule::LongerSideTo128, 300, 200, 128, 85},
        {PreviewRule::LongerSideTo128, 10, 1000, 1, 128},
    };
    for (const Case& c : cases) {
        int32_t sw = 0, sh = 0;
        PreviewSize(c.rule, c.w, c.h, sw, sh);
        EXPECT_EQ(sw, c.sw) << c.w << "x" << c.h;
        EXPECT_EQ(sh, c.sh) << c.w << "x" << c.h;
    }
}

// The main window's two command tables together: one entry per id and per
// action, the tool bar's 22 pictures each on one button, and every menu text
// in both languages but for the items of the French menu only.
TEST(CommandTables, EachCommandAndButtonDeclaredOnce)
{
    std::set<int32_t> ids;
    std::set<std::string> actions;
    for (const WindowCommand& command : WindowCommands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_TRUE(actions.insert(command.action).second) << command.action;
        if (command.menu.english) EXPECT_TRUE(command.menu.french) << command.id;
        if (command.button.picture >= 0) {
            EXPECT_TRUE(command.button.tip.french && command.button.tip.english) << command.id;
        }
    }
    const std::vector<WindowCommand> buttons = ToolBarCommands();
    ASSERT_EQ(buttons.size(), 22u);
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].button.picture, static_cast<int32_t>(i));
    EXPECT_EQ(buttons.front().id, 57600);  // New
    EXPECT_EQ(buttons.back().id, 32816);   // next slide, before the viewpoint buttons
    std::set<int32_t> frenchOnly;
    for (const WindowCommand& command : WindowCommands())
        if (command.menu.french && !command.menu.english) frenchOnly.insert(command.id);
    EXPECT_EQ(frenchOnly, (std::set<int32_t>{32829, 32832}));
}

}  // namespace
