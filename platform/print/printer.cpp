// The printer: GTK print operations with kept settings, or a PDF file.
#include "platform/print/printer.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/interface_language.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/files/regular_file.h"
#include "platform/print/pdf_page_back_end.h"
#include "platform/print/pdf_page_job.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"

namespace plat {
namespace {

constexpr const char* kFilePrinterName = "Print to File";

struct PrinterState {
    GtkPrintSettings* settings = nullptr;  // kept for the whole run
    GtkPageSetup* pageSetup = nullptr;
    GtkPrinter* printer = nullptr;  // the chosen or default printer (a reference), when known
    std::string printerName;
    bool chosen = false;  // the user (or a test) chose the printer
    bool searching = false;
    gint64 searchEnded = 0;              // monotonic time the last search ended (0: none yet)
    std::optional<std::string> pdfPath;  // the PDF file printer in place of the system's
    std::optional<bool> scriptedSetup;
    std::string lastOutput;  // the file the last job wrote; empty for a printer
    std::string lastFolder;  // the folder printed into last (named in a dialog or a chooser)
    // The file named in the set-up dialog and the document it was answered for:
    // that document's next job writes it without asking again.
    struct NamedFile {
        std::string document, file;
    };
    std::optional<NamedFile> setupFile;
    // While a print of several pages writes into a folder: each page's file,
    // whether it is written, and the page the next job prints.
    struct Batch {
        std::vector<std::string> files;
        std::vector<bool> written;
        size_t page = 0;
    };
    std::optional<Batch> batch;
};

PrinterState& State()
{
    static PrinterState state;
    if (state.settings == nullptr) state.settings = gtk_print_settings_new();
    if (state.pageSetup == nullptr) state.pageSetup = gtk_page_setup_new();
    return state;
}

void KeepPrinter(GtkPrinter* printer)
{
    PrinterState& s = State();
    if (printer != nullptr) g_object_ref(printer);
    if (s.printer != nullptr) g_object_unref(s.printer);
    s.printer = printer;
    s.printerName = printer != nullptr ? gtk_printer_get_name(printer) : "";
    if (printer != nullptr) gtk_print_settings_set_printer(s.settings, s.printerName.c_str());
}

gboolean OnPrinterFound(GtkPrinter* printer, gpointer)
{
    PrinterState& s = State();
    if (s.chosen) return TRUE;
    if (gtk_printer_is_default(printer)) {
        KeepPrinter(printer);
        return TRUE;
    }
    return FALSE;
}

void OnSearchDone(gpointer)
{
    PrinterState& s = State();
    s.searching = false;
    s.searchEnded = g_get_monotonic_time();
}

// A search that found no default printer is not started again for this long:
// a machine without printers would otherwise search at every plan opened.
constexpr gint64 kSearchAgainAfter = 30 * G_USEC_PER_SEC;

const char* PaperName(PaperKind paper)
{
    switch (paper) {
        case PaperKind::A3:
            return GTK_PAPER_NAME_A3;
        case PaperKind::Letter:
            return GTK_PAPER_NAME_LETTER;
        case PaperKind::Tabloid:
            return "na_ledger";
        case PaperKind::A4:
            break;
    }
    return GTK_PAPER_NAME_A4;
}

// The printer pixels of a length in mm.
int32_t Pixels(double mm)
{
    return static_cast<int32_t>(mm / 25.4 * kPrintDpi);
}

// Gathers the PDF stream into large writes to a file descriptor (cairo hands
// it over in pieces of a few bytes), keeping the first error. One thread feeds
// it at a time: the stream packer's own while it packs a stream, else cairo's.
class PdfSink {
   public:
    explicit PdfSink(int fd) : fd_(fd) {}

    int Error() const { return error_; }

    bool Append(const unsigned char* data, size_t length)
    {
        if (error_ != 0) return false;
        if (buffer_.size() + length > kBufferBytes && !Drain()) return false;
        if (length >= kBufferBytes) return WriteAll(data, length);
        if (buffer_.capacity() == 0) buffer_.reserve(kBufferBytes);
        buffer_.insert(buffer_.end(), data, data + length);
        return true;
    }

