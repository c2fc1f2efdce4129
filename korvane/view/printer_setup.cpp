// The printer set-up, the paper sizes and the print-copies dialog.
#include "korvane/view/printer_setup.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "korvane/base/messages.h"
#include "korvane/view/printing.h"
#include "platform/app/dialog.h"
#include "platform/print/printer.h"

namespace korvane {

// Kept for the whole run: the copies dialog, PreparePrinter and the print read and write it.
PrinterSetup gPrinterSetup;

// Formats 0 to 2 only have ISO sizes, so US paper gives 0 x 0 for them. For example, format
// kFormatA4 with usFlag 1 gives 279.4 x 215.9, US Letter lying wide.
PaperSizeMm PaperSizeTable(int32_t format, int32_t usFlag, float customWidth, float customHeight)
{
    // Only a flag of exactly 1 selects US paper.
    const bool us = usFlag == 1;
    switch (format) {
        case 0:
            return us ? PaperSizeMm{} : PaperSizeMm{1188.0f, 840.0f};
        case 1:
            return us ? PaperSizeMm{} : PaperSizeMm{840.0f, 594.0f};
        case 2:
            return us ? PaperSizeMm{} : PaperSizeMm{594.0f, 420.0f};
        case kFormatA3:
            return us ? PaperSizeMm{431.8f, 279.4f} : PaperSizeMm{420.0f, 297.0f};
        case kFormatA4:
            return us ? PaperSizeMm{279.4f, 215.9f} : PaperSizeMm{297.0f, 210.0f};
        case kFormatA4Upright:
            return us ? PaperSizeMm{215.9f, 279.4f} : PaperSizeMm{210.0f, 297.0f};
        case kFormatCustom:
            return {customWidth, customHeight};
        default:
            return {};
    }
}

int32_t PaperDiffers(double physicalWidthMm, double physicalHeightMm, const PaperSizeMm& expected)
{
    // Each side is cut to whole millimetres before the tolerance test. Against A4's 297 x 210, a
    // page of 299.6 x 210.4 floors to 299 x 210, which is 2 mm off and so matches (0). A page of
    // 300.2 floors to 300, which is 3 mm off and gives 1.
    const double width = std::floor(physicalWidthMm);
    const double height = std::floor(physicalHeightMm);
    return std::fabs(width - expected.width) > kPaperToleranceMm ||
                   std::fabs(height - expected.height) > kPaperToleranceMm
               ? 1
               : 0;
}

void PreparePrinter(int32_t paperFormat, int32_t usFlag)
{
    // The search is only started here; ShowPrinterSetup, the copies dialog and PrintPlan finish it
    // before they need the printer.
    plat::StartDefaultPrinterSearch();
    const bool adapt =
        gPrinterSetup.adaptPaper == 1 &&
        (paperFormat == kFormatA3 || paperFormat == kFormatA4 || paperFormat == kFormatA4Upright);
    if (adapt) {
        const bool us = usFlag == 1;
        // A3 needs the printer to have the paper; without it the plan prints on A4.
        if (paperFormat == kFormatA3 &&
            !plat::PrinterHasPaper(us ? plat::PaperKind::Tabloid : plat::PaperKind::A3))
            paperFormat = kFormatA4;
        // The second argument is true for A3 and A4, whose sheets in PaperSizeTable are wider than
        // tall, and false for the upright A4.
        if (paperFormat == kFormatA3)
            plat::SetJobPaper(us ? plat::PaperKind::Tabloid : plat::PaperKind::A3, true);
        else
            plat::SetJobPaper(us ? plat::PaperKind::Letter : plat::PaperKind::A4, paperFormat == kFormatA4);
    }
    // The printer DC is rebuilt whether or not the paper was changed, so it takes the current
    // printer's page.
    CreatePrinterDc();
}

namespace {

GtkEntry* Entry(plat::Window* dialog, int32_t id)
{
    GtkWidget* item = plat::DialogItem(dialog, id);
    // Null when the item is missing or is not an entry; callers then do nothing.
    return item != nullptr && GTK_IS_ENTRY(item) ? GTK_ENTRY(item) : nullptr;
}

void SetEntryText(plat::Window* dialog, int32_t id, const std::string& text)
{
    if (GtkEntry* entry = Entry(dialog, id)) {
        plat::HandlerBlock quiet(GTK_WIDGET(entry), dialog);
        gtk_entry_set_text(entry, text.c_str());
    }
}

// The number in the copies field: true when it holds one (blanks around it allowed).
bool CopiesInField(plat::Window* dialog, int32_t& copies)
{
    GtkEntry* entry = Entry(dialog, kCopiesCount);
    if (entry == nullptr) return false;
    // Only spaces are trimmed. " 12 " reads as 12, while "12a", "" or a number too large for
    // int32_t all fail, as from_chars must reach the end without error.
    std::string_view text = gtk_entry_get_text(entry);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), copies);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && !text.empty();
}

