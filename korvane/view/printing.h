// Printing a plan: one document of one page. PrintPlan adapts the paper to the
// plan's format (when the user lets it), switches the drawing layer to printer
// output and sizes the sheet and the device scale; the page routine
// PrintPlanPage maps the sheet onto the printer's page with one factor for both
// axes (centred where the paper's proportions differ), clips it by paper format
// and title block, draws the frame and title block, the plan's objects,
// the text zones and the page number, and hands the page to the printer. The
// printer DC is a recording of the printable area (created by PreparePrinter)
// that the printer layer plays onto the printer's page or into a PDF file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace korvane {

// colourFlag 0 prints everything black; a pageNumber above 0 is printed in the
// upper right corner of the sheet.
void PrintPlan(int32_t colourFlag, int32_t pageNumber);
// x, y, width, height: the printed window in paper mm; paper width and height:
// the sheet in mm.
void PrintPlanPage(int32_t format, int32_t x, int32_t y, int32_t width, int32_t height, int32_t paperWidth,
                   int32_t paperHeight, int32_t titleBlockType, int32_t pageNumber);
// The name a print of the plan shown bears: the name a print of its whole list
// gives its page (see SetShownPlanNaming), followed by the plan file's
// extension; a print into a file proposes it with ".pdf" in place of the
// extension, so that a proposal's view printed alone proposes the file the
// list's print writes it to.
std::string PrintDocumentName();
// The shell's naming of the plan on show, without extension, as the print of
// the list it belongs to (the plan list, the playlist) names its page. Until
// one is set the plan file's base name serves. Answers the one it replaces.
using ShownPlanNaming = std::string (*)();
ShownPlanNaming SetShownPlanNaming(ShownPlanNaming naming);
// The main window and interface language, for the choosers of a print into a file.
plat::PrintDialogOwner PrintOwner();
// A print of several plans in one go (the plan list, a presentation), from its
// start to its end on every way out, an exception included. Into files, the
// folder is asked once and each page goes to a file of its own there, named by
// pageNames (see plat::BeginPrintBatch). Without a printer it tells so once,
// whatever the plans.
class PlansPrint {
   public:
    explicit PlansPrint(const std::vector<std::string>& pageNames);
    ~PlansPrint();
    PlansPrint(const PlansPrint&) = delete;
    PlansPrint& operator=(const PlansPrint&) = delete;

    // False, after the message, when nothing is to be printed (no printer, the
    // folder chooser cancelled or the replacing of files declined, a folder that
    // takes no file).
    bool Started() const { return started_; }
    // The plan printed next is the page of that index among pageNames.
    void Page(size_t page) const;

   private:
    bool started_ = false;
};
// 1 when the printer's paper differs from the plan's sheet by more than 2 mm on a side.
int32_t IsPaperMismatch();

// The drawing of the page.
void PrintPageCadre();
void PrintPageObjets();
void PrintPageNumero(int32_t pageNumber);

// What the page routine draws, in this order, and the job that prints the
// drawing (tests put their own in place).
struct PrintPageCallbacks {
    void (*cadre)() = PrintPageCadre;
    void (*objets)() = PrintPageObjets;
    void (*zones)() = nullptr;  // the text zones of the plan (DrawZonesTexte when null)
    void (*numero)(int32_t) = PrintPageNumero;
    int32_t (*job)(const std::string& documentName, const plat::PrintPageDrawer& draw,
                   const plat::PrintDialogOwner& owner) = plat::PrintOnePage;
};
// Answers the previous callbacks.
PrintPageCallbacks SetPrintPageCallbacks(const PrintPageCallbacks& callbacks);

// Recreates the printer DC for the printer's current page (no printer: none).
void CreatePrinterDc();

}  // namespace korvane
