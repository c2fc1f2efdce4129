// Printing a plan (see printing.h).
#include "korvane/view/printing.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <utility>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/drawing_start.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/zone_texte_draw.h"
#include "platform/app/cursor.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/gdi.h"
#include "platform/print/printer.h"

namespace korvane {
namespace {

PrintPageCallbacks gCallbacks;
ShownPlanNaming gShownPlanNaming = nullptr;

int32_t Trunc(double v)
{
    return plat::TruncSaturate(v);
}

// The cairo device that serves the Gdi calls (a test's recording device draws
// like it), else the program's.
plat::CairoGdiDevice& CairoDevice()
{
    if (auto* device = dynamic_cast<plat::CairoGdiDevice*>(&plat::CurrentGdiDevice())) return *device;
    return plat::TheCairoGdiDevice();
}

// The printer DC, when there is one.
plat::Dc* PrinterDc()
{
    return CairoDevice().SlotDc(plat::GdiDcSlot::Printer);
}

// While a print job draws its page, the printer DC draws into the job's page.
// End flushes the drawing into the page; a drawing that ends otherwise (an
// exception) is abandoned, the printer DC given back all the same.
class PrinterJobDc {
   public:
    PrinterJobDc(cairo_t* cr, plat::DcBackEnd* page) : device_(CairoDevice())
    {
        device_.BeginPrinterJob(cr, page);
    }
    ~PrinterJobDc()
    {
        if (!ended_) device_.AbandonPrinterJob();
    }
    PrinterJobDc(const PrinterJobDc&) = delete;
    PrinterJobDc& operator=(const PrinterJobDc&) = delete;

    void End()
    {
        device_.EndPrinterJob();
        ended_ = true;
    }