    // Takes back everything written (the file emptied), for a second attempt.
    bool Restart()
    {
        buffer_.clear();
        if (error_ != 0) return false;
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }

    // Writes what is gathered; false (the error kept) when a write fails.
    bool Drain()
    {
        if (error_ != 0) return false;
        const bool written = WriteAll(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

   private:
    static constexpr size_t kBufferBytes = 64 * 1024;

    bool WriteAll(const unsigned char* data, size_t length)
    {
        errno = 0;
        if (plat::WriteAll(fd_, reinterpret_cast<const char*>(data), length)) return true;
        error_ = errno != 0 ? errno : ENOSPC;
        return false;
    }

    int fd_;
    int error_ = 0;
    std::vector<unsigned char> buffer_;
};

int32_t ResultOfErrno(int error)
{
    if (error == ENOSPC || error == EDQUOT) return kPrintOutOfDisk;
    if (error == ENOMEM) return kPrintOutOfMemory;
    errno = error;
    return kPrintError;
}

// The file a print writes: a temporary file beside the file the name stands for
// (through a symbolic link, the file it points to), with that file's
// permissions; a name that is not a regular file (a pipe, a device, a folder) is
// refused before anything is opened. Whatever way the print ends, an exception
// included, the descriptor is closed and a temporary file that did not take the
// target's name is removed, errno kept.
class PrintOutputFile {
   public:
    explicit PrintOutputFile(const std::string& path)
    {
        ReplacedFile replaced;
        if (const int refused = ResolveReplacedFile(path, replaced)) {
            errno = refused;
            return;
        }
        target_ = std::move(replaced.target);
        fd_ = CreateTemporaryBeside(target_, 0666, temporary_);
        if (fd_ < 0) return;
        if (replaced.exists && ::fchmod(fd_, replaced.mode) != 0) Release();
    }
    ~PrintOutputFile() { Release(); }
    PrintOutputFile(const PrintOutputFile&) = delete;
    PrintOutputFile& operator=(const PrintOutputFile&) = delete;

    // The descriptor; -1 (errno set) when the file could not be opened.
    int Fd() const { return fd_; }

    // Closes the descriptor: 0, or the error of the close.
    int Close()
    {
        const int closed = ::close(fd_);
        fd_ = -1;
        return closed == 0 ? 0 : errno;
    }

    // Gives the temporary file the target's name; false (errno set) when it
    // could not.
    bool TakeTargetName()
    {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
        temporary_.clear();
        return true;
    }

   private:
    void Release()
    {
        const int saved = errno;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        temporary_.clear();
        errno = saved;
    }

    std::string target_;     // the file the name stands for
    std::string temporary_;  // the temporary file beside it, while it exists
    int fd_ = -1;
};

// One page into a PDF file, written under a temporary name beside it, checked
// (every write, the flush to disk, the close) and renamed into place, so a
// failed print leaves the old file, or none, under the name. margins: the
// drawing's origin is the printable area of the page setup (as on a printer),
// not the sheet's corner.
int32_t PrintPdfPage(const std::string& path, const PrintPageDrawer& draw, bool margins)
{
    PrinterState& s = State();
    const PrinterPage page = CurrentPrinterPage();
    PrintOutputFile file(path);
    if (file.Fd() < 0) return ResultOfErrno(errno);
    PdfSink sink(file.Fd());
    // The page may be written twice (see pdf_page_job.h).
    const PdfPageOutput output{
        [&sink](const unsigned char* data, size_t length) { return sink.Append(data, length); },
        [&sink] { return sink.Restart(); }};
    const double pointsPerMm = 72.0 / 25.4;
    const PdfPageResult written =
        WritePdfPage(output, page.paperWidthMm * pointsPerMm, page.paperHeightMm * pointsPerMm,
                     [&](cairo_t* cr, PdfPageBackEnd* pageBackEnd) {
                         PrinterPage drawn = page;
                         drawn.backEnd = pageBackEnd;
                         if (margins)
                             cairo_translate(cr, gtk_page_setup_get_left_margin(s.pageSetup, GTK_UNIT_POINTS),
                                             gtk_page_setup_get_top_margin(s.pageSetup, GTK_UNIT_POINTS));
                         cairo_scale(cr, 72.0 / kPrintDpi, 72.0 / kPrintDpi);
                         draw(cr, drawn);
                     });
    if (written.status == CAIRO_STATUS_SUCCESS) sink.Drain();
    int32_t result = kPrintOk;
    if (sink.Error() != 0)
        result = ResultOfErrno(sink.Error());
    else if (written.status == CAIRO_STATUS_NO_MEMORY)
        result = kPrintOutOfMemory;
    else if (written.status != CAIRO_STATUS_SUCCESS)
        result = ResultOfErrno(EIO);
    // The data must be on the disk before the file takes the name.
    if (result == kPrintOk && ::fsync(file.Fd()) != 0) result = ResultOfErrno(errno);
    const int closeError = file.Close();
    if (closeError != 0 && result == kPrintOk) result = ResultOfErrno(closeError);
    if (result == kPrintOk && !file.TakeTargetName()) result = ResultOfErrno(errno);
    return result;
}

// A page drawn for GTK's print operation; an exception must not cross GTK's
// frames: it ends the operation and is thrown again once GTK is done.
struct GtkJob {
    const PrintPageDrawer* draw;
    PrinterPage page;
    std::exception_ptr error;
};

void OnDrawPage(GtkPrintOperation* op, GtkPrintContext* context, gint, gpointer data)
{
    GtkJob& job = *static_cast<GtkJob*>(data);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    cairo_save(cr);
    try {
        cairo_scale(cr, gtk_print_context_get_dpi_x(context) / kPrintDpi,
                    gtk_print_context_get_dpi_y(context) / kPrintDpi);
        (*job.draw)(cr, job.page);
    } catch (...) {
        job.error = std::current_exception();
        gtk_print_operation_cancel(op);
    }
    cairo_restore(cr);
}

// Whether the printer chosen is GTK's "Print to File".
bool PrintsToFile()
{
    PrinterState& s = State();
    return s.printer != nullptr ? gtk_printer_is_virtual(s.printer) != FALSE
                                : s.printerName == FilePrinterName();
}

// The folder a print into a file proposes: the folder printed into last, else
// the user's documents folder, else the home folder.
std::string ProposedPrintFolder()
{
    PrinterState& s = State();
    if (!s.lastFolder.empty() && g_file_test(s.lastFolder.c_str(), G_FILE_TEST_IS_DIR)) return s.lastFolder;
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    if (documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
    return g_get_home_dir();
}

// The name of a PDF file, without ".pdf": the name given, GTK's own "output"
// for none.
std::string PdfName(const std::string& name)
{
    return name.empty() ? std::string(g_dgettext("gtk30", "output")) : name;
}

// The PDF file of a name (PdfName) in a folder.
std::string PdfFileIn(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / (PdfName(name) + ".pdf")).string();
}

// A document's file name in a folder: its name with ".pdf" in place of its
// extension (from its last dot: ".KRD" is all extension).
std::string PrintFileIn(const std::string& folder, const std::string& documentName)
{
    std::string name = std::filesystem::path(documentName).filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return PdfFileIn(folder, name);
}

// The file the settings name for "Print to File"; empty when none, or not a
// local file.
std::string SettingsOutputFile(GtkPrintSettings* settings)
{
    std::string named;
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        if (char* file = g_filename_from_uri(uri, nullptr, nullptr)) {
            named = file;
            g_free(file);
        }
    }
    return named;
}

void SetSettingsOutputFile(GtkPrintSettings* settings, const std::string& file)
{
    if (char* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}

// A folder named in the set-up dialog or printed into is proposed next time (a
// folder that is none leaves the one before); a folder a print failed in is not
// proposed again. errno is kept.
void NoteFolder(const std::string& folder, bool printed)
{
    const int saved = errno;
    PrinterState& s = State();
    if (printed && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR))
        s.lastFolder = folder;
    else if (!printed && s.lastFolder == folder)
        s.lastFolder.clear();
    errno = saved;
}

void NoteFolderOf(const std::string& file, bool printed)
{
    NoteFolder(std::filesystem::path(file).parent_path().string(), printed);
}

// The file a job of the document on "Print to File" writes outside a batch: the
// file the set-up dialog named for the document, or the file the user chooses
// now; none when the user cancels the chooser.
std::optional<std::string> FileOfJob(const std::string& documentName, const PrintDialogOwner& owner)
{
    PrinterState& s = State();
    const std::optional<PrinterState::NamedFile> named = std::exchange(s.setupFile, std::nullopt);
    if (named && named->document == documentName) return named->file;
    SaveFileRequest request;
    request.title = InterfaceText{"Imprimer dans un fichier", "Print to File"}.In(owner.language);
    request.filterName = InterfaceText{"Fichiers PDF (*.pdf)", "PDF files (*.pdf)"}.In(owner.language);
    request.pattern = "*.pdf";
    request.initialPath = ProposedPrintFile(documentName);
    request.language = owner.language;
    return AskSaveFileName(owner.window, request);
}

// Writes the page into a file, for its messages the file named.
int32_t PrintIntoFile(const std::string& file, const PrintPageDrawer& draw)
{
    State().lastOutput = file;
    const int32_t result = PrintPdfPage(file, draw, true);
    NoteFolderOf(file, result == kPrintOk);
    return result;
}

// A page of the batch into its file: once, whatever the copies asked.
int32_t PrintBatchPage(const PrintPageDrawer& draw)
{
    PrinterState& s = State();
    s.setupFile.reset();
    const size_t page = s.batch->page;
    if (page >= s.batch->files.size()) {
        errno = EINVAL;
        return kPrintError;
    }
    const std::string file = s.batch->files[page];
    if (s.batch->written[page]) {
        s.lastOutput = file;
        return kPrintOk;
    }
    const int32_t result = PrintIntoFile(file, draw);
    if (s.batch && page < s.batch->written.size()) s.batch->written[page] = result == kPrintOk;
    return result;
}

// A file name as a file system that ignores case and the form of accented
// letters compares it (a USB stick, a Windows share): names equal so are one file there.
std::string FoldedName(const std::string& name)
{
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
        std::string folded = name;
        for (char& c : folded) c = g_ascii_tolower(c);
        return folded;
    }
    std::string folded = name;
    if (gchar* normal =
            g_utf8_normalize(name.data(), static_cast<gssize>(name.size()), G_NORMALIZE_DEFAULT)) {
        if (gchar* casefolded = g_utf8_casefold(normal, -1)) {
            folded = casefolded;
            g_free(casefolded);
        }
        g_free(normal);
    }
    return folded;
}

// The files of a batch's pages in a folder: each file once, a name whose file
// comes again (the same name, one a caseless file system takes for it, or
// none and GTK's "output") numbered " (2)", " (3)", ...
std::vector<std::string> BatchFiles(const std::string& folder, const std::vector<std::string>& names)
{
    std::set<std::string> taken;
    std::vector<std::string> files;
    files.reserve(names.size());
    for (const std::string& name : names) {
        const std::string first = PdfName(name);
        std::string unique = first;
        for (size_t n = 2; !taken.insert(FoldedName(unique)).second; ++n)
            unique = first + " (" + std::to_string(n) + ")";
        files.push_back(PdfFileIn(folder, unique));
    }
    return files;
}

// Asks once whether the files of a batch that are in the folder already may be
// replaced: true when none is there or the user agrees.
bool MayReplaceFiles(const PrintDialogOwner& owner, const std::string& folder,
                     const std::vector<std::string>& files)
{
    std::vector<std::string> there;
    for (const std::string& file : files) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0) there.push_back(std::filesystem::path(file).filename().string());
    }
    if (there.empty()) return true;
    constexpr size_t kNamesShown = 12;
    std::string names;
    for (size_t i = 0; i < there.size() && i < kNamesShown; ++i) names += "\n" + DisplayFileName(there[i]);
    const uint16_t language = owner.language;
    if (there.size() > kNamesShown)
        names += "\n" + std::string(InterfaceText{"... et ", "... and "}.In(language)) +
                 std::to_string(there.size() - kNamesShown) + InterfaceText{" autres", " more"}.In(language);
    const bool one = there.size() == 1;
    const std::string text =
        std::string(InterfaceText{"Le dossier ", "The folder "}.In(language)) + DisplayFileName(folder) +
        InterfaceText{" contient d\xC3\xA9j\xC3\xA0 :", " already holds:"}.In(language) + names + "\n\n" +
        (one ? InterfaceText{"Voulez-vous remplacer ce fichier ?", "Do you want to replace this file?"}
             : InterfaceText{"Voulez-vous remplacer ces fichiers ?", "Do you want to replace these files?"})
            .In(language);
    return MessageBox(owner.window, text, InterfaceText{"Attention", "Warning"}.In(language),
                      BoxButtons::YesNo, BoxIcon::Warning, 1) == kIdYes;
}

