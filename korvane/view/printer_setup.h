// The printer set-up of the viewer: the printer kept for the whole run
// (PrinterSetup), the paper sizes by paper format (PaperSizeTable), the
// preparation of the printer before a print (paper and orientation by format
// when the adapt-paper flag is set), the system's printer dialog and the
// print-copies dialog.
#pragma once

#include <cstdint>

#include "korvane/base/records.h"  // paper format codes
#include "platform/app/window.h"

namespace korvane {

struct PrinterSetup {
    int32_t copies = 1;         // from the last copies dialog (0 after Cancel)
    int32_t blackAndWhite = 0;  // control 1195
    int32_t thinLines = 0;      // control 1196
    int32_t adaptPaper = 1;     // 1: paper and orientation follow the plan's format (a new install's choice)
};
extern PrinterSetup gPrinterSetup;

// The sheet in mm (width x height) of a paper format, ISO or US paper; 0 x 0
// for a format without paper. Format 99 is the custom sheet given.
struct PaperSizeMm {
    float width = 0.0f, height = 0.0f;
};
PaperSizeMm PaperSizeTable(int32_t format, int32_t usFlag, float customWidth = 0.0f,
                           float customHeight = 0.0f);
// Tolerance of the paper check, in mm on each side.
inline constexpr float kPaperToleranceMm = 2.0f;
// 1 when a physical page (mm, whole millimetres taken) differs from the
// expected sheet by more than the tolerance on either side, else 0.
int32_t PaperDiffers(double physicalWidthMm, double physicalHeightMm, const PaperSizeMm& expected);

// Prepares the printer for the next print: the default printer is looked for
// (without waiting), and with the adapt-paper flag set, formats 3, 4 and 10 set
// the paper and orientation (format 3 without A3 paper prints as format 4).
// A format of -1 leaves the paper as it is.
void PreparePrinter(int32_t paperFormat, int32_t usFlag);
// The system's printer dialog, owned by the main window. Its title is the name
// of the command that opens it, which the messages about printers name too.
void ShowPrinterSetup();
inline constexpr char kPrinterSetupTitle[] = "Configuration de l'imprimante";
void SetAutoPaperFormat();

// The copies dialog (template 205): copies 1 to 999, black and white, thin lines.
// Answers the copies (0 when cancelled). Ended with OK, the adapt-paper flag
// becomes 0 when "keep the configured format" is ticked, else 1; cancelled, the
// flag stays as it was.
void AskPrintCopies(int32_t& copies, int32_t& blackAndWhite, int32_t& thinLines);
intptr_t CopiesDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam);

// Control ids of the copies dialog.
enum : int32_t {
    kCopiesDialog = 205,
    kCopiesKeepFormat = 1177,
    kCopiesAutoFormat = 1178,
    kCopiesConfigure = 1179,
    kCopiesPrinterName = 1180,
    kCopiesUp = 1182,    // the up-down control: one step up
    kCopiesDown = 1183,  // and its down arrow
    kCopiesCount = 1007,
    kCopiesBlackWhite = 1195,
    kCopiesThinLines = 1196,
};

}  // namespace korvane