void ShowPrinterNameIn(plat::Window* dialog)
{
    SetEntryText(dialog, kCopiesPrinterName, plat::PrinterName());
}

void StepCopies(plat::Window* dialog, int32_t step)
{
    int32_t copies = 1;
    // An unreadable field is treated as 1 - step, so that one step gives 1. Up on garbage gives 0
    // + 1 = 1; down gives 2 - 1 = 1.
    if (!CopiesInField(dialog, copies)) copies = 1 - step;
    // The result is kept between 1 and 999: up from 999 stays 999, and down from 1 stays 1.
    copies = std::clamp(copies + step, 1, 999);
    SetEntryText(dialog, kCopiesCount, std::to_string(copies));
}

}  // namespace

void ShowPrinterSetup()
{
    // The default printer search must be finished before the system dialog shows the printer.
    plat::FinishDefaultPrinterSearch();
    plat::ShowPrinterSetupDialog(MainWindow(), PrintDocumentName(), kPrinterSetupTitle);
}

void SetAutoPaperFormat()
{
    gPrinterSetup.adaptPaper = 1;
}

intptr_t CopiesDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t /*lParam*/)
{
    if (message == plat::kMsgInitDialog) {
        // The auto-format box is ticked on every opening, whatever the last choice was.
        plat::SetItemChecked(dialog, kCopiesAutoFormat, true);
        plat::SetItemChecked(dialog, kCopiesBlackWhite, gPrinterSetup.blackAndWhite != 0);
        plat::SetItemChecked(dialog, kCopiesThinLines, gPrinterSetup.thinLines != 0);
        // A stored 0, left by a cancel, shows as 1.
        SetEntryText(dialog, kCopiesCount, std::to_string(std::clamp(gPrinterSetup.copies, 1, 999)));
        CenterWindow(dialog);
        plat::FinishDefaultPrinterSearch();
        ShowPrinterNameIn(dialog);
        return 1;
    }
    // Messages other than commands are left unhandled (0).
    if (message != plat::kMsgCommand) return 0;
    switch (static_cast<int32_t>(wParam)) {
        case kCopiesUp:
            StepCopies(dialog, 1);
            return 1;
        case kCopiesDown:
            StepCopies(dialog, -1);
            return 1;
        case kCopiesConfigure:
            plat::ShowPrinterSetupDialog(dialog, PrintDocumentName(), kPrinterSetupTitle);
            // The name is shown again because the user may have picked another printer in the
            // set-up.
            ShowPrinterNameIn(dialog);
            return 1;
        case plat::kIdOk: {
            int32_t copies = 0;
            // An unreadable count warns and keeps the dialog open, with nothing stored.
            if (!CopiesInField(dialog, copies)) {
                ShowWarning(dialog, "Le nombre de copies est incorrect!",
                            "The number of copies is incorrect!", 1);
                return 1;
            }
            gPrinterSetup.copies = copies;
            gPrinterSetup.blackAndWhite = plat::ItemChecked(dialog, kCopiesBlackWhite) ? 1 : 0;
            gPrinterSetup.thinLines = plat::ItemChecked(dialog, kCopiesThinLines) ? 1 : 0;
            // End code 7 means "keep the configured format" was ticked and 6 means it was not;
            // AskPrintCopies turns these into the adapt-paper flag.
            plat::EndDialog(dialog, plat::ItemChecked(dialog, kCopiesKeepFormat) ? 7 : 6);
            return 1;
        }
        case plat::kIdCancel:
            // A copy count of 0 tells the caller that no print was asked for.
            gPrinterSetup.copies = 0;
            plat::EndDialog(dialog, plat::kIdCancel);
            return 1;
        default:
            return 0;
    }
}

void AskPrintCopies(int32_t& copies, int32_t& blackAndWhite, int32_t& thinLines)
{
    const int32_t result = DialogBoxLang(kCopiesDialog, MainWindow(), CopiesDlgProc);
    // Only a print asked for chooses the paper; a cancelled box (Cancel, its
    // close box, Escape) leaves it as it was, so that later prints still take
    // their plan's format.
    if (result == 6 || result == 7)
        gPrinterSetup.adaptPaper = result == 6 ? 1 : 0;
    else
        gPrinterSetup.copies = 0;
    // Black-and-white and thin lines are read from the set-up, so a cancelled dialog answers the
    // values of the last OK.
    copies = gPrinterSetup.copies;
    blackAndWhite = gPrinterSetup.blackAndWhite;
    thinLines = gPrinterSetup.thinLines;
}

}  // namespace korvane