int32_t PrintGtkPage(const std::string& documentName, const PrintPageDrawer& draw,
                     const PrintDialogOwner& owner)
{
    PrinterState& s = State();
    // The file printer writes its PDF without a spooler, and GTK's own export
    // neither checks its writes nor writes beside the file: it is written here.
    if (PrintsToFile()) {
        if (s.batch) return PrintBatchPage(draw);
        const std::optional<std::string> output = FileOfJob(documentName, owner);
        if (!output) {
            errno = 0;
            return kPrintUserAbort;
        }
        return PrintIntoFile(*output, draw);
    }
    s.setupFile.reset();
    GtkJob job{&draw, CurrentPrinterPage(), nullptr};
    GtkPrintOperation* op = gtk_print_operation_new();
    // The printer's queue shows the job by the name's letters (GTK takes UTF-8).
    gtk_print_operation_set_job_name(op, DisplayFileName(documentName).c_str());
    gtk_print_operation_set_print_settings(op, s.settings);
    gtk_print_operation_set_default_page_setup(op, s.pageSetup);
    gtk_print_operation_set_n_pages(op, 1);
    gtk_print_operation_set_use_full_page(op, FALSE);
    g_signal_connect(op, "draw-page", G_CALLBACK(OnDrawPage), &job);
    GError* error = nullptr;
    const GtkPrintOperationResult r =
        gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT, nullptr, &error);
    int32_t result = kPrintOk;
    if (r == GTK_PRINT_OPERATION_RESULT_ERROR) {
        result = kPrintError;
        errno = EIO;  // the print system gives no system error of its own
        if (error != nullptr && error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NO_SPACE)
            result = kPrintOutOfDisk;
        else if (error != nullptr && error->domain == G_FILE_ERROR && error->code == G_FILE_ERROR_NOSPC)
            result = kPrintOutOfDisk;
    } else if (r == GTK_PRINT_OPERATION_RESULT_CANCEL) {
        result = kPrintUserAbort;
    }
    if (error != nullptr) g_error_free(error);
    g_object_unref(op);
    if (job.error) std::rethrow_exception(job.error);
    return result;
}

}  // namespace

