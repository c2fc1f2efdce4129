/*
 * Builds and maintains the main window's single toolbar. CreateToolbar picks one of two constant
 * button tables and creates the toolbar, with tooltips supplied through GetToolTipText. In the
 * full form it replaces the calque button with a combo, then calls UpdateToolbar. UpdateToolbar
 * sets the enabled and checked states from the file list, the mode and the plan flags, and refills
 * the combo. The toolbar pointer is shared by every function here and is null whenever no toolbar
 * exists.
 */
#include "korvane/shell/viewer_toolbar.h"

#include <iterator>

#include "korvane/base/calques.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/shell/calque_choice.h"
#include "korvane/shell/plan_list.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/ui/string_table.h"
#include "platform/ui/toolbar.h"

namespace korvane {
namespace {

using plat::ToolButtonSpec;
using plat::ToolStyle;

// Separator entry; its command and image are 0 because it carries neither.
constexpr ToolButtonSpec kSep{0, 0, ToolStyle::Separator};

// Button and Check build plain and toggle entries from a command id and the index of its image in
// the strip.
constexpr ToolButtonSpec Button(int32_t command, int32_t image)
{
    return {command, image, ToolStyle::Button};
}
constexpr ToolButtonSpec Check(int32_t command, int32_t image)
{
    return {command, image, ToolStyle::Check};
}

// Full form, used for any form other than 1. Its last entry, kCmdCalque, becomes the combo.
constexpr ToolButtonSpec kFullForm[] = {
    Button(kCmdLoadPlans, 0),
    Button(kCmdLoadEtude, 1),
    Button(kCmdLoadProposition, 2),
    Button(kCmdLoadCommande, 3),
    Button(kCmdLoadStandards, 4),
    kSep,
    Check(kCmdPhased, 23),
    kSep,
    Button(kCmdPrinterSetup, 5),
    Button(kCmdPrintCurrent, 6),
    Button(kCmdPrintList, 7),
    kSep,
    Button(kCmdDeleteCurrent, 8),
    Button(kCmdDeleteList, 9),
    Button(kCmdCopy, 11),
    kSep,
    Button(kCmdDxfCurrent, 12),
    Button(kCmdDxfList, 13),
    kSep,
    Button(kCmdZoomWindow, 14),
    Button(kCmdWholePage, 15),
    Button(kCmdPanLeft, 16),
    Button(kCmdPanRight, 17),
    Button(kCmdPanDown, 18),
    Button(kCmdPanUp, 19),
    kSep,
    Button(kCmdQuit, 20),
    kSep,
    Check(kCmdFolderMode, 24),
    kSep,
    Button(kCmdPaperFormat, 25),
    Button(kCmdScale, 26),
    kSep,
    Button(kCmdCalque, 27),
};
// Keeps the count checked whenever entries are added or removed.
static_assert(std::size(kFullForm) == 34);

// Reduced form (form 1): it has no loading, deleting, DXF-list or calque entries, but adds
// previous and next plan and the playlist.
constexpr ToolButtonSpec kReducedForm[] = {
    Button(kCmdPrinterSetup, 5),
    Button(kCmdPrintCurrent, 6),
    kSep,
    Button(kCmdDxfCurrent, 12),
    kSep,
    Button(kCmdZoomWindow, 14),
    Button(kCmdWholePage, 15),
    Button(kCmdPanLeft, 16),
    Button(kCmdPanRight, 17),
    Button(kCmdPanDown, 18),
    Button(kCmdPanUp, 19),
    kSep,
    Button(kCmdPreviousPlan, 21),
    Button(kCmdNextPlan, 22),
    kSep,
    Button(kCmdQuit, 20),
    kSep,
    Button(kCmdPaperFormat, 25),
    Button(kCmdScale, 26),
    kSep,
    Button(kCmdPlaylist, 28),
};
static_assert(std::size(kReducedForm) == 21);

constexpr int32_t kComboWidth = 120;
// Byte limit of a tooltip; the text is cut at or below it.
constexpr size_t kToolTipBytes = 63;

plat::Toolbar* gToolbar = nullptr;

// Callback handed to the platform toolbar to fetch each button's tooltip.
std::string ToolTipSource(int32_t command)
{
    return GetToolTipText(command);
}

}  // namespace

plat::Toolbar* ViewerToolbar()
{
    return gToolbar;
}

std::string GetToolTipText(int32_t command)
{
    // A missing string resource gives an empty tooltip.
    std::string text = plat::LoadStringResource(command, GetResourceLanguage()).value_or("");
    if (text.size() > kToolTipBytes) {
        // Bytes of the form 10xxxxxx continue a sequence, so the cut backs up to that sequence's
        // lead byte. With a two-byte character at bytes 62 and 63, byte 63 is a continuation and
        // the text keeps 62 bytes.
        size_t cut = kToolTipBytes;
        // Never cut a UTF-8 sequence in two.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

void CreateToolbar(int32_t form)
{
    // Only one toolbar exists; a second call does nothing until DestroyToolbar clears the pointer.
    if (gToolbar != nullptr) return;
    const bool reduced = form == 1;
    const ToolButtonSpec* table = reduced ? kReducedForm : kFullForm;
    const int32_t count = static_cast<int32_t>(reduced ? std::size(kReducedForm) : std::size(kFullForm));
    gToolbar = plat::CreateToolbar(MainWindow(), table, count, "/korvane/bitmaps/300.png", 16, ToolTipSource);
    // On failure the pointer stays null, which UpdateToolbar and CalqueComboProc check.
    if (gToolbar == nullptr) return;
    if (!reduced) plat::ReplaceToolButtonWithCombo(gToolbar, kCmdCalque, kComboWidth);
    UpdateToolbar();
}

void DestroyToolbar()
{
    plat::DestroyToolbar(gToolbar);
    // Cleared so that CreateToolbar can build a new toolbar.
    gToolbar = nullptr;
}

void UpdateToolbar()
{
    if (gToolbar == nullptr) return;
    // In the presentation with operations, every file and list command stays enabled whatever the
    // list holds.
    const bool operations = gModeRecord.programMode == kModePresentationOperations;
    // The commands on the file on show need one: a proposal that could not be
    // read leaves the sheet without a file beside a list of plans.
    const bool a = operations || (gFileList.shownCount >= 1 && !gFileList.currentFile.empty());
    for (int32_t command :
         {kCmdPrintCurrent, kCmdDeleteCurrent, kCmdRename, kCmdCopy, kCmdDxfCurrent, kCmdPhased})
        plat::EnableToolButton(gToolbar, command, a);
    plat::CheckToolButton(gToolbar, kCmdPhased, gPlanFlags.phasedDisplay == 1);
    plat::CheckToolButton(gToolbar, kCmdFolderMode, gModeRecord.folderMode == 1);
    // Outside that mode, list commands need more than one plan shown.
    const bool b = operations || gFileList.shownCount > 1;
    for (int32_t command : {kCmdPrintList, kCmdDeleteList, kCmdDxfList})
        plat::EnableToolButton(gToolbar, command, b);
    // List mode 'H' disables deleting the list even where the rule above enabled it.
    if (gFileList.listMode == 'H') plat::EnableToolButton(gToolbar, kCmdDeleteList, false);
    FillCalqueCombo();
}

void FillCalqueCombo()
{
    // With no combo, as in the reduced form, there is nothing to fill.
    if (!plat::ToolComboExists(gToolbar)) return;
    plat::ToolComboReset(gToolbar);
    int32_t selected = 0;
    // CalqueComboItems also sets selected to the line to select. Names are converted to UTF-8 for
    // the platform combo.
    for (const CalqueComboItem& item : CalqueComboItems(selected))
        plat::ToolComboAdd(gToolbar, plat::ToUtf8(item.name), item.data);
    plat::ToolComboSelect(gToolbar, selected);
}

void CalqueComboProc(intptr_t notification)
{
    // Only selection changes matter; the combo's other notifications are ignored.
    if (notification != plat::kToolComboSelChange || gToolbar == nullptr) return;
    const int32_t data = plat::ToolComboData(gToolbar, plat::ToolComboSelection(gToolbar));
    // A line carrying -1 selects nothing.
    if (data == -1) return;
    if (!IsListedCalque(data)) {
        // A list made for another sheet: its line names no calque of this plan.
        FillCalqueCombo();
        return;
    }
    SelectCalque(CurrentVue(), data, -1);
    // Focus goes back to the main window so that keys reach it rather than the combo.
    plat::SetFocus(MainWindow());
}

}  // namespace korvane
