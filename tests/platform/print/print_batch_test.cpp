// A print of several pages on "Print to File": one folder asked for, a file of
// its own for every page, files already there replaced only when the user
// agrees, and no folder a print failed in proposed again.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/pdf_tools.h"
#include "platform/app/message_box.h"
#include "platform/print/printer.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// A page that says its name.
PrintPageDrawer Page(const std::string& text, int* drawn = nullptr)
{
    return [text, drawn](cairo_t* cr, const PrinterPage&) {
        if (drawn != nullptr) ++*drawn;
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 100);
        cairo_move_to(cr, 200, 300);
        cairo_show_text(cr, text.c_str());
    };
}

// The files of a folder with their contents.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = fixtures::ReadFile(entry.path());
    return files;
}

// "Print to File" chosen, as in the printer dialog; the PDF file printer of the
// other tests given back afterwards.
class PrintBatchTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        UsePdfFilePrinter(std::nullopt);
        ChooseFilePrinter();
        SetJobPaper(PaperKind::A4, true);
    }
    void TearDown() override { EndPrintBatch(); }

    // The folder the next folder chooser starts in.
    static std::string ProposedFolder()
    {
        ScriptFolderChoice(std::nullopt);
        EXPECT_EQ(BeginPrintBatch({}, {"B12"}), kPrintUserAbort);
        return LastFolderBrowserRequest().start;
    }
};

// The pages of a plan, a proposal's view, the same plan again and a nameless
// document each land in a file of their own, a further copy of a page written
// once. Files of those names already there are named in one question: agreed,
// they are replaced; declined, nothing of the batch is written.
TEST_F(PrintBatchTest, EveryPageHasItsOwnFileAndFilesThereAreReplacedOnlyWhenTheUserAgrees)
{
    const std::vector<std::string> names = {"B12", "H010042_01_02_003", "B12", ""};
    const std::vector<std::string> files = {"B12.pdf", "H010042_01_02_003.pdf", "B12 (2).pdf", "output.pdf"};
    struct Case {
        const char* what;
        std::vector<std::string> there;  // files in the folder before, each holding "old"
        int32_t answer;                  // to the question, when one is asked
        std::string question;            // empty: none asked
        bool printed;
    };
    const Case cases[] = {
        {"an empty folder", {}, kIdYes, "", true},
        {"two files there, replaced",
         {"B12 (2).pdf", "output.pdf"},
         kIdYes,
         "Le dossier @ contient d\xC3\xA9j\xC3\xA0 :\nB12 (2).pdf\noutput.pdf\n\nVoulez-vous remplacer ces "
         "fichiers ?",
         true},
        {"one file there, kept",
         {"B12.pdf"},
         kIdNo,
         "Le dossier @ contient d\xC3\xA9j\xC3\xA0 :\nB12.pdf\n\nVoulez-vous remplacer ce fichier ?",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir("print_batch");
        for (const std::string& file : c.there) fixtures::WriteFile(dir / file, "old");
        ScriptedBoxes boxes;
        boxes.Answer(c.answer);
        ScriptFolderChoice(dir.Path().string());
        const int32_t begun = BeginPrintBatch({}, names);
        if (c.question.empty()) {
            EXPECT_TRUE(boxes.Shown().empty());
        } else {
            std::string question = c.question;
            question.replace(question.find('@'), 1, dir.Path().string());
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, question);
            EXPECT_EQ(boxes.Shown()[0].defaultButton, 1);  // No
        }
        if (!c.printed) {
            EXPECT_EQ(begun, kPrintUserAbort);
            std::map<std::string, std::string> old;
            for (const std::string& file : c.there) old[file] = "old";
            EXPECT_EQ(Contents(dir.Path()), old);
            continue;
        }
        ASSERT_EQ(begun, kPrintOk);
        int drawn = 0;
        for (size_t page = 0; page < names.size(); ++page) {
            SetPrintBatchPage(page);
            for (int copy = 0; copy < 2; ++copy)
                ASSERT_EQ(PrintOnePage("B12.KRD", Page("PAGE " + std::to_string(page), &drawn)), kPrintOk);
            EXPECT_EQ(LastPrintOutputFile(), (dir / files[page]).string());
        }
        EndPrintBatch();
        EXPECT_EQ(drawn, static_cast<int>(names.size()));
        EXPECT_EQ(Contents(dir.Path()).size(), files.size());
        for (size_t page = 0; page < files.size(); ++page) {
            const std::string path = (dir / files[page]).string();
            EXPECT_EQ(fixtures::PdfInfo(path).pages, 1) << path;
            EXPECT_NE(fixtures::PdfText(path).find("PAGE " + std::to_string(page)), std::string::npos)
                << path;
        }
    }
}

