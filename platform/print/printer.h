// The printer of the programs: a GTK print operation on the printer the user
// chose (kept print settings and page setup for the whole run), or a PDF file
// written through a cairo PDF surface (the tests' printer, and the same page
// drawing).
//
// Every job draws one page in printer pixels of kPrintDpi dots per inch, with
// the origin at the top-left corner of the printable area and y downward, as a
// printer DC does. The printable area and the paper come from the page setup of
// the next job, so the caller can size its drawing before the job starts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/resources.h"

typedef struct _cairo cairo_t;

namespace plat {

struct Window;
class DcBackEnd;

// Printer pixels per inch of every job.
inline constexpr int32_t kPrintDpi = 300;

// Results of a job, with the spooler's codes.
enum PrintResult : int32_t {
    kPrintOk = 1,
    kPrintError = -1,  // any other failure; errno tells which when it is set
    kPrintAppAbort = -2,
    kPrintUserAbort = -3,  // the user cancelled
    kPrintOutOfDisk = -4,
    kPrintOutOfMemory = -5,
};

enum class PaperKind { A4, A3, Letter, Tabloid };

// The page of the next job.
struct PrinterPage {
    double paperWidthMm = 0, paperHeightMm = 0;  // the physical sheet, in its orientation
    int32_t width = 0, height = 0;               // printable area in printer pixels
    int32_t widthMm = 0, heightMm = 0;           // printable area in whole millimetres
    int32_t dpiX = kPrintDpi, dpiY = kPrintDpi;
    // While a job draws the page: the page's own back end for the printer DC
    // that draws it (see Dc's constructor), or null for cairo's drawing.
    DcBackEnd* backEnd = nullptr;
};

// Starts looking for the system's default printer without waiting; the
// printer is kept once found (unless the user chose one meanwhile).
void StartDefaultPrinterSearch();
// Waits for the search (a print needs its answer).
void FinishDefaultPrinterSearch();
// Whether there is a printer to print on, and its name.
bool HasPrinter();
std::string PrinterName();

// Whether the printer offers that paper.
bool PrinterHasPaper(PaperKind paper);
// The paper and orientation of the next jobs.
void SetJobPaper(PaperKind paper, bool landscape);
PrinterPage CurrentPrinterPage();

// The system's printer dialog (printer, paper, orientation) under a title
// (UTF-8; without one, "Configuration de l'impression" or "Print Setup" in the
// desktop's language); the choice is kept on OK. False on cancel. Its "Print to File"
// printer shows the file a print of the document would write (ProposedPrintFile);
// the file the user leaves there is the one the document's next job writes.
bool ShowPrinterSetupDialog(Window* parent, const std::string& documentName, const std::string& title = {});

// Where a print into a file goes. A page printed on "Print to File" goes to the
// file the set-up dialog showed when it was answered for that document just
// before; otherwise a save chooser asks for the file at print time, proposing
// ProposedPrintFile. A print of several pages in one go (BeginPrintBatch) asks
// once for a folder and writes each page to a file of its own there.
//
// The window that owns those choosers, and the language of their texts.
struct PrintDialogOwner {
    Window* window = nullptr;
    uint16_t language = kLanguageFrench;
};
// The file a print of the document into a file proposes: the document's name
// with ".pdf" in place of its extension (from its last dot; GTK's "output" for a
// name that is all extension), in the folder printed into last, else the
// user's documents folder, else the home folder (never the working folder).
std::string ProposedPrintFile(const std::string& documentName);

// Prints one page: draw gets a cairo context in printer pixels (see above) and
// the page. Answers kPrintOk or a negative result; errno is set for kPrintError
// when the system gave a reason.
// A file (the "Print to File" printer, the PDF file printer) is written beside
// its name and renamed into place once whole: a failed job leaves the file that
// was there, and errno tells why (ENOSPC gives kPrintOutOfDisk). Through a
// symbolic link the file it points to is written, keeping its permissions; a
// name that is not a regular file (a pipe, a device) is refused at once (EINVAL;
// a folder, EISDIR).
// A file chooser left with Cancel answers kPrintUserAbort, nothing written.
// A job ended by an exception, the drawer's or the job's own, answers as a failed
// one: kPrintOutOfMemory for memory run out; kPrintError with the system's error
// in errno for a std::system_error, with errno 0 for any other.
using PrintPageDrawer = std::function<void(cairo_t* cr, const PrinterPage& page)>;
int32_t PrintOnePage(const std::string& documentName, const PrintPageDrawer& draw,
                     const PrintDialogOwner& owner = {});
// The file the last job wrote (or failed to write), for its messages; empty when
// it went to a printer. After BeginPrintBatch, the folder it chose.
std::string LastPrintOutputFile();

// Starts a print of several pages in one go; pageNames names each page's file,
// without ".pdf" (GTK's "output" for an empty name; a name whose file comes
// again, the same or equal to it but for case or the form of its accented
// letters, gets " (2)", " (3)", ... so that every page has a file of its own,
// on any file system). On "Print to File" it asks for a folder (starting
// in the folder of ProposedPrintFile), checks that the folder takes a file, and
// when files of those names are there already asks once whether to replace them,
// before any page: kPrintUserAbort when the user cancelled the chooser or
// declined, nothing written; kPrintError (errno set) when the folder takes no
// file; else kPrintOk. Every printer else answers kPrintOk at once.
// SetPrintBatchPage names the page the next jobs print (a further copy of a page
// already written to its file is not written again); EndPrintBatch ends the
// batch.
int32_t BeginPrintBatch(const PrintDialogOwner& owner, const std::vector<std::string>& pageNames);
void SetPrintBatchPage(size_t page);
void EndPrintBatch();

// GTK's "Print to File" printer as GTK's printer dialog names it, in the
// desktop's language (UTF-8).
std::string FilePrinterName();

// Tests and the benchmark: a PDF file printer in place of the system's (null
// gives the system's printer back). Its printable area is the whole sheet.
void UsePdfFilePrinter(std::optional<std::string> path);
// Tests: the printer the user would choose in the dialog ("Print to File"),
// without a file named for a document yet.
void ChooseFilePrinter();
// Tests: no printer, as on a machine without any (no search for one starts
// for a while).
void ChooseNoPrinter();
// Tests: answer for the next printer set-up dialog, instead of showing it.
void ScriptPrinterSetupAnswer(bool ok);

}  // namespace plat
