// Printing a plan through GTK's own printing: the printer chosen in the system's
// printer dialog is "Print to File", and the page lands in its PDF file.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

// What the printer dialog showed when it was answered.
struct PrintDialogSeen {
    std::string printer;  // the printer selected
    std::string title;
};

// Answers the printer dialog with OK once it shows, noting its printer and title.
gboolean AnswerPrintDialog(gpointer data)
{
    auto* seen = static_cast<PrintDialogSeen*>(data);
    GList* windows = gtk_window_list_toplevels();
    bool answered = false;
    for (GList* item = windows; item; item = item->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(item->data));
        if (selected == nullptr) break;  // not listed yet: next tick
        seen->printer = gtk_printer_get_name(selected);
        const char* title = gtk_window_get_title(GTK_WINDOW(item->data));
        seen->title = title != nullptr ? title : "";
        gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
        answered = true;
    }
    g_list_free(windows);
    return answered ? FALSE : TRUE;
}

class PrintToFileTest : public GraphicsTest {};

TEST_F(PrintToFileTest, ThePlanPrintsThroughGtkIntoTheChosenFile)
{
    // Only the file backend: no print server is running here.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    fixtures::ScratchDir dir("print_to_file");
    const std::string path = (dir.Path() / "B12.pdf").string();
    plat::ChooseFilePrinter(path);

    gPlanSettings.paperFormat = kFormatA4;
    CalcFormatSize(kFormatA4, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
    gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    gPrinterSetup.adaptPaper = 1;
    PreparePrinter(kFormatA4, 0);

    PrintDialogSeen seen;
    const guint source = g_timeout_add(100, AnswerPrintDialog, &seen);
    ShowPrinterSetup();
    if (seen.printer.empty()) g_source_remove(source);
    EXPECT_EQ(seen.printer, "Print to File");
    // The dialog bears the name of the command that opens it, as the hints say.
    EXPECT_EQ(seen.title, "Configuration de l'imprimante");

    const PrintPageCallbacks previous =
        SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
    PrintPlan(1, 4);
    SetPrintPageCallbacks(previous);
    gPrinterSetup = PrinterSetup{};

    const fixtures::PdfPageSize size = fixtures::PdfInfo(path);
    EXPECT_EQ(size.pages, 1);
    EXPECT_NEAR(size.widthPt, 841.89, 0.5);
    EXPECT_NEAR(size.heightPt, 595.28, 0.5);
    const std::string text = fixtures::PdfText(path);
    EXPECT_NE(text.find("VOILE V12"), std::string::npos) << text;
    EXPECT_NE(text.find("4"), std::string::npos) << text;
    EXPECT_EQ(gSortieMode, kSortieEcran);

    // The disk fills up half-way through the next print: the first file stays
    // whole under its name and the message names the file and the cause.
    const std::string first = fixtures::ReadFile(path);
    {
        plat::ScriptedBoxes boxes;
        fixtures::FileSizeLimit limit(4096);
        SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
        PrintPlan(1, 5);
        SetPrintPageCallbacks(previous);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "L'impression a \xC3\xA9"
                  "chou\xC3\xA9!\n\n" +
                      path + "\n\n" + std::strerror(EFBIG));
    }
    EXPECT_EQ(fixtures::ReadFile(path), first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Prints the plan "B12.KRD" on "Print to File" left on the file GTK's printer
// dialog proposes ("output.pdf" in the documents folder, else the current
// folder). It runs only in a test program started by the test below, with the
// home, configuration and current folders that the case needs, as GLib reads
// them once per program.
TEST_F(PrintToFileTest, PrintOfAPlanOnTheProposedFile)
{
    const char* proposed = std::getenv("KORVANE_PROPOSED_PRINT_FILE");
    if (proposed == nullptr) GTEST_SKIP() << "run by AFileLeftUnnamedTakesThePlansName";
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    plat::ChooseFilePrinter(proposed);
    const std::string plan = "/plans/B12.KRD";
    std::memset(gPlanIdentity.fileName, ' ', sizeof gPlanIdentity.fileName);
    std::memcpy(gPlanIdentity.fileName, plan.data(), plan.size());
    gPlanSettings.paperFormat = kFormatA4;
    CalcFormatSize(kFormatA4, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    PreparePrinter(kFormatA4, 0);
    plat::ScriptedBoxes boxes;
    const PrintPageCallbacks previous =
        SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
    PrintPlan(1, 0);
    SetPrintPageCallbacks(previous);
    for (const auto& box : boxes.Shown()) ADD_FAILURE() << box.text;
}

// "Print to File" left on the file the printer dialog proposes prints each plan
// into a file of the plan's name with ".pdf", in the user's documents folder,
// else the home folder; never into the current folder.
TEST_F(PrintToFileTest, AFileLeftUnnamedTakesThePlansName)
{
    struct Case {
        const char* what;
        bool documentsNamed, documentsExist;
        const char* lands;  // under the case's folder
    };
    const Case cases[] = {
        {"documents folder", true, true, "home/Documents/B12.pdf"},
        {"no documents folder named", false, false, "home/B12.pdf"},
        {"documents folder named but missing", true, false, "home/B12.pdf"},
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
        // What GTK's dialog proposes there.
        const std::filesystem::path proposed = (c.documentsNamed ? documents : work) / "output.pdf";
        const std::string command =
            "cd '" + work.string() + "' && HOME='" + home.string() + "' XDG_CONFIG_HOME='" + config.string() +
            "' LANGUAGE=C KORVANE_PROPOSED_PRINT_FILE='" + proposed.string() + "' '" +
            std::filesystem::read_symlink("/proc/self/exe").string() +
            "' --gtest_filter=PrintToFileTest.PrintOfAPlanOnTheProposedFile > child.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << fixtures::ReadFile(work / "child.log");
        EXPECT_EQ(fixtures::PdfInfo((dir.Path() / c.lands).string()).pages, 1);
        EXPECT_FALSE(std::filesystem::exists(proposed));
        EXPECT_FALSE(std::filesystem::exists(work / "B12.pdf"));
    }
}

}  // namespace
}  // namespace korvane
