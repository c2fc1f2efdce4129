// A print job's PDF page: spliced and vouched for, or cairo's own.
#include "platform/print/pdf_page_job.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "platform/app/threads.h"
#include "platform/print/pdf_page_back_end.h"
#include "platform/print/pdf_page_comparison.h"
#include "platform/print/pdf_stream_packer.h"
#include "platform/print/pdf_stroke_splice.h"

namespace plat {

namespace {

using Drift = std::function<std::string(const std::string&)>;

struct SimulatedCairo {
    Drift drift;
    DriftStart start = DriftStart::WithTheProcess;
};

SimulatedCairo& Simulated()
{
    static SimulatedCairo simulated;
    return simulated;
}

// The process's verdict on its cairo: true when a spliced page may be vouched
// for (why not is told on stderr once, as the check ends). The check runs once,
// on a thread of its own, started by the first job that may splice; the jobs
// wait for it only before they vouch.
struct Verdict {
    std::mutex mutex;
    std::shared_future<bool> trusted;  // not valid until the check starts
    std::thread check;                 // the check's thread, when it has one
    ~Verdict()
    {
        if (check.joinable()) check.join();
    }
};

Verdict& ProcessVerdict()
{
    static Verdict verdict;
    return verdict;
}

// cairo's file on its way: through the page back end (a spliced page) or
// straight to the output; gathered whole first when a drift is simulated. An
// exception in the writing (memory run out) must not cross cairo's frames: it is
// kept, cairo is told the write failed, and it is thrown again once cairo is done.
struct Writer {
    const PdfPageOutput& output;
    PdfPageBackEnd* page = nullptr;
    bool outputFailed = false;
    bool gathering = false;
    std::string gathered;
    std::exception_ptr error;

