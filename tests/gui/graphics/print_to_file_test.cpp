// Printing a plan through GTK's own printing on "Print to File": the page lands
// in the file GTK's printer dialog or the chooser at print time showed.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "fixtures/pdf_tools.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/texts.h"
#include "korvane/shell/paper_format.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/app/message_box.h"
#include "platform/print/printer.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"

namespace korvane {
namespace {

void DrawSheetFrame()
{
    int32_t colour = 0;
    SetCouleur(colour);
    const float w = gPlanFlags.sheetWidth, h = gPlanFlags.sheetHeight;
    const float x[5] = {0, w, w, 0, 0}, y[5] = {0, 0, h, h, 0};
    DrawPolyligne(5, x, y);
}

void DrawLabel()
{
    int32_t colour = 0;
    SetCouleurTexte(colour);
    SetTexteAttribs(gPlanFlags.sheetWidth * 0.2f, gPlanFlags.sheetHeight * 0.5f, 200.0f, 250.0f, 0.0f);
    WriteTexte("VOILE V12", 9, 9);
}

void NoZones() {}

// Every widget of a container and below it, internal children included.
void CollectWidgets(GtkWidget* widget, std::vector<GtkWidget*>& all)
{
    all.push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                CollectWidgets(child, *static_cast<std::vector<GtkWidget*>*>(data));
            },
            &all);
}

// The button of "Print to File"'s file in GTK's printer dialog (a plain button
// in a printer option's widget, which shows the file and opens a chooser).
GtkButton* FileButton(GtkWidget* dialog)
{
    std::vector<GtkWidget*> all;
    CollectWidgets(dialog, all);
    for (GtkWidget* widget : all) {
        if (std::string(G_OBJECT_TYPE_NAME(widget)) != "GtkPrinterOptionWidget" ||
            !gtk_widget_is_visible(widget))
            continue;
        std::vector<GtkWidget*> inside;
        CollectWidgets(widget, inside);
        for (GtkWidget* child : inside)
            if (G_OBJECT_TYPE(child) == GTK_TYPE_BUTTON) return GTK_BUTTON(child);
    }
    return nullptr;
}

// Whether a label shows a file as GTK's printer dialog writes it: the home
// folder as "~", a long name cut to its end after "...".
bool LabelShowsFile(const std::string& label, const std::string& file)
{
    if (label.rfind("~/", 0) == 0) return std::string(g_get_home_dir()) + label.substr(1) == file;
    if (label.rfind("...", 0) == 0)
        return label.size() > 3 && file.size() >= label.size() - 3 &&
               file.compare(file.size() - (label.size() - 3), std::string::npos, label.substr(3)) == 0;
    return label == file;
}

// Answers GTK's printer dialog with OK once it shows the file of "Print to
// File", noting what it showed.
struct SetUpAnswer {
    std::string printer, title, shown;
    int ticks = 0;
};

gboolean AnswerSetUpDialog(gpointer data)
{
    auto* answer = static_cast<SetUpAnswer*>(data);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            dialog = GTK_WIDGET(item->data);
    g_list_free(windows);
    if (dialog == nullptr) return TRUE;
    GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    GtkButton* file = FileButton(dialog);
    const char* label = file != nullptr ? gtk_button_get_label(file) : nullptr;
    const bool shown = selected != nullptr && label != nullptr && *label != '\0';
    if (!shown && ++answer->ticks <= 100) return TRUE;  // ten seconds at most
    if (shown) {
        answer->printer = gtk_printer_get_name(selected);
        answer->title = gtk_window_get_title(GTK_WINDOW(dialog));
        answer->shown = label;
    }
    gtk_dialog_response(GTK_DIALOG(dialog), shown ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    return FALSE;
}

// Runs the printer set-up command with the dialog answered as above.
SetUpAnswer RunPrinterSetUp()
{
    SetUpAnswer answer;
    g_timeout_add(100, AnswerSetUpDialog, &answer);  // it stops its ticks once it answers
    ShowPrinterSetup();
    return answer;
}

// The plan shown, by its file's name.
void NamePlan(const std::string& path)
{
    std::memset(gPlanIdentity.fileName, ' ', sizeof gPlanIdentity.fileName);
    std::memcpy(gPlanIdentity.fileName, path.data(), std::min(path.size(), sizeof gPlanIdentity.fileName));
}

// An A4 plan of a frame and a label, on "Print to File" through GTK's dialog.
class PrintToFileTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Only the file backend: no print server is running here.
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        plat::ChooseFilePrinter();
        NamePlan("/plans/B12.KRD");
        gPlanSettings.paperFormat = kFormatA4;
        CalcFormatSize(kFormatA4, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
        gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
        gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
        SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
        gPrinterSetup.adaptPaper = 1;
        PreparePrinter(kFormatA4, 0);
        previous_ = SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
    }
    void TearDown() override
    {
        SetPrintPageCallbacks(previous_);
        gPrinterSetup = PrinterSetup{};
        GraphicsTest::TearDown();
    }

   private:
    PrintPageCallbacks previous_;
};

