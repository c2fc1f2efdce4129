#include "platform/print/printer.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "failing_allocations.h"
#include "fixtures/cairo_drift.h"
#include "fixtures/files.h"
#include "fixtures/pdf_tools.h"
#include "fixtures/scoped_seam.h"
#include "platform/app/threads.h"
#include "platform/gdi/dc.h"
#include "platform/print/pdf_page_comparison.h"
#include "support/test_support.h"

using namespace plat;

namespace {

// Draws a frame one pixel inside the printable area and a text.
void DrawFrame(cairo_t* cr, const PrinterPage& page)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, 5, 5, page.width - 10, page.height - 10);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 100);
    cairo_move_to(cr, 200, 300);
    cairo_show_text(cr, "PLAN B12");
}

// The frame and text, then two thousand walls through the printer DC, which
// hands them to the page's splice.
void DrawWalls(cairo_t* cr, const PrinterPage& page)
{
    DrawFrame(cr, page);
    Dc dc(Dc::Kind::Printer, cr, page.width, page.height, page.backEnd);
    for (int32_t i = 0; i < 2000; ++i) {
        dc.MoveTo(20 + i % 700, 20);
        dc.LineTo(20 + i % 700, 600 + i % 3);
    }
    dc.Flush();
}

// The descriptors the process holds.
size_t OpenDescriptors()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// The names in a folder.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

struct PdfPrinter {
    explicit PdfPrinter(const std::string& path) { UsePdfFilePrinter(path); }
    ~PdfPrinter() { UsePdfFilePrinter(std::nullopt); }
};

}  // namespace

TEST(PdfFilePrinter, PrintsOnePageOfThePaperInItsOrientation)
{
    fixtures::ScratchDir dir("pdf_printer");
    struct Case {
        PaperKind paper;
        bool landscape;
        double widthPt, heightPt;
    };
    const Case cases[] = {{PaperKind::A3, true, 1190.55, 841.89},
                          {PaperKind::A4, true, 841.89, 595.28},
                          {PaperKind::A4, false, 595.28, 841.89},
                          {PaperKind::Letter, false, 612, 792},
                          {PaperKind::Tabloid, true, 1224, 792}};
    for (const Case& c : cases) {
        const std::string path = (dir / "page.pdf").string();
        PdfPrinter printer(path);
        SetJobPaper(c.paper, c.landscape);
        const PrinterPage page = CurrentPrinterPage();
        EXPECT_EQ(page.width, static_cast<int32_t>(page.paperWidthMm / 25.4 * kPrintDpi));
        EXPECT_EQ(page.widthMm, static_cast<int32_t>(page.paperWidthMm));
        ASSERT_EQ(PrintOnePage("B12.KRD", DrawFrame), kPrintOk);
        const fixtures::PdfPageSize size = fixtures::PdfInfo(path);
        EXPECT_EQ(size.pages, 1);
        EXPECT_NEAR(size.widthPt, c.widthPt, 0.5);
        EXPECT_NEAR(size.heightPt, c.heightPt, 0.5);
        EXPECT_NE(fixtures::PdfText(path).find("PLAN B12"), std::string::npos);
    }
    // No temporary file stays beside the PDF.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PdfFilePrinter, FailuresGiveTheSpoolerCodesAndLeaveNoFile)
{
    fixtures::ScratchDir dir("pdf_printer_fail");
    const std::string path = (dir / "missing" / "page.pdf").string();
    PdfPrinter printer(path);
    errno = 0;
    EXPECT_EQ(PrintOnePage("B12.KRD", DrawFrame), kPrintError);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Every name the system takes for a file prints, up to its longest: the
// temporary file beside it has a short name of its own.
TEST(PdfFilePrinter, ANameOfAnyLengthTheSystemTakesPrints)
{
    fixtures::ScratchDir dir("pdf_printer_long");
    for (const size_t length : {size_t{250}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'B') + ".pdf";
        const std::string path = (dir / name).string();
        PdfPrinter printer(path);
        ASSERT_EQ(PrintOnePage("B12.KRD", DrawWalls), kPrintOk);
        EXPECT_EQ(fixtures::PdfInfo(path).pages, 1);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}

// A name that is a symbolic link prints into the file it points to, which keeps
// its permissions, the links left as they are; a name that is not a regular
// file is refused before anything is opened (a pipe would hold the print in its
// opening until someone read it), nothing written anywhere.
TEST(PdfFilePrinter, ALinkPrintsIntoTheFileItNamesAndWhatIsNoFileIsRefused)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("pdf_printer_targets");
    const fs::path file = dir / "plans" / "plan.pdf";
    const std::string kOld = "the plan printed before";
    fixtures::WriteFile(file, kOld);
    fs::create_symlink("plans/plan.pdf", dir / "link.pdf");
    fs::create_symlink("link.pdf", dir / "link of link.pdf");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir / "link to pipe");
    // A reader, so that a print that opened the pipe would not wait for one.
    const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const struct {
        const char* what;
        fs::path name;
        int error;  // 0: printed into the file
    } cases[] = {
        {"the file", file, 0},
        {"a link to it", dir / "link.pdf", 0},
        {"a link to that link", dir / "link of link.pdf", 0},
        {"a pipe", dir / "pipe", EINVAL},
        {"a link to a pipe", dir / "link to pipe", EINVAL},
        {"a device", "/dev/null", EINVAL},
        {"a folder", dir / "plans", EISDIR},
    };
    const std::vector<std::string> names = Names(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteFile(file, kOld);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        PdfPrinter printer(c.name.string());
        SetJobPaper(PaperKind::A4, true);
        errno = 0;
        const int32_t result = PrintOnePage("B12.KRD", DrawFrame);
        if (c.error == 0) {
            ASSERT_EQ(result, kPrintOk);
            EXPECT_NE(fixtures::PdfText(file.string()).find("PLAN B12"), std::string::npos);
        } else {
            EXPECT_EQ(result, kPrintError);
            EXPECT_EQ(errno, c.error);
            EXPECT_EQ(fixtures::ReadFile(file), kOld);
        }
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Names(dir.Path()), names);
        EXPECT_EQ(Names(dir / "plans"), std::vector<std::string>{"plan.pdf"});
        EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
        EXPECT_TRUE(fs::is_symlink(dir / "link of link.pdf"));
    }
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went into the pipe";
    ::close(reader);
}