   private:
    plat::CairoGdiDevice& device_;
    bool ended_ = false;
};

// The message of a failed print. A failure whose cause the system gave is
// headed by a plain line and ends with that cause; only a failure without one
// is an unknown error.
void ShowSpoolError(int32_t result)
{
    const int error = errno;
    std::string french, english;
    switch (result) {
        case plat::kPrintOutOfMemory:
            french = "Pas assez de m\xE9moire!";
            english = "Insufficient memory!";
            break;
        case plat::kPrintOutOfDisk:
            french = "Plus de place sur disque!";
            english = "Full disc!";
            break;
        case plat::kPrintUserAbort:
        case plat::kPrintAppAbort:
            french =
                "Impression annul\xE9"
                "e!";
            english = "Cancelled printing!";
            break;
        default:
            if (error != 0) {
                french =
                    "L'impression a \xE9"
                    "chou\xE9"
                    "!";
                english = "Printing failed!";
            } else {
                french = "Erreur inconnue! (" + std::to_string(result) + ")";
                english = "Unknown error! (" + std::to_string(result) + ")";
            }
    }
    // A print into a file names the file.
    const std::string file = plat::LastPrintOutputFile();
    if (!file.empty()) {
        french += "\n\n" + MessageFileName(file);
        english += "\n\n" + MessageFileName(file);
    }
    const bool ownMessage = result == plat::kPrintOutOfMemory || result == plat::kPrintOutOfDisk ||
                            result == plat::kPrintUserAbort || result == plat::kPrintAppAbort;
    if (!ownMessage && error != 0) {
        errno = error;
        AppendSystemError(french);
        errno = error;
        AppendSystemError(english);
    }
    const bool inEnglish = IsEnglish();
    plat::MessageBox(MainWindow(), plat::DisplayMessageText(inEnglish ? english : french),
                     inEnglish ? "Printing TALV" : "Impression TALV", plat::BoxButtons::Ok,
                     plat::BoxIcon::Error);
}

// No printer to print on: the user is sent to the printer set-up, whose
// "Print to File" row is named as GTK's dialog shows it.
void ShowNoPrinter()
{
    const std::string setup = std::string("\"") + kPrinterSetupTitle + "\"";
    const std::string row = "\"" + plat::FromUtf8(plat::FilePrinterName()) + "\"";
    const std::string french =
        "Pas d'imprimante\nChoisissez " + setup + ", puis une imprimante ou " + row + ".";
    const std::string english = "No printer\nChoose " + setup + ", then a printer or " + row + ".";
    ShowWarning(MainWindow(), french.c_str(), english.c_str(), 2);
}

// A plan refused before any job is started, with the reason.
void ShowPlanNotPrinted(const char* frenchReason, const char* englishReason)
{
    const std::string name = MessageFileName(FileNameExt(GetPlanName()));
    const std::string french = "Le plan " + name + " n'est pas imprim\xE9 : " + frenchReason;
    const std::string english = "The plan " + name + " is not printed: " + englishReason;
    ShowWarning(MainWindow(), french.c_str(), english.c_str(), 2);
}

// Pens of the page at a pixels-per-mm factor.
void RebuildPens(float factor)
{
    plat::CurrentGdiDevice().SetPixelsPerMm(factor);
    plat::CreatePenTable();
}

void SetPrinterMapping(int32_t viewportX, int32_t viewportY, int32_t viewportW, int32_t viewportH,
                       int32_t windowX, int32_t windowY, int32_t windowW, int32_t windowH)
{
    plat::Dc* dc = PrinterDc();
    if (dc == nullptr) return;
    plat::GdiMapping m;
    m.viewportOrgX = viewportX;
    m.viewportOrgY = viewportY;
    m.viewportExtX = std::max(viewportW, 1);
    m.viewportExtY = std::max(viewportH, 1);
    m.windowOrgX = windowX;
    m.windowOrgY = windowY;
    m.windowExtX = windowW != 0 ? windowW : 1;
    m.windowExtY = windowH != 0 ? windowH : -1;
    dc->SetMapping(m);
}

void SetPrinterClip(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (plat::Dc* dc = PrinterDc()) dc->SetClipRect(plat::GdiRect{left, top, right, bottom});
}

// Gives a piece of the screen's state back on the way out of a print. Where that
// fails (a window surface bound anew as memory runs out) the screen's next
// drawing selects its DC and pens itself, so the print's way out goes on.
template <typename GiveBack>
void GiveBackQuietly(GiveBack giveBack) noexcept
{
    try {
        giveBack();
    } catch (...) {
    }
}

// The drawing layer's output set to the printer for the time of a print: the
// output mode, the colour flag and the device block, and the screen's given
// back on every way out (a message that cannot be made when memory runs out
// included), with the screen's transformation selected again.
class PrinterOutput {
   public:
    explicit PrinterOutput(int32_t colourFlag) : savedDevice_(gPeripheriqueBlock)
    {
        gSortieMode = kSortieImprimante;
        gColourOutputFlag = colourFlag;
    }
    ~PrinterOutput()
    {
        gColourOutputFlag = 1;
        gSortieMode = kSortieEcran;
        gOffScalePrintFlag = 0;
        gPeripheriqueBlock = savedDevice_;
        GiveBackQuietly([] { SelectTransfo(1); });
    }
    PrinterOutput(const PrinterOutput&) = delete;
    PrinterOutput& operator=(const PrinterOutput&) = delete;

   private:
    const PeripheriqueBlock savedDevice_;
};

// The output DC and the pens' factor the page routine found, given back on
// every way out.
class PrinterPageOutput {
   public:
    explicit PrinterPageOutput(plat::GdiDevice& device)
        : previousSlot_(device.OutputSlot()), oldFactor_(device.PixelsPerMm())
    {
    }
    ~PrinterPageOutput()
    {
        const plat::GdiDcSlot slot = previousSlot_;
        GiveBackQuietly([slot] {
            plat::GdiSelectOutputDC(slot == plat::GdiDcSlot::Drawing ? 1 : 0,
                                    slot == plat::GdiDcSlot::Printer ? 1 : 0);
        });
        GiveBackQuietly([factor = oldFactor_] { RebuildPens(factor); });
    }
    PrinterPageOutput(const PrinterPageOutput&) = delete;
    PrinterPageOutput& operator=(const PrinterPageOutput&) = delete;