// Whether a file is the plan's printed page.
void ExpectPrintedPage(const std::string& path)
{
    const fixtures::PdfPageSize size = fixtures::PdfInfo(path);
    EXPECT_EQ(size.pages, 1) << path;
    EXPECT_NEAR(size.widthPt, 841.89, 0.5);
    EXPECT_NEAR(size.heightPt, 595.28, 0.5);
    const std::string text = fixtures::PdfText(path);
    EXPECT_NE(text.find("VOILE V12"), std::string::npos) << text;
}

// The files of a folder and below it, by their path under it.
std::set<std::string> FilesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// The page goes where the user was told: the file GTK's printer dialog shows
// when it is answered, then the file the chooser at print time ends on. A
// folder that takes no file (a path under a plain file: the tests run as root,
// whom permissions do not stop) and a disk that fills up leave no file and
// name the file and the cause; a cancelled chooser writes nothing.
TEST_F(PrintToFileTest, ThePageGoesToTheFileTheUserWasShown)
{
    fixtures::ScratchDir dir("print_to_file");
    std::filesystem::create_directories(dir.Path() / "sub");
    fixtures::WriteFile(dir.Path() / "plain", "not a folder");
    const auto under = [&](const char* name) { return (dir.Path() / name).string(); };

    // A first print asks for the file, proposing the plan's name.
    plat::ScriptSaveFileChoice(under("sub/V12 first.pdf"));
    PrintPlan(1, 0);
    EXPECT_EQ(std::filesystem::path(plat::LastSaveFileRequest().initialPath).filename(), "B12.pdf");
    ExpectPrintedPage(under("sub/V12 first.pdf"));

    // The set-up dialog then proposes the plan's name in the folder printed
    // into last; left so, that is the file the plan's next print writes,
    // without asking again.
    const SetUpAnswer setUp = RunPrinterSetUp();
    EXPECT_EQ(setUp.printer, plat::FilePrinterName());
    // The dialog bears the name of the command that opens it, as the hints say.
    EXPECT_EQ(setUp.title, "Configuration de l'imprimante");
    EXPECT_TRUE(LabelShowsFile(setUp.shown, under("sub/B12.pdf"))) << setUp.shown;
    plat::ScriptSaveFileChoice(std::nullopt);
    plat::SaveFileRequest marker;
    marker.title = "no chooser since";
    plat::AskSaveFileName(nullptr, marker);
    {
        plat::ScriptedBoxes boxes;
        PrintPlan(1, 4);
        EXPECT_TRUE(boxes.Shown().empty());
    }
    EXPECT_EQ(plat::LastSaveFileRequest().title, "no chooser since");
    ExpectPrintedPage(under("sub/B12.pdf"));
    EXPECT_EQ(gSortieMode, kSortieEcran);

    // Each print after it asks for the file, proposing the plan's name in the
    // folder printed into last.
    const std::string failed =
        "L'impression a \xC3\xA9"
        "chou\xC3\xA9!\n\n";
    struct Case {
        const char* what;
        std::string proposal;
        std::optional<std::string> answer;
        std::string message;  // empty: none, the answer written
        rlim_t sizeLimit = 0;
    };
    const Case cases[] = {
        {"printed again", under("sub/B12.pdf"), under("sub/B12.pdf"), ""},
        {"a name chosen", under("sub/B12.pdf"), under("V12 final.pdf"), ""},
        {"the chooser cancelled", under("B12.pdf"), std::nullopt,
         "Impression annul\xC3\xA9"
         "e!"},
        {"a folder that takes no file", under("B12.pdf"), under("plain/B12.pdf"),
         failed + under("plain/B12.pdf") + "\n\n" + std::strerror(ENOTDIR)},
        {"the disk fills up half-way", under("B12.pdf"), under("V12 final.pdf"),
         failed + under("V12 final.pdf") + "\n\n" + std::strerror(EFBIG), 4096},
    };
    std::set<std::string> files = FilesUnder(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.answer ? fixtures::ReadFile(*c.answer) : std::string();
        plat::ScriptSaveFileChoice(c.answer);
        plat::ScriptedBoxes boxes;
        {
            std::optional<fixtures::FileSizeLimit> limit;
            if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
            PrintPlan(1, 0);
        }
        EXPECT_EQ(plat::LastSaveFileRequest().initialPath, c.proposal);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Shown().empty());
            ExpectPrintedPage(*c.answer);
            files.insert(std::filesystem::relative(*c.answer, dir.Path()).string());
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, c.message);
            if (c.answer) {
                EXPECT_EQ(fixtures::ReadFile(*c.answer), before);
            }
        }
        // Nothing else written, nothing half-written left.
        EXPECT_EQ(FilesUnder(dir.Path()), files);
    }
}

