// The save dialog on GTK's own chooser, driven as a user would: the name it
// proposes and the file it answers for every kind of name.
#include "platform/ui/save_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures/file_names.h"
#include "fixtures/files.h"
#include "fixtures/resident_memory.h"
#include "platform/app/message_box.h"
#include "support/test_support.h"

namespace {

// What the chooser showed, and the questions asked before a file was replaced
// (GTK's own, answered Replace, and the program's boxes).
struct ChooserRun {
    std::string proposed;
    int gtkQuestions = 0;
    std::optional<std::string> answer;
};

// Runs the dialog, leaving the name it proposes as it is, or typing one in its
// place, and saving.
ChooserRun SaveAs(const plat::SaveFileRequest& request, const std::string& typed = {})
{
    struct Watch {
        ChooserRun run;
        std::string typed;
        bool saved = false;
        int ticks = 0;
    } watch;
    watch.typed = typed;
    const guint source = g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            auto* w = static_cast<Watch*>(data);
            GList* windows = gtk_window_list_toplevels();
            for (GList* l = windows; l; l = l->next) {
                if (!gtk_widget_get_mapped(GTK_WIDGET(l->data)) || !GTK_IS_DIALOG(l->data)) continue;
                if (++w->ticks > 400) {  // 20 s: give up
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
                    break;
                }
                if (GTK_IS_MESSAGE_DIALOG(l->data)) {
                    ++w->run.gtkQuestions;
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
                    break;
                }
                if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && !w->saved) {
                    GtkFileChooser* chooser = GTK_FILE_CHOOSER(l->data);
                    gchar* folder = gtk_file_chooser_get_current_folder(chooser);
                    if (!folder) break;  // not loading its folder yet
                    g_free(folder);
                    w->saved = true;
                    gchar* name = gtk_file_chooser_get_current_name(chooser);
                    w->run.proposed = name ? name : "";
                    g_free(name);
                    if (!w->typed.empty()) gtk_file_chooser_set_current_name(chooser, w->typed.c_str());
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
                    break;
                }
                // GTK may drop a save answered while it still looks the typed
                // name up: the chooser still open is answered again.
                if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && w->ticks % 20 == 0)
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
            }
            g_list_free(windows);
            return G_SOURCE_CONTINUE;
        },
        &watch);
    watch.run.answer = plat::AskSaveFileName(nullptr, request);
    g_source_remove(source);
    return watch.run;
}

// The name proposed shows as its letters; kept so, it saves the proposed file
// by its own bytes, new or there already (asked about once before it is
// replaced, by GTK where GTK sees the file, else by the program's box).
TEST(SaveDialog, AProposedNameShowsAsItsLettersAndSavesThatFile)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("save_dialog_names");
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        plat::SaveFileRequest request;
        request.title = "Nom du fichier destination...";
        request.filterName = "Plan TALV (*.KRD)";
        request.pattern = "*.KRD";
        request.initialPath = (dir.Path() / (c.onDisk + ".KRD")).string();
        for (const bool there : {false, true}) {
            SCOPED_TRACE(there ? "there" : "new");
            if (there) fixtures::WriteFile(request.initialPath, "plan");
            plat::ScriptedBoxes boxes;
            boxes.Answer(plat::kIdYes);
            const ChooserRun run = SaveAs(request);
            EXPECT_EQ(run.proposed, c.shown + ".KRD");
            EXPECT_EQ(run.answer, std::optional<std::string>(request.initialPath));
            EXPECT_EQ(run.gtkQuestions + static_cast<int>(boxes.Shown().size()), there ? 1 : 0);
        }
        fs::remove(request.initialPath);
    }
}