    bool Out(const unsigned char* data, size_t length)
    {
        if (!output.write(data, length)) outputFailed = true;
        return !outputFailed;
    }
    bool Pass(const unsigned char* data, size_t length)
    {
        return page != nullptr ? page->Write(data, length) : Out(data, length);
    }
};

cairo_status_t WriteThrough(void* closure, const unsigned char* data, unsigned int length)
{
    Writer& writer = *static_cast<Writer*>(closure);
    if (writer.error) return CAIRO_STATUS_WRITE_ERROR;
    try {
        if (writer.gathering) {
            writer.gathered.append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        }
        return writer.Pass(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    } catch (...) {
        writer.error = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

struct Attempt {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    bool outputFailed = false;
    bool vouched = false;
    std::string why;  // why a spliced page is not vouched for
};

// The page drawn once, through a splice and the packer or by cairo alone.
Attempt WriteOnce(const PdfPageOutput& output, double widthPt, double heightPt, const PdfPageDrawer& draw,
                  bool spliced, bool checkPage = false)
{
    const SimulatedCairo& simulated = Simulated();
    const Drift* drift = simulated.drift && (!checkPage || simulated.start == DriftStart::WithTheProcess)
                             ? &simulated.drift
                             : nullptr;
    Writer writer{output, nullptr, false, false, {}, {}};
    std::optional<PdfPageBackEnd> page;
    if (spliced)
        writer.page = &page.emplace(
            [&writer](const unsigned char* data, size_t length) { return writer.Out(data, length); });
    writer.gathering = drift != nullptr;
    Attempt attempt;
    // Spliced or not, a page is written in one form, that which the packer follows.
    // Released on every way out: a drawing that throws leaves no surface behind.
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        CreatePackablePdfSurface(WriteThrough, &writer, widthPt, heightPt));
    attempt.status = cairo_surface_status(surface.get());
    if (attempt.status == CAIRO_STATUS_SUCCESS) {
        {
            const std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
            draw(cr.get(), writer.page);
            cairo_show_page(cr.get());
        }
        cairo_surface_finish(surface.get());
        attempt.status = cairo_surface_status(surface.get());
    }
    if (writer.error) std::rethrow_exception(writer.error);
    if (writer.gathering && attempt.status == CAIRO_STATUS_SUCCESS) {
        const std::string file = (*drift)(writer.gathered);
        constexpr size_t kPiece = 4096;
        for (size_t at = 0; at < file.size() && attempt.status == CAIRO_STATUS_SUCCESS; at += kPiece)
            if (!writer.Pass(reinterpret_cast<const unsigned char*>(file.data()) + at,
                             std::min(kPiece, file.size() - at)))
                attempt.status = CAIRO_STATUS_WRITE_ERROR;
    }
    // The page's end writes the file's last bytes: before the output is judged.
    if (spliced && attempt.status == CAIRO_STATUS_SUCCESS) attempt.why = page->Finish();
    if (writer.outputFailed) {
        attempt.status = CAIRO_STATUS_WRITE_ERROR;
        attempt.outputFailed = true;
    } else if (!spliced) {
        attempt.vouched = attempt.status == CAIRO_STATUS_SUCCESS;
    } else if (attempt.status != CAIRO_STATUS_SUCCESS) {
        attempt.why = cairo_status_to_string(attempt.status);
    } else {
        attempt.vouched = attempt.why.empty();
    }
    return attempt;
}

// The check page's strokes: level, upright, slanted, of no length, past the
// page's edge, some crossing a clip, under matrices scaled, moved by margins,
// quarter-turned and flipped. Its cost is that of writing them, so they are
// few: each of the 18 pens of a cap, a join and a thin or wide width once, and
// every two of cap, join, width, matrix and clip met together. One page: a
// stroke's own matrix is what cairo writes it through.
void DrawCheckPage(cairo_t* cr, PdfPageBackEnd* page)
{
    constexpr double kScale = 0.24, kWidth = 1200, kHeight = 900;
    const cairo_matrix_t matrices[] = {
        {kScale, 0, 0, kScale, 0, 0},
        {kScale, 0, 0, kScale, 17.007874, 12.5},
        {0, kScale, -kScale, 0, kHeight * kScale, 0},
        {kScale, 0, 0, -0.3, 3.5, kHeight * kScale},
    };
    const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    const double widths[] = {1.0, 9.0};
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    for (int pen = 0; pen < 18; ++pen) {
        cairo_set_matrix(cr, &matrices[pen % 4]);
        cairo_set_line_cap(cr, caps[pen % 3]);
        cairo_set_line_join(cr, joins[pen / 3 % 3]);
        cairo_set_line_width(cr, widths[pen / 9]);
        cairo_set_miter_limit(cr, 10.0);
        const double x = 40.0 * pen + 19.5, y = 25.0 * pen + 25.0;
        cairo_reset_clip(cr);
        if ((pen + pen / 4) % 2 == 1) {  // a clip that crosses the stroke
            cairo_rectangle(cr, x + 7.0, 0.0, kWidth, y + 160.0);
            cairo_clip(cr);
        }
        const DPoint ends[] = {{x, y},
                               {x + 31.0, y},
                               {x + 3.5, y + 5.5},
                               {x + 3.5, y + 91.25},
                               {x + 1.0, y + 2.0},
                               {x + 29.125, y + 120.375},
                               {x + 9.0, y + 9.0},
                               {x + 9.0, y + 9.0},
                               {x - 3.0, -50.0},
                               {x + 25.0, kHeight + 70.0}};
        constexpr size_t kEnds = sizeof ends / sizeof ends[0];
        if (page != nullptr && page->Splice().Stroke(cr, ends, kEnds)) continue;
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < kEnds; i += 2) {
            cairo_move_to(cr, ends[i].x, ends[i].y);
            cairo_line_to(cr, ends[i + 1].x, ends[i + 1].y);
        }
        cairo_stroke(cr);
    }
}

}  // namespace

PdfPageOutput MemoryPdfOutput(std::string& file, bool restartable)
{
    PdfPageOutput output{[&file](const unsigned char* data, size_t length) {
                             file.append(reinterpret_cast<const char*>(data), length);
                             return true;
                         },
                         nullptr};
    if (restartable) output.restart = [&file] { return file.clear(), true; };
    return output;
}

namespace {

// The process's check, told on stderr when it does not trust the splice. A check
// that cannot be written (memory run out, or anything else thrown) cannot vouch
// for cairo: the process prints with cairo alone rather than keep an exception
// every later job would meet. Its handlers make no text: where memory ran out,
// a text of its own would throw again.
bool CheckAndTell() noexcept
{
    constexpr const char* kTold = "Printing with cairo alone: ";
    constexpr const char* kNotWritten = "the check page could not be written: ";
    try {
        const std::string why = CheckSplicedPrinting();
        if (why.empty()) return true;
        std::fprintf(stderr, "%s%s\n", kTold, why.c_str());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s%sout of memory\n", kTold, kNotWritten);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s%s%s\n", kTold, kNotWritten, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s%san unknown failure\n", kTold, kNotWritten);
    }
    return false;
}

// The process's check, started once; its verdict is waited for with get().
// When the system refuses the check its thread, the job that starts it checks
// first, on its own thread.
std::shared_future<bool> StartedCheck()
{
    Verdict& verdict = ProcessVerdict();
    std::lock_guard lock(verdict.mutex);
    if (verdict.trusted.valid()) return verdict.trusted;
    auto promise = std::make_shared<std::promise<bool>>();
    const std::shared_future<bool> trusted = promise->get_future().share();
    const auto check = [promise] { promise->set_value(CheckAndTell()); };
    // The check tells its own failures; a thread that ended otherwise leaves a
    // check that does not trust the splice.
    const auto failed = [promise](std::exception_ptr) { promise->set_value(false); };
    if (!StartThread(verdict.check, "print check", check, failed)) check();
    // Kept once the check is under way or done: memory that runs out before
    // leaves the next job to start it.
    verdict.trusted = trusted;
    return trusted;
}

bool FailedAlready(const std::shared_future<bool>& check)
{
    return check.wait_for(std::chrono::seconds(0)) == std::future_status::ready && !check.get();
}

}  // namespace

PdfPageResult WritePdfPage(const PdfPageOutput& output, double widthPt, double heightPt,
                           const PdfPageDrawer& draw)
{
    if (output.restart) {
        // The first job draws its page while the check page is written beside it.
        const std::shared_future<bool> check = StartedCheck();
        if (!FailedAlready(check)) {
            const Attempt spliced = WriteOnce(output, widthPt, heightPt, draw, true);
            if (spliced.vouched && check.get()) return {CAIRO_STATUS_SUCCESS, true};
            if (spliced.outputFailed || !output.restart()) return {CAIRO_STATUS_WRITE_ERROR, false};
        }
    }
    return {WriteOnce(output, widthPt, heightPt, draw, false).status, false};
}

std::string CheckSplicedPrinting()
{
    constexpr double kWidth = 288.0, kHeight = 216.0;
    std::string spliced, cairos;
    const Attempt written = WriteOnce(MemoryPdfOutput(spliced), kWidth, kHeight, DrawCheckPage, true, true);
    if (!written.vouched) return "the check page was not written through the splice: " + written.why;
    if (WriteOnce(MemoryPdfOutput(cairos), kWidth, kHeight, DrawCheckPage, false, true).status !=
        CAIRO_STATUS_SUCCESS)
        return "cairo did not write the check page";
    const std::string difference = FirstPageDifference(spliced, cairos);
    return difference.empty() ? "" : "the check page differs from cairo's: " + difference;
}

bool AwaitSplicedPrintingCheck()
{
    return StartedCheck().get();
}

void SimulateCairoDrift(Drift drift, DriftStart start)
{
    Verdict& verdict = ProcessVerdict();
    std::lock_guard lock(verdict.mutex);
    if (verdict.trusted.valid()) verdict.trusted.wait();  // a check under way reads the drift
    if (verdict.check.joinable()) verdict.check.join();
    verdict.trusted = {};
    Simulated() = {std::move(drift), start};
}

}  // namespace plat