   private:
    const plat::GdiDcSlot previousSlot_;
    const float oldFactor_;
};

// A box of the page in printer pixels.
struct PageBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The largest box of a width / height ratio centred in a box (the sheet on a
// paper of other proportions).
PageBox FitProportions(const PageBox& area, double aspect)
{
    const double areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    if (!(aspect > 0.0) || !std::isfinite(aspect) || areaWidth <= 0.0 || areaHeight <= 0.0) return area;
    double width = areaWidth, height = areaWidth / aspect;
    if (height > areaHeight) {
        height = areaHeight;
        width = areaHeight * aspect;
    }
    const int32_t left = area.left + Trunc((areaWidth - width) / 2.0);
    const int32_t top = area.top + Trunc((areaHeight - height) / 2.0);
    return {left, top, left + Trunc(width + 0.5), top + Trunc(height + 0.5)};
}

// The clip's bottom margin in mm for formats 3 and 4 by title-block type: the
// title band's height where the title block has one.
int32_t ClipBottomMm(int32_t u)
{
    const bool small = u == -3 || u == -2 || u == -1 || u == 2 || u == 4 || u == 5;
    return small ? 1 : 18;
}

}  // namespace

PrintPageCallbacks SetPrintPageCallbacks(const PrintPageCallbacks& callbacks)
{
    const PrintPageCallbacks previous = gCallbacks;
    gCallbacks = callbacks;
    return previous;
}

ShownPlanNaming SetShownPlanNaming(ShownPlanNaming naming)
{
    return std::exchange(gShownPlanNaming, naming);
}

std::string PrintDocumentName()
{
    const std::string file = FileNameExt(plat::NativePath(GetPlanName()));
    if (gShownPlanNaming == nullptr) return file;
    // The extension as the plan's base name leaves it (from the last dot).
    const size_t dot = file.rfind('.');
    return gShownPlanNaming() + (dot == std::string::npos ? std::string() : file.substr(dot));
}

plat::PrintDialogOwner PrintOwner()
{
    return {MainWindow(), IsEnglish() ? plat::kLanguageEnglish : plat::kLanguageFrench};
}

PlansPrint::PlansPrint(const std::vector<std::string>& pageNames)
{
    plat::StartDefaultPrinterSearch();
    plat::FinishDefaultPrinterSearch();
    if (!plat::HasPrinter()) {
        ShowNoPrinter();
        return;
    }
    const int32_t result = plat::BeginPrintBatch(PrintOwner(), pageNames);
    if (result < 0) ShowSpoolError(result);
    started_ = result == plat::kPrintOk;
}

PlansPrint::~PlansPrint()
{
    plat::EndPrintBatch();
}

void PlansPrint::Page(size_t page) const
{
    plat::SetPrintBatchPage(page);
}

void CreatePrinterDc()
{
    plat::CairoGdiDevice& device = CairoDevice();
    if (!plat::HasPrinter()) {
        device.AttachPrinterSurface(nullptr, 0, 0, 0, 0);
        return;
    }
    const plat::PrinterPage page = plat::CurrentPrinterPage();
    // The page is drawn straight into the print job (PrintPlanPage): this surface
    // only stands for the printer's page until then, and nothing is drawn on it.
    const cairo_rectangle_t extents{0, 0, static_cast<double>(page.width), static_cast<double>(page.height)};
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    device.AttachPrinterSurface(surface, page.width, page.height, page.dpiX, page.dpiY);
    cairo_surface_destroy(surface);  // the DC holds its own reference
}

int32_t IsPaperMismatch()
{
    const plat::PrinterPage page = plat::CurrentPrinterPage();
    const PaperSizeMm expected = PaperSizeTable(gPlanSettings.paperFormat, gPlanFlags.usPaper,
                                                gTransfoTable.sheetWidth, gTransfoTable.sheetHeight);
    return PaperDiffers(page.paperWidthMm, page.paperHeightMm, expected);
}

void PrintPlan(int32_t colourFlag, int32_t pageNumber)
{
    plat::FinishDefaultPrinterSearch();
    // The paper follows the plan's format before every print when the user lets
    // it (a printer chosen meanwhile comes with its own paper).
    PreparePrinter(gPlanSettings.paperFormat, gPlanFlags.usPaper);
    const PrinterOutput output(colourFlag);
    // The sheet is printed at the scale the screen draws it at.
    const float s = UsableScale(gPlanSettings.currentScale);

    PaperSizeMm paper;
    CalcFormatSize(gPlanSettings.paperFormat, 1.0f, gPlanFlags.usPaper, paper.width, paper.height);
    // A format without a paper size prints its sheet as it stands on paper.
    if (!(paper.width > 0.0f) || !(paper.height > 0.0f))
        paper = {gTransfoTable.sheetWidth, gTransfoTable.sheetHeight};
    const int32_t paperWidth = Trunc(paper.width);
    const int32_t paperHeight = Trunc(paper.height);
    if (paperWidth > 0 && paperHeight > 0 && std::isfinite(paper.width) && std::isfinite(paper.height)) {
        gPlanFlags.sheetWidth = paper.width * s;
        gPlanFlags.sheetHeight = paper.height * s;

        SelectTransfo(1);
        int32_t w = 0, h = 0, dpiX = 0, dpiY = 0;
        plat::GdiDeviceSize(2, w, h, dpiX, dpiY);
        gPeripheriqueBlock.deviceWidth = static_cast<float>(w);
        gPeripheriqueBlock.deviceHeight = static_cast<float>(h);

        const TransfoTable& t = gTransfoTable;
        const int32_t x = Trunc(t.windowXMin[1] / s);
        const int32_t y = Trunc(t.windowYMin[1] / s);
        const int32_t width = Trunc((t.windowXMax[1] - t.windowXMin[1]) / s);
        const int32_t height = Trunc((t.windowYMax[1] - t.windowYMin[1]) / s);

        gPeripheriqueBlock.deviceScaleX = static_cast<float>(w) / gPlanFlags.sheetWidth;
        gPeripheriqueBlock.deviceScaleY = static_cast<float>(h) / gPlanFlags.sheetHeight;
        gPeripheriqueBlock.deviceOffsetX = 0;
        gPeripheriqueBlock.deviceOffsetY = 0;
        gOffScalePrintFlag =
            std::fabs(t.windowXMax[1] - t.windowXMin[1] - gPlanFlags.sheetWidth) > 0.5f ? 1 : 0;

        SelectTransfo(1);
        PrintPlanPage(gPlanSettings.paperFormat, x, y, width, height, paperWidth, paperHeight,
                      gPlanSettings.titleBlockType, pageNumber);
    } else {
        ShowPlanNotPrinted("sa feuille (format personnalis\xE9) n'a pas de dimensions.",
                           "its custom sheet has no size.");
    }
}

void PrintPlanPage(int32_t format, int32_t x, int32_t y, int32_t width, int32_t height, int32_t paperWidth,
                   int32_t paperHeight, int32_t titleBlockType, int32_t pageNumber)
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    if (!device.HasPrinterDC()) {
        ShowNoPrinter();
        return;
    }
    const std::string documentName = PrintDocumentName();
    plat::WaitCursor wait;
    const PrinterPageOutput restored(device);
    plat::GdiSelectOutputDC(0, 1);