// Names that would give two pages one file get numbers in turn, whatever the
// names: none and "output" (GTK's name for none), names equal but for case or
// for the form of an accented letter (one file on a stick or a share), and a
// name that is already another's numbered form. The document printed alone
// proposes the name its page would get first: a name that is all extension,
// as an empty page name, is GTK's "output".
TEST_F(PrintBatchTest, NamesThatWouldShareAFileAreNumberedInTurn)
{
    const std::vector<std::string> names = {"",    "output",      "B12",          "b12",
                                            "B12", "Caf\xC3\xA9", "Cafe\xCC\x81", "output (2)"};
    const std::vector<std::string> files = {"output.pdf",           "output (2).pdf",    "B12.pdf",
                                            "b12 (2).pdf",          "B12 (3).pdf",       "Caf\xC3\xA9.pdf",
                                            "Cafe\xCC\x81 (2).pdf", "output (2) (2).pdf"};
    fixtures::ScratchDir dir("print_batch_names");
    ScriptFolderChoice(dir.Path().string());
    ASSERT_EQ(BeginPrintBatch({}, names), kPrintOk);
    for (size_t page = 0; page < names.size(); ++page) {
        SetPrintBatchPage(page);
        ASSERT_EQ(PrintOnePage("B12.KRD", Page("PAGE " + std::to_string(page))), kPrintOk);
        EXPECT_EQ(LastPrintOutputFile(), (dir / files[page]).string());
    }
    EndPrintBatch();
    EXPECT_EQ(Contents(dir.Path()).size(), files.size());
    EXPECT_EQ(fs::path(ProposedPrintFile(".KRD")).filename(), "output.pdf");
    EXPECT_EQ(fs::path(ProposedPrintFile("H010042_01_02_03.HAB")).filename(), "H010042_01_02_03.pdf");
    EXPECT_EQ(fs::path(ProposedPrintFile("B1.2.KRD")).filename(), "B1.2.pdf");
}

// A folder is proposed once a print went there; a folder a print failed in,
// whether it takes no file or its disk fills up, is not proposed again.
TEST_F(PrintBatchTest, AFolderAPrintFailedInIsNotProposedAgain)
{
    fixtures::ScratchDir dir("print_batch_folders");
    const std::string good = (dir / "good").string();
    fs::create_directories(good);
    ScriptedBoxes boxes;

    ScriptSaveFileChoice(good + "/B12.pdf");
    ASSERT_EQ(PrintOnePage("B12.KRD", Page("B12")), kPrintOk);
    EXPECT_EQ(ProposedFolder(), good);

    // /proc takes no file, even from root.
    ScriptSaveFileChoice(std::string("/proc/B12.pdf"));
    EXPECT_LT(PrintOnePage("B12.KRD", Page("B12")), 0);
    EXPECT_EQ(ProposedFolder(), good);
    ScriptFolderChoice(std::string("/proc"));
    EXPECT_LT(BeginPrintBatch({}, {"B12"}), 0);
    EXPECT_EQ(ProposedFolder(), good);

    // The folder printed into last fills up: it is proposed no more.
    ScriptFolderChoice(good);
    boxes.Answer(kIdYes);  // B12.pdf is there
    ASSERT_EQ(BeginPrintBatch({}, {"B12"}), kPrintOk);
    {
        fixtures::FileSizeLimit limit(4096);
        EXPECT_EQ(PrintOnePage("B12.KRD", Page("B12")), kPrintError);
    }
    EndPrintBatch();
    EXPECT_NE(ProposedFolder(), good);
    EXPECT_EQ(Contents(good).size(), 1u);  // the first print's file, nothing half-written
}

}  // namespace