void StartDefaultPrinterSearch()
{
    PrinterState& s = State();
    if (s.searching || s.printer != nullptr || s.chosen) return;
    if (s.searchEnded != 0 && g_get_monotonic_time() - s.searchEnded < kSearchAgainAfter) return;
    // The print backends need GTK started on a display (a program without one,
    // like the unit tests, has no printer).
    if (gdk_display_get_default() == nullptr) return;
    s.searching = true;
    gtk_enumerate_printers(OnPrinterFound, nullptr, OnSearchDone, FALSE);
}

void FinishDefaultPrinterSearch()
{
    PrinterState& s = State();
    // A print backend that never answers (no print server) must not hang the
    // program: two seconds at most.
    const gint64 end = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    while (s.searching && s.printer == nullptr && !s.chosen && g_get_monotonic_time() < end)
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
}

bool HasPrinter()
{
    PrinterState& s = State();
    return s.pdfPath.has_value() || s.printer != nullptr || s.chosen;
}

std::string PrinterName()
{
    PrinterState& s = State();
    if (s.pdfPath) return "PDF";
    return s.printerName;
}

bool PrinterHasPaper(PaperKind paper)
{
    PrinterState& s = State();
    if (s.pdfPath || s.printer == nullptr) return true;
    GList* papers = gtk_printer_list_papers(s.printer);
    if (papers == nullptr) return true;  // the printer does not say: any paper
    GtkPaperSize* wanted = gtk_paper_size_new(PaperName(paper));
    bool found = false;
    for (GList* p = papers; p != nullptr; p = p->next) {
        GtkPaperSize* size = gtk_page_setup_get_paper_size(GTK_PAGE_SETUP(p->data));
        if (std::fabs(gtk_paper_size_get_width(size, GTK_UNIT_MM) -
                      gtk_paper_size_get_width(wanted, GTK_UNIT_MM)) < 1.0 &&
            std::fabs(gtk_paper_size_get_height(size, GTK_UNIT_MM) -
                      gtk_paper_size_get_height(wanted, GTK_UNIT_MM)) < 1.0)
            found = true;
    }
    gtk_paper_size_free(wanted);
    g_list_free_full(papers, g_object_unref);
    return found;
}

