// A print job's page written into a PDF file: either exactly the page cairo
// would write, or cairo's own.
//
// A job whose output can be taken back is drawn through a page back end
// (pdf_page_back_end.h), whose splice writes the long strokes and whose packer
// follows the file, once the process has checked that its cairo writes pages
// as the splice expects. The job vouches for its file only when the
// packer and the splice's editor followed all of it and every stroke handed to
// the splice was written; else the page is drawn again by cairo alone into the
// same output, and the user gets it without a word. A job fails only when
// cairo alone fails too.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>

namespace plat {

class PdfPageBackEnd;

// Where the file goes.
struct PdfPageOutput {
    // Bytes of the file; false when they could not be written (the job fails).
    std::function<bool(const unsigned char* data, size_t length)> write;
    // Takes back everything written, for a second attempt; null when the output
    // cannot (a device), and cairo alone writes to it.
    std::function<bool()> restart;
};

// An output into memory: the file's bytes are appended to file, which must
// outlive the output. Restartable, taking back empties it; else it cannot be
// taken back, as a device.
PdfPageOutput MemoryPdfOutput(std::string& file, bool restartable = true);

// Draws the page on cr, in points as cairo_create gives it; page is the back end
// for the page's printer DC, or null when cairo alone draws. It may be called
// twice.
using PdfPageDrawer = std::function<void(cairo_t* cr, PdfPageBackEnd* page)>;

struct PdfPageResult {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;  // a write error when the output refused
    bool spliced = false;                          // the splice wrote the page's long strokes
};

// One page of that size in points into output.
PdfPageResult WritePdfPage(const PdfPageOutput& output, double widthPt, double heightPt,
                           const PdfPageDrawer& draw);

// The check of this process's cairo: "" when the check page written through a
// splice reads as cairo's own, else why not. A process checks once, on a thread
// of its own that its first job to splice starts and draws its page beside (on
// that job's own thread when the system refuses one); when the check fails, one
// line on stderr says why, and every job is printed by cairo alone.
std::string CheckSplicedPrinting();

// Tests: the process's check (started now when no job has started it), waited
// for; whether it trusts the splice.
bool AwaitSplicedPrintingCheck();
// Tests: every file cairo writes for a page passes whole through drift, as if
// another cairo had written it, and the check's answer is forgotten. A drift
// with the process reaches the check page too; one after the check reaches the
// jobs' pages only, as a cairo that changed once the check had passed. Null
// ends it.
enum class DriftStart { WithTheProcess, AfterTheCheck };
void SimulateCairoDrift(std::function<std::string(const std::string& file)> drift,
                        DriftStart start = DriftStart::WithTheProcess);

}  // namespace plat
