// The slide-show editor's model field: every model path shows as the letters
// of its names, and a slide whose path and caption the user leaves as they are
// keeps their bytes exactly when its tempo changes and the editor is confirmed;
// a path the user types is kept in the programs' form of a name.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/resources.h"
#include "platform/files/codepage.h"
#include "tessaro/frame/diaporama_dlg.h"

namespace {

using namespace tessaro;

constexpr int32_t kList = 1043, kModel = 1044, kApply = 1045, kTempo = 1050, kOk = 1;

// Selects one line, as a click does, its notification handled at once.
void Select(plat::Window* dialog, int row)
{
    GtkListBox* list = GTK_LIST_BOX(plat::DialogItem(dialog, kList));
    {
        const plat::HandlerBlock quiet(GTK_WIDGET(list), dialog);
        gtk_list_box_unselect_all(list);
        gtk_list_box_select_row(list, gtk_list_box_get_row_at_index(list, row));
    }
    plat::SendMessage(dialog, plat::kMsgCommand, kList, plat::kNotifySelChange);
}

void SetText(plat::Window* dialog, int32_t id, const std::string& utf8)
{
    gtk_entry_set_text(GTK_ENTRY(plat::DialogItem(dialog, id)), utf8.c_str());
}

std::string Text(plat::Window* dialog, int32_t id)
{
    return gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(dialog, id)));
}

TEST(SlideEditor, ModelPathsShowAsSpeltAndUntouchedTextsKeepTheirBytes)
{
    // One slide a name, stored as a show saved from the menu stores it; one more
    // as another program wrote it (UTF-8 where the programs' form is cp1252).
    // Their captions are their paths, as a show without captions gives them.
    DiapositiveTable slides;
    std::vector<std::string> shown;
    auto add = [&](const std::string& path, const std::string& letters) {
        slides.push_back({path, path, 5, 0});
        shown.push_back(letters);
    };
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases())
        add("..\\" + plat::TextFromFileName(c.onDisk) + "\\VUE3D\\maison.vtx",
            "..\\" + c.shown + "\\VUE3D\\maison.vtx");
    add("..\\caf\xC3\xA9\\VUE3D\\maison.vtx", "..\\caf\xC3\xA9\\VUE3D\\maison.vtx");
    // Two slides whose paths the user types.
    const std::string typedOutside =
                          "..\\\xC5\x81\xC3\xB3"
                          "d\xC5\xBA\\b.vtx",
                      typedCp1252 = "..\\caf\xC3\xA9\\b.vtx";
    slides.push_back({"a.vtx", "vue", 5, 0});
    slides.push_back({"a.vtx", "vue", 5, 0});
    const DiapositiveTable before = slides;
    const int untouched = static_cast<int>(shown.size());

    std::vector<std::string> seen;
    plat::ScriptedDialogs script;
    script.Add([&](plat::Window* dialog) {
        for (int i = 0; i < untouched + 2; ++i) {
            Select(dialog, i);
            seen.push_back(Text(dialog, kModel));
            if (i == untouched) SetText(dialog, kModel, typedOutside);
            if (i == untouched + 1) SetText(dialog, kModel, typedCp1252);
            SetText(dialog, kTempo, "7");
            plat::SendMessage(dialog, plat::kMsgCommand, kApply, 0);
        }
        // The first slide once more, confirmed with OK as it stands.
        Select(dialog, 0);
        SetText(dialog, kTempo, "9");
        plat::SendMessage(dialog, plat::kMsgCommand, kOk, 0);
    });
    int32_t count = static_cast<int32_t>(slides.size());
    ASSERT_TRUE(RunDiaporamaDialog(nullptr, slides, count, {}, plat::kLanguageFrench));

    ASSERT_EQ(slides.size(), before.size());
    ASSERT_EQ(seen.size(), before.size());
    for (int i = 0; i < untouched; ++i) {
        SCOPED_TRACE(shown[static_cast<size_t>(i)]);
        EXPECT_EQ(seen[static_cast<size_t>(i)], shown[static_cast<size_t>(i)]);
        EXPECT_EQ(slides[static_cast<size_t>(i)].modelPath, before[static_cast<size_t>(i)].modelPath);
        EXPECT_EQ(slides[static_cast<size_t>(i)].caption, before[static_cast<size_t>(i)].caption);
        EXPECT_EQ(slides[static_cast<size_t>(i)].tempo, i == 0 ? 9 : 7);
    }
    EXPECT_EQ(slides[static_cast<size_t>(untouched)].modelPath, typedOutside);
    EXPECT_EQ(slides[static_cast<size_t>(untouched) + 1].modelPath, "..\\caf\xE9\\b.vtx");
}

}  // namespace