// A print ended by an exception, memory run out or any other, is a failed print
// with its cause: the descriptor is closed and the temporary file removed, the
// name holds the file that was there, or none, and the next print is whole.
TEST(PdfFilePrinter, APrintEndedByAnExceptionLeavesTheOldFileAndNothingElse)
{
    fixtures::ScratchDir dir("pdf_printer_throw");
    const std::filesystem::path path = dir / "page.pdf";
    const struct {
        const char* what;
        void (*end)();
        int32_t result;
        int error;
    } cases[] = {
        {"memory run out", [] { throw std::bad_alloc(); }, kPrintOutOfMemory, 0},
        {"a thread refused", [] { throw std::system_error(EAGAIN, std::generic_category()); }, kPrintError,
         EAGAIN},
        {"another exception", [] { throw std::runtime_error("?"); }, kPrintError, 0},
    };
    for (const auto& c : cases) {
        for (const bool oldFile : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (oldFile ? ", an old file" : ", no file"));
            if (oldFile) fixtures::WriteFile(path, "the plan printed before");
            PdfPrinter printer(path.string());
            SetJobPaper(PaperKind::A4, true);
            const size_t descriptors = OpenDescriptors();
            errno = 0;
            const int32_t result = PrintOnePage("B12.KRD", [&c](cairo_t* cr, const PrinterPage& page) {
                DrawWalls(cr, page);
                c.end();
            });
            EXPECT_EQ(result, c.result);
            if (result == kPrintError) {
                EXPECT_EQ(errno, c.error);
            }
            EXPECT_EQ(OpenDescriptors(), descriptors);
            EXPECT_EQ(Names(dir.Path()),
                      oldFile ? std::vector<std::string>{"page.pdf"} : std::vector<std::string>{});
            if (oldFile) EXPECT_EQ(fixtures::ReadFile(path), "the plan printed before");
            // The next print writes its page whole.
            ASSERT_EQ(PrintOnePage("B12.KRD", DrawFrame), kPrintOk);
            EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.pdf"});
            EXPECT_EQ(fixtures::PdfInfo(path.string()).pages, 1);
            std::filesystem::remove(path);
        }
    }
}

namespace {

std::atomic<int> gRefused{0};
std::thread::id gTestThread;

// The system refusing threads (EAGAIN) to the print's starts, each row's way.
int RefuseTheCheck(const char* purpose)
{
    if (std::strcmp(purpose, "print check") != 0) return 0;
    return ++gRefused, EAGAIN;
}
int RefuseThePacker(const char* purpose)
{
    if (std::strcmp(purpose, "PDF stream packing") != 0) return 0;
    return ++gRefused, EAGAIN;
}
int RefuseThePackerWithinTheCheck(const char* purpose)
{
    if (std::this_thread::get_id() == gTestThread) return 0;
    return RefuseThePacker(purpose);
}
int RefuseEvery(const char*)
{
    return ++gRefused, EAGAIN;
}

}  // namespace

