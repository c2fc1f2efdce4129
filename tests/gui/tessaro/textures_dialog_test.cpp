// The Textures dialog: each texture of the list shows under the letters of its
// name and previews its own picture when chosen, whatever its name; the floor's
// picture also when it lies outside the texture folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "fixtures/files.h"
#include "fixtures/picture_builder.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/resources.h"
#include "support/test_support.h"
#include "tessaro/frame/dialogs.h"
#include "tessaro/scene/texture_table.h"

namespace {

using namespace tessaro;

constexpr int32_t kPreview = 1058, kList = 1063;

TEST(TexturesDialog, EveryTextureShowsItsNameAndPreviewsItsPicture)
{
    const fixtures::ScratchDir dir("textures_names");
    const std::string folder = dir.Path().string() + "/";
    const std::vector<fixtures::FileNameCase>& names = fixtures::FileNameCases();
    // Each picture 16 pixels wide and as high as its place in the list tells, 8
    // pixels onward: its preview, 128 wide, is eight times as high.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = folder + names[i].onDisk + ".png";
        fixtures::WriteFile(
            path, fixtures::MakePicture(fixtures::PictureKind::Png,
                                        fixtures::Plain(16, 8 + static_cast<int32_t>(i), 0xFF808080)));
        gTextureTable.paths[i] = path;
    }

    std::vector<std::string> labels;
    std::vector<int> previewHeights;
    plat::ScriptedDialogs script;
    script.Add([&](plat::Window* dialog) {
        GtkListBox* list = GTK_LIST_BOX(plat::DialogItem(dialog, kList));
        for (int i = 0; GtkListBoxRow* row = gtk_list_box_get_row_at_index(list, i); ++i) {
            labels.push_back(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(row)))));
            {
                const plat::HandlerBlock quiet(GTK_WIDGET(list), dialog);
                gtk_list_box_select_row(list, row);
            }
            plat::SendMessage(dialog, plat::kMsgCommand, kList, plat::kNotifySelChange);
            GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(plat::DialogItem(dialog, kPreview)));
            previewHeights.push_back(shown ? gdk_pixbuf_get_height(shown) : 0);
        }
    });
    RunTexturesDialog(nullptr, folder, plat::kLanguageFrench);
    for (size_t i = 0; i < names.size(); ++i) gTextureTable.paths[i].clear();

    ASSERT_EQ(labels.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].shown);
        EXPECT_EQ(labels[i], names[i].shown + ".png");
        EXPECT_EQ(previewHeights[i], 8 * (8 + static_cast<int>(i)));
    }
}

// The preview's height once the list's row is chosen; 0 when it is empty.
int PreviewHeightOfRow(plat::Window* dialog, int row)
{
    GtkListBox* list = GTK_LIST_BOX(plat::DialogItem(dialog, kList));
    GtkListBoxRow* chosen = gtk_list_box_get_row_at_index(list, row);
    if (!chosen) return -1;
    {
        const plat::HandlerBlock quiet(GTK_WIDGET(list), dialog);
        gtk_list_box_select_row(list, chosen);
    }
    plat::SendMessage(dialog, plat::kMsgCommand, kList, plat::kNotifySelChange);
    GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(plat::DialogItem(dialog, kPreview)));
    return shown ? gdk_pixbuf_get_height(shown) : 0;
}

// The floor's picture (slot 0) is previewed where it lies: by its whole path
// when it was chosen elsewhere, though the texture folder holds another picture
// of its name or none; from the texture folder when it lies there. The next
// texture is previewed from the texture folder either way.
TEST(TexturesDialog, TheFloorPicturePreviewsThePictureItsSettingNames)
{
    const fixtures::ScratchDir dir("textures_floor");
    const std::string folder = dir.Path().string() + "/data/texture/";
    const std::string elsewhere = dir.Path().string() + "/Mes images/";
    // 16 pixels wide: the preview, 128 wide, is eight times as high as the picture.
    auto picture = [](const std::string& path, int32_t height) {
        fixtures::WriteFile(
            path, fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(16, height, 0xFF808080)));
    };
    picture(elsewhere + "sol.png", 10);
    picture(elsewhere + "seul.png", 11);
    picture(folder + "sol.png", 12);
    picture(folder + "1001.png", 13);
    struct Case {
        std::string floor;
        int floorPreviewHeight;
    } cases[] = {
        {elsewhere + "sol.png", 80},   // another picture of its name in the texture folder
        {elsewhere + "seul.png", 88},  // none of its name there
        {folder + "sol.png", 96},      // in the texture folder, as it always was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        gTextureTable.paths[0] = c.floor;
        gTextureTable.paths[1] = folder + "1001.png";
        int floorHeight = -1, nextHeight = -1;
        plat::ScriptedDialogs script;
        script.Add([&](plat::Window* dialog) {
            floorHeight = PreviewHeightOfRow(dialog, 0);
            nextHeight = PreviewHeightOfRow(dialog, 1);
        });
        RunTexturesDialog(nullptr, folder, plat::kLanguageFrench);
        gTextureTable.paths[0].clear();
        gTextureTable.paths[1].clear();
        EXPECT_EQ(floorHeight, c.floorPreviewHeight);
        EXPECT_EQ(nextHeight, 104);
    }
}

}  // namespace