// The name the user gave comes back beside the file saved: the same path, but
// where the name stands for a file of the folder spelt otherwise, whose path
// is given back on Yes; a name completed by the request comes back completed,
// in a folder whose name holds a dot as in any other.
TEST(SaveDialog, TheNameGivenComesBackBesideTheFileItStandsFor)
{
    fixtures::ScratchDir dir("save_dialog_named");
    fixtures::WriteFile(dir.Path() / "SHOT.PNG", "old");
    std::filesystem::create_directory(dir / "prises.v2");
    const std::string folder = dir.Path().string() + "/";
    struct Case {
        std::string chosen;
        std::optional<std::string> saved;
        std::string named;
    } cases[] = {
        {"shot.png", folder + "SHOT.PNG", folder + "shot.png"},
        {"shot", folder + "SHOT.PNG", folder + "shot.png"},  // completed
        {"SHOT.PNG", folder + "SHOT.PNG", folder + "SHOT.PNG"},
        {"vue.png", folder + "vue.png", folder + "vue.png"},
        {"prises.v2/vue", folder + "prises.v2/vue.png", folder + "prises.v2/vue.png"},
        {"prises.v2/vue.v1", folder + "prises.v2/vue.v1", folder + "prises.v2/vue.v1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        plat::SaveFileRequest request;
        request.complete = [](const std::string& chosen, int32_t) {
            return plat::NameWithExtension(chosen, "png");
        };
        plat::ScriptedBoxes boxes;
        boxes.Answer(plat::kIdYes);
        plat::ScriptSaveFileChoice(folder + c.chosen);
        std::string named;
        EXPECT_EQ(plat::AskSaveFileName(nullptr, request, nullptr, &named), c.saved);
        EXPECT_EQ(named, c.named);
    }
}

// A name typed that the writers, reading it as a Windows name, take for
// another file there (alike but for case, or led to by a backslash or "..")
// is asked about once, naming that file: Yes saves that file, No nothing. A
// file spelt as typed, which GTK would ask about, is not the one replaced and
// brings no question of its own.
TEST(SaveDialog, ANameStandingForAnotherFileAsksOnceNamingThatFile)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("save_dialog_typed");
    fs::create_directories(dir / "x");
    plat::SaveFileRequest request;
    request.title = "Nom du fichier DXF";
    request.filterName = "Plans DXF";
    request.pattern = "*.DXF";
    request.initialFolder = dir.Path().string();
    for (const fixtures::CaseOnlyPair& pair : fixtures::NamesStandingForAnother()) {
        const fs::path onDisk = dir / (pair.onDisk + ".DXF");
        const std::string typed = pair.typed + ".DXF";
        if (onDisk == dir / typed) continue;  // the very file: GTK asks, as for any name
        fixtures::WriteFile(onDisk, "old");
        for (const bool spelt : {false, true}) {
            if (spelt && typed.find('\\') == std::string::npos) continue;
            if (spelt) fixtures::WriteFile(dir / typed, "spelt");
            for (const int answer : {plat::kIdNo, plat::kIdYes}) {
                SCOPED_TRACE(typed + (spelt ? " spelt" : "") + (answer == plat::kIdYes ? " yes" : " no"));
                plat::ScriptedBoxes boxes;
                boxes.Answer(answer);
                const ChooserRun run = SaveAs(request, typed);
                EXPECT_EQ(run.gtkQuestions, 0);
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_NE(boxes.Shown()[0].text.find(onDisk.string()), std::string::npos)
                    << boxes.Shown()[0].text;
                EXPECT_EQ(run.answer, answer == plat::kIdYes ? std::optional(onDisk.string()) : std::nullopt);
            }
            if (spelt) fs::remove(dir / typed);
        }
        fs::remove(onDisk);
    }
}

// A chooser keeps nothing once it is closed: choosers shown one after another,
// each saving over a file there already (GTK asks first, and the chooser loses
// and takes back the focus), leave the heap as the first ones left it. The
// first choosers make what is made once for the run (the icon theme, the
// fonts, the list of recent files), and GTK lets go of some of it only after
// a few dozen; a chooser that left its icons behind keeps about ten kilobytes,
// far above the allowance of two kilobytes a chooser on average.
TEST(SaveDialog, ChoosersShownOneAfterAnotherKeepNothing)
{
    constexpr int kFirstChoosers = 40, kChoosers = 40;
    constexpr long kAllowedBytes = kChoosers * 2048;
    fixtures::ScratchDir dir("save_dialog_memory");
    const std::string file = (dir / "plan.pdf").string();
    plat::SaveFileRequest request;
    request.title = "Print to File";
    request.filterName = "PDF files (*.pdf)";
    request.pattern = "*.pdf";
    request.initialPath = file;
    request.language = plat::kLanguageEnglish;
    const auto save = [&] {
        g_file_set_contents(file.c_str(), "%PDF", -1, nullptr);
        const ChooserRun run = SaveAs(request);
        while (gtk_events_pending()) gtk_main_iteration();
        return run.answer == file && run.gtkQuestions == 1;
    };
    for (int i = 0; i < kFirstChoosers; ++i) ASSERT_TRUE(save());
    const size_t before = fixtures::HeapInUseBytes();
    for (int i = 0; i < kChoosers; ++i) ASSERT_TRUE(save()) << "chooser " << i;
    const long kept = static_cast<long>(fixtures::HeapInUseBytes()) - static_cast<long>(before);
    EXPECT_LT(kept, kAllowedBytes) << kept << " bytes kept by " << kChoosers << " choosers";
}

}  // namespace