    int32_t w = 0, h = 0, dpiX = 0, dpiY = 0;
    plat::GdiDeviceSize(2, w, h, dpiX, dpiY);
    const int32_t wmm = dpiX > 0 ? Trunc(w / static_cast<double>(dpiX) * 25.4) : 0;
    const int32_t hmm = dpiY > 0 ? Trunc(h / static_cast<double>(dpiY) * 25.4) : 0;
    int32_t result = plat::kPrintOk;
    if (paperWidth <= 0 || paperHeight <= 0 || width <= 0 || height <= 0) {
        // The plan's part to print shrinks to nothing on paper (a scale far
        // beyond the sheet): no job is started for an empty page.
        ShowPlanNotPrinted(
            "\xE0 son \xE9"
            "chelle, la partie \xE0 imprimer ne couvre rien sur le papier.",
            "at its scale, the part to print covers nothing on paper.");
    } else if (w <= 0 || h <= 0 || wmm <= 0 || hmm <= 0) {
        result = plat::kPrintError;
        errno = EINVAL;
    } else {
        // The room of the sheet: its own paper's margins on a matching paper, else
        // the whole printable area.
        double mx = 1.0 - static_cast<double>(paperWidth) / wmm - (format == kFormatA4 ? 0.02 : 0.0);
        double my = (1.0 - static_cast<double>(paperHeight) / hmm) / 2.0;
        mx = std::max(mx, 0.0);
        my = std::max(my, 0.0);
        if (IsPaperMismatch() == 1) mx = my = 0.0;
        const double kx = format == kFormatA4 ? 0.98 : 1.0;
        const PageBox room{Trunc(w * mx), Trunc(h * my), Trunc(w * kx), Trunc(h * (1.0 - my))};
        // One factor for both axes: the sheet keeps its proportions, centred in
        // its room (the logical page is the sheet, W by H).
        const double sheetAspect = gPlanFlags.sheetWidth > 0.0f && gPlanFlags.sheetHeight > 0.0f
                                       ? static_cast<double>(gPlanFlags.sheetWidth) / gPlanFlags.sheetHeight
                                       : static_cast<double>(paperWidth) / paperHeight;
        const PageBox sheet = FitProportions(room, sheetAspect);
        // The printed window of the plan, in logical units of the page.
        const int32_t originX = Trunc(static_cast<double>(x) / paperWidth * w);
        const int32_t originY = Trunc(static_cast<double>(y) / paperHeight * h);
        const int32_t extentX = std::max(Trunc(static_cast<double>(width) / paperWidth * w), 1);
        const int32_t extentY = std::max(Trunc(static_cast<double>(height) / paperHeight * h), 1);
        // It fills the sheet's box with one factor too (a zoomed window of other
        // proportions than the sheet's is centred in it).
        const PageBox part = FitProportions(
            sheet, sheetAspect * (static_cast<double>(extentX) / w) / (static_cast<double>(extentY) / h));
        // Pens: pixels per mm of the sheet, so that lines keep their width relative
        // to the drawing, and on paper when a zoomed window is printed.
        const double sheetPixelsPerMm = static_cast<double>(sheet.right - sheet.left) / paperWidth;
        const float frameFactor = static_cast<float>(static_cast<double>(w) / paperWidth);
        const float partFactor =
            static_cast<float>(sheetPixelsPerMm * extentX / std::max(part.right - part.left, 1));
        // The page is drawn straight into the print job's page (a PDF file or the
        // printer's), from its start to its end; a job may draw it twice.
        const auto drawPage = [&](cairo_t* cr, const plat::PrinterPage& page) {
            RebuildPens(frameFactor);
            PrinterJobDc jobDc(cr, page.backEnd);
            // Each drawing of the page starts alike, whatever the last one left.
            ResetDrawingState();
            // The page's clip, if any, is set below, once the frame is drawn.
            if (plat::Dc* dc = PrinterDc()) {
                dc->SetBkTransparent(true);
                dc->ResetClip();
            }
            SetPrinterMapping(sheet.left, sheet.bottom, sheet.right - sheet.left, sheet.bottom - sheet.top, 0,
                              0, w, -h);

            // Frame and title block (the title block reads the page number of the settings).
            if (gPlanIdentity.planKind == 2) {
                if (gCallbacks.cadre) gCallbacks.cadre();
            } else {
                gPlanSettings.pageNumber = pageNumber;
                if (gCallbacks.cadre) gCallbacks.cadre();
                gPlanSettings.pageNumber = 0;
            }

            // From here the printed part of the plan fills the sheet's box.
            SetPrinterMapping(part.left, part.bottom, part.right - part.left, part.bottom - part.top, originX,
                              originY, extentX, -extentY);
            RebuildPens(partFactor);

            // The clip keeps the plan off the sheet's edge and title band, in mm of the sheet.
            const double px = sheetPixelsPerMm;
            const double py = static_cast<double>(sheet.bottom - sheet.top) / paperHeight;
            const auto clip = [&](double l, double t, double r, double b) {
                SetPrinterClip(sheet.left + Trunc(l * px), sheet.top + Trunc(t * py),
                               sheet.right - Trunc(r * px), sheet.bottom - Trunc(b * py));
            };
            const int32_t u = titleBlockType;
            if (format == 2 && u == 0)
                clip(2, 3, 3, 23);
            else if (format == kFormatA3)
                clip(1, 1, 1, ClipBottomMm(u));
            else if (format == kFormatA4 && u == 100)
                clip(67, 32, 2, 12);
            else if (format == kFormatA4)
                clip(2, 1, 1, ClipBottomMm(u));

            if (gCallbacks.objets) gCallbacks.objets();
            if (gCallbacks.zones)
                gCallbacks.zones();
            else
                DrawZonesTexte();
            if (gCallbacks.numero) gCallbacks.numero(pageNumber);
            if (format == kFormatA3 || format == kFormatA4) SetPrinterClip(0, 0, w, h);
            device.Flush();
            jobDc.End();
        };
        errno = 0;  // a failure with a cause sets it
        result = gCallbacks.job(documentName, drawPage, PrintOwner());
    }
    if (result < 0) ShowSpoolError(result);
}

void PrintPageCadre()
{
    DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, gPlanSettings.currentScale,
                  gPlanSettings.paperFormat, gPlanSettings.titleBlockType, gPlanIdentity.planKind,
                  gPlanIdentity.studyNumber, 1, gPlanSettings.drawingLanguage);
    const int32_t count = std::clamp(gTexteTable.count, 0, kMaxTextes);
    for (int32_t t = 1; t <= count; ++t)
        if (gTexteTable.status[t] == 5 || gTexteTable.status[t] == 105) DrawTexte(t);
}