void SetJobPaper(PaperKind paper, bool landscape)
{
    PrinterState& s = State();
    GtkPaperSize* size = gtk_paper_size_new(PaperName(paper));
    const GtkPageOrientation orientation =
        landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
    gtk_page_setup_set_paper_size_and_default_margins(s.pageSetup, size);
    gtk_page_setup_set_orientation(s.pageSetup, orientation);
    gtk_print_settings_set_paper_size(s.settings, size);
    gtk_print_settings_set_orientation(s.settings, orientation);
    gtk_paper_size_free(size);
}

PrinterPage CurrentPrinterPage()
{
    PrinterState& s = State();
    PrinterPage page;
    page.paperWidthMm = gtk_page_setup_get_paper_width(s.pageSetup, GTK_UNIT_MM);
    page.paperHeightMm = gtk_page_setup_get_paper_height(s.pageSetup, GTK_UNIT_MM);
    double width = page.paperWidthMm, height = page.paperHeightMm;
    if (!s.pdfPath) {
        width = gtk_page_setup_get_page_width(s.pageSetup, GTK_UNIT_MM);
        height = gtk_page_setup_get_page_height(s.pageSetup, GTK_UNIT_MM);
    }
    page.width = Pixels(width);
    page.height = Pixels(height);
    page.widthMm = static_cast<int32_t>(width);
    page.heightMm = static_cast<int32_t>(height);
    return page;
}