// A file chosen for the print whose name differs only in case from a file of
// the folder stands for that file, as on Windows: the print asks, naming it,
// and writes it on Yes only; the name typed is never made beside it.
TEST_F(PrintToFileTest, ANameAlikeButForCaseAsksNamingTheFileItReplaces)
{
    fixtures::ScratchDir dir("print_case");
    for (const fixtures::CaseOnlyPair& pair : fixtures::CaseOnlyPairs()) {
        const std::filesystem::path onDisk = dir.Path() / (pair.onDisk + ".PDF");
        const std::filesystem::path typed = dir.Path() / (pair.typed + ".pdf");
        for (const int answer : {plat::kIdNo, plat::kIdYes}) {
            SCOPED_TRACE(typed.string());
            fixtures::WriteFile(onDisk, "old");
            plat::ScriptSaveFileChoice(typed.string());
            plat::ScriptedBoxes boxes;
            boxes.Answer(answer);
            PrintPlan(1, 0);
            ASSERT_FALSE(boxes.Shown().empty());
            EXPECT_NE(boxes.Shown()[0].text.find(onDisk.string()), std::string::npos)
                << boxes.Shown()[0].text;
            if (answer == plat::kIdYes) {
                EXPECT_EQ(boxes.Shown().size(), 1u);
                ExpectPrintedPage(onDisk.string());
            } else {
                EXPECT_EQ(fixtures::ReadFile(onDisk), "old");
            }
            EXPECT_EQ(FilesUnder(dir.Path()), std::set<std::string>{onDisk.filename().string()});
            std::filesystem::remove(onDisk);
        }
    }
}

// Runs the printer set-up dialog and prints the plan "B12.KRD" with the file
// left as the dialog proposes it. It runs only in a test program started by the
// test below, with the home, configuration, language and current folders that
// the case needs, as GLib reads them once per program.
TEST_F(PrintToFileTest, PrintOfAPlanOnTheProposedFile)
{
    const char* expected = std::getenv("KORVANE_PROPOSED_PRINT_FILE");
    if (expected == nullptr) GTEST_SKIP() << "run by TheSetUpDialogProposesThePlansNameInTheDocumentsFolder";
    const SetUpAnswer setUp = RunPrinterSetUp();
    EXPECT_EQ(setUp.shown, std::getenv("KORVANE_PROPOSED_PRINT_LABEL"));
    plat::ScriptedBoxes boxes;
    PrintPlan(1, 0);
    for (const auto& box : boxes.Shown()) ADD_FAILURE() << box.text;
    ExpectPrintedPage(expected);
}

// The set-up dialog proposes the plan's name with ".pdf" in the user's documents
// folder, else the home folder, in English as in French; never the current
// folder nor GTK's own "output.pdf" (or "sortie.pdf"). Left so, that is the
// file the plan is printed to.
TEST_F(PrintToFileTest, TheSetUpDialogProposesThePlansNameInTheDocumentsFolder)
{
    struct Case {
        const char* what;
        bool documentsNamed, documentsExist;
        const char* language;
        const char* lands;  // under the case's folder
    };
    const Case cases[] = {
        {"documents folder", true, true, "C", "home/Documents/B12.pdf"},
        {"documents folder, French", true, true, "fr", "home/Documents/B12.pdf"},
        {"no documents folder named", false, false, "C", "home/B12.pdf"},
        {"documents folder named but missing", true, false, "fr", "home/B12.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir("print_to_file_default");
        const std::filesystem::path home = dir.Path() / "home", config = dir.Path() / "config",
                                    work = dir.Path() / "work", documents = home / "Documents";
        for (const auto& folder : {home, config, work}) std::filesystem::create_directories(folder);
        if (c.documentsExist) std::filesystem::create_directories(documents);
        if (c.documentsNamed)
            fixtures::WriteFile(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
        const std::string command =
            "cd '" + work.string() + "' && HOME='" + home.string() + "' XDG_CONFIG_HOME='" + config.string() +
            "' LANGUAGE=" + c.language + " LANG=C.UTF-8 KORVANE_PROPOSED_PRINT_FILE='" +
            (dir.Path() / c.lands).string() + "' KORVANE_PROPOSED_PRINT_LABEL='~" +
            std::string(c.lands).substr(std::string("home").size()) + "' '" +
            std::filesystem::read_symlink("/proc/self/exe").string() +
            "' --gtest_filter=PrintToFileTest.PrintOfAPlanOnTheProposedFile > child.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << fixtures::ReadFile(work / "child.log");
        std::filesystem::remove(work / "child.log");
        EXPECT_EQ(FilesUnder(home),
                  std::set<std::string>{std::filesystem::relative(dir.Path() / c.lands, home)});
        EXPECT_TRUE(FilesUnder(work).empty());
    }
}

}  // namespace
}  // namespace korvane