void PrintPageObjets()
{
    DrawPlanObjets(5, 0);
    DrawPlanObjets(1, 0);
    DrawPlanObjets(3, 0);
    const int32_t count = std::clamp(gTexteTable.count, 0, kMaxTextes);
    for (int32_t t = 1; t <= count; ++t) {
        const int32_t status = gTexteTable.status[t];
        if (status != 0 && status != 5 && status != 105) DrawTexte(t);
    }
}

void PrintPageNumero(int32_t pageNumber)
{
    if (pageNumber <= 0) return;
    // The number is a label of its own, centred on its point, in a frame; no slot
    // of the text table is borrowed for it, so a full plan keeps all its texts.
    char text[16];
    int32_t length = 0;
    IntToText(pageNumber, text, sizeof text, length);
    const int32_t format = gPlanSettings.paperFormat;
    const float q = format == kFormatA4 || format == kFormatA4Upright ? 0.707f : 1.0f;
    const float f = gPlanSettings.scaleFactor;
    if (!(f > 0.0f) || !std::isfinite(f)) return;
    const float d = 1.5f / f / 2.5f * q;
    const float x = gPlanFlags.sheetWidth - d;
    const float y = gPlanFlags.sheetHeight - d;
    const float height = 3.5f * q / (10.0f * f);  // 3.5 mm on paper (2.5 on the A4 sheets)

    int32_t colour = 1;
    SetCouleur(colour);
    SetCouleurTexte(colour);
    SetEpaisseur(0);
    const int32_t fontCode = gPlanSettings.fontCode;
    gPlanSettings.fontCode = 2;
    float textWidth = 0.0f;
    int32_t zero = 0;
    GetTexteLargeur(text, length, length, 2, height, textWidth, zero);
    SetTexteAttribs(x - textWidth / 2.0f, y - height / 2.0f, height * 0.8f, height, 0.0f);
    WriteTexte(text, length, length);
    gPlanSettings.fontCode = fontCode;
    const float mx = textWidth / 2.0f + height * 0.4f;
    const float my = height * 0.9f;
    const float fx[5] = {x - mx, x + mx, x + mx, x - mx, x - mx};
    const float fy[5] = {y - my, y - my, y + my, y + my, y - my};
    DrawPolyligne(5, fx, fy);
}

}  // namespace korvane