bool ShowPrinterSetupDialog(Window* parent, const std::string& documentName, const std::string& title)
{
    PrinterState& s = State();
    if (s.scriptedSetup) {
        const bool ok = *s.scriptedSetup;
        s.scriptedSetup.reset();
        return ok;
    }
    // "Print to File" shows the file a print of the document writes, as a PDF
    // file only: the page is written as PDF whatever format the dialog offers.
    SetSettingsOutputFile(s.settings, ProposedPrintFile(documentName));
    const std::string shownTitle =
        title.empty()
            ? InterfaceText{"Configuration de l'impression", "Print Setup"}.In(DesktopInterfaceLanguage())
            : title;
    GtkWidget* dialog = gtk_print_unix_dialog_new(shownTitle.c_str(), WindowGtk(parent));
    GtkPrintUnixDialog* print = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_settings(print, s.settings);
    gtk_print_unix_dialog_set_page_setup(print, s.pageSetup);
    gtk_print_unix_dialog_set_embed_page_setup(print, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(
        print,
        static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_GENERATE_PDF));
    const gint response = RunToolkitDialog(GTK_DIALOG(dialog));
    const bool ok = response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY;
    if (ok) {
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(print);  // a new reference
        g_object_unref(s.settings);
        s.settings = settings;
        GtkPageSetup* setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(print));
        g_object_unref(s.pageSetup);
        s.pageSetup = setup;
        KeepPrinter(gtk_print_unix_dialog_get_selected_printer(print));
        s.chosen = s.printer != nullptr;
        s.setupFile.reset();
        const std::string named = SettingsOutputFile(s.settings);
        if (PrintsToFile() && !named.empty()) {
            s.setupFile = PrinterState::NamedFile{documentName, named};
            NoteFolderOf(named, true);
        }
    }
    gtk_widget_destroy(dialog);
    return ok;
}

