// The Textures dialog: each texture of the list shows under the letters of its
// name and previews its own picture when chosen, whatever its name.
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

}  // namespace