// Where the system refuses a thread to a print, at any of its starts, the page
// is the one the print writes with its threads, drawn once through the splice;
// nothing is left beside the file, and no failure is kept: the next print,
// threads granted, is whole and spliced too.
TEST(PdfFilePrinter, AThreadTheSystemRefusesLeavesThePageAsItIs)
{
    fixtures::ScratchDir dir("pdf_printer_threads");
    const std::filesystem::path path = dir / "page.pdf";
    PdfPrinter printer(path.string());
    SetJobPaper(PaperKind::A4, true);
    gTestThread = std::this_thread::get_id();
    int drawings = 0;
    bool spliced = false;
    const auto draw = [&](cairo_t* cr, const PrinterPage& page) {
        ++drawings;
        spliced = page.backEnd != nullptr;
        DrawWalls(cr, page);
    };
    // The page, each print's check made afresh.
    const auto print = [&] {
        drawings = 0;
        fixtures::WriteFile(path, "the plan printed before");
        drift::ScopedCairoDrift forgotten(nullptr, DriftStart::WithTheProcess);
        EXPECT_EQ(PrintOnePage("B12.KRD", draw), kPrintOk);
        EXPECT_EQ(drawings, 1);
        EXPECT_TRUE(spliced);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.pdf"});
        return fixtures::ReadFile(path);
    };
    const std::string threaded = print();
    const struct {
        const char* what;
        ThreadStartSeam refuse;
    } cases[] = {
        {"the check's thread", RefuseTheCheck},
        {"the packer's threads", RefuseThePacker},
        {"the packer's threads within the check", RefuseThePackerWithinTheCheck},
        {"every thread", RefuseEvery},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gRefused = 0;
        {
            fixtures::ScopedSeam<SetThreadStartSeam> refused(c.refuse);
            EXPECT_EQ(FirstPageDifference(print(), threaded), "");
        }
        EXPECT_GT(gRefused.load(), 0);
        EXPECT_EQ(FirstPageDifference(print(), threaded), "");
    }
}

// Memory that runs out on the print's own threads, from each of their
// allocations on (the check's, the packers' of the check page and of the job's
// page, or all), ends neither the print nor the program: a check that cannot be
// written leaves the page to cairo alone, whole, and a print that cannot go on
// fails as memory run out, the old file kept. Nothing is left beside the file.
TEST(PdfFilePrinter, MemoryRunOutOnThePrintsThreadsGivesAWholePageOrAToldFailure)
{
    fixtures::ScratchDir dir("pdf_printer_memory");
    const std::filesystem::path path = dir / "page.pdf";
    PdfPrinter printer(path.string());
    SetJobPaper(PaperKind::A4, true);
    const std::string old = "the plan printed before";
    // The page, each print's check made afresh; whether memory ran out.
    const auto print = [&](size_t allowed, int32_t& result) {
        fixtures::WriteFile(path, old);
        drift::ScopedCairoDrift forgotten(nullptr, DriftStart::WithTheProcess);
        fixtures::FailingAllocationsOffThisThread failing(allowed);
        result = PrintOnePage("B12.KRD", DrawWalls);
        return failing.Failed();
    };
    int32_t result = kPrintError;
    ASSERT_FALSE(print(size_t{1} << 40, result));
    ASSERT_EQ(result, kPrintOk);
    const std::string whole = fixtures::ReadFile(path);
    const struct {
        const char* what;
        ThreadStartSeam refuse;  // the threads not started: their work is done on the job's
    } cases[] = {
        {"the check's thread", RefuseThePacker},
        {"the packers' threads", RefuseTheCheck},
        {"every thread", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScopedSeam<SetThreadStartSeam> refused(c.refuse);
        size_t failedFrom = 0;  // the allocations the threads made in all
        for (bool failed = true; failed; ++failedFrom) {
            SCOPED_TRACE(failedFrom);
            ASSERT_LT(failedFrom, 20000u) << "the threads never ran out";
            failed = print(failedFrom, result);
            if (result == kPrintOk) {
                EXPECT_EQ(FirstPageDifference(fixtures::ReadFile(path), whole), "");
            } else {
                EXPECT_EQ(result, kPrintOutOfMemory);
                EXPECT_EQ(fixtures::ReadFile(path), old);
            }
            EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.pdf"});
        }
        EXPECT_GT(failedFrom, 1u) << "no allocation of the threads failed";
    }
}