int32_t PrintOnePage(const std::string& documentName, const PrintPageDrawer& draw,
                     const PrintDialogOwner& owner)
{
    PrinterState& s = State();
    s.lastOutput.clear();
    try {
        if (s.pdfPath) {
            s.lastOutput = *s.pdfPath;
            return PrintPdfPage(*s.pdfPath, draw, false);
        }
        return PrintGtkPage(documentName, draw, owner);
    } catch (const std::bad_alloc&) {
        return kPrintOutOfMemory;
    } catch (const std::system_error& e) {
        // A thread or a lock the system refused: its error number is the cause.
        const std::error_category& category = e.code().category();
        const bool systems = category == std::system_category() || category == std::generic_category();
        return ResultOfErrno(systems ? e.code().value() : 0);
    } catch (const std::exception&) {
        return ResultOfErrno(0);  // a failure whose cause is not known
    }
}

std::string LastPrintOutputFile()
{
    return State().lastOutput;
}

std::string ProposedPrintFile(const std::string& documentName)
{
    return PrintFileIn(ProposedPrintFolder(), documentName);
}

int32_t BeginPrintBatch(const PrintDialogOwner& owner, const std::vector<std::string>& pageNames)
{
    PrinterState& s = State();
    s.batch.reset();
    s.setupFile.reset();
    s.lastOutput.clear();
    FinishDefaultPrinterSearch();
    if (s.pdfPath || !PrintsToFile()) return kPrintOk;
    const std::optional<std::string> folder = BrowseForFolder(
        owner.window,
        InterfaceText{"Dossier des fichiers imprim\xC3\xA9s", "Folder for the printed files"}.In(
            owner.language),
        ProposedPrintFolder(), owner.language);
    if (!folder) {
        errno = 0;
        return kPrintUserAbort;
    }
    // A folder that takes no file is told once, before any page is drawn.
    s.lastOutput = *folder;
    std::string probe;
    const int fd = CreateTemporaryBeside((std::filesystem::path(*folder) / "print").string(), 0666, probe);
    if (fd < 0) {
        NoteFolder(*folder, false);
        return ResultOfErrno(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    PrinterState::Batch batch;
    batch.files = BatchFiles(*folder, pageNames);
    batch.written.assign(batch.files.size(), false);
    if (!MayReplaceFiles(owner, *folder, batch.files)) {
        s.lastOutput.clear();
        errno = 0;
        return kPrintUserAbort;
    }
    NoteFolder(*folder, true);
    s.batch = std::move(batch);
    return kPrintOk;
}

void SetPrintBatchPage(size_t page)
{
    PrinterState& s = State();
    if (s.batch) s.batch->page = page;
}

void EndPrintBatch()
{
    State().batch.reset();
}

std::string FilePrinterName()
{
    return g_dgettext("gtk30", kFilePrinterName);
}

void UsePdfFilePrinter(std::optional<std::string> path)
{
    State().pdfPath = std::move(path);
}

void ChooseFilePrinter()
{
    PrinterState& s = State();
    KeepPrinter(nullptr);
    s.printerName = FilePrinterName();
    s.chosen = true;
    s.setupFile.reset();
    gtk_print_settings_set_printer(s.settings, s.printerName.c_str());
}

void ChooseNoPrinter()
{
    PrinterState& s = State();
    KeepPrinter(nullptr);
    s.chosen = false;
    s.setupFile.reset();
    s.searchEnded = g_get_monotonic_time();
}

void ScriptPrinterSetupAnswer(bool ok)
{
    State().scriptedSetup = ok;
}

}  // namespace plat
