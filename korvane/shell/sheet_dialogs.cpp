/*
 * Runs the paper-format and scale dialogs that change the sheet. Each Show function seeds gState
 * from its arguments or from the plan settings, runs the dialog through DialogBoxLang, and on OK
 * reads back what the dialog procedure stored in gState. The procedures only move values between
 * gState and the controls. AskCustomFormat wraps the format dialog for the main window: it
 * converts the sheet size to and from the dialog's units through the current scale, then applies
 * the format and rebuilds the graphics.
 */
#include "korvane/shell/sheet_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/shell/paper_format.h"
#include "platform/app/dialog.h"
#include "platform/ui/controls.h"

namespace korvane {
namespace {

// Number of rows in kFormatChoices, the bound of both backward searches over the rows.
constexpr int32_t kRows = static_cast<int32_t>(std::size(kFormatChoices));

// What the dialogs keep between calls.
struct SheetDialogState {
    // Row of kFormatChoices whose radio is checked. It persists between calls, so a format code
    // that matches no row keeps the previous call's row (0 at first).
    int32_t selection = 0;
    // Sizes shown in and read from the two edits, in the dialog's units: the sheet size divided by
    // the scale.
    int32_t width = 0;
    int32_t height = 0;
    // Scale shown in the scale edit, and the value ChangeEchelle receives on OK.
    float scale = 0.0f;
};
// Dialog procedures get no caller data, so this single instance carries the values both ways.
SheetDialogState gState;

// An unsigned integer as the edit gives it: leading digits, 0 when none.
int32_t EditUnsigned(plat::Window* dialog, int32_t id)
{
    const std::string text = plat::GetItemText(dialog, id);
    // Leading spaces are skipped, then digits are read up to the first other character. So "12 cm"
    // gives 12, and "-5" or "x" give 0.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    int64_t value = 0;
    for (size_t i = first; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The value is clamped as soon as it passes INT32_MAX. The 64-bit accumulator cannot
        // overflow before this check, since it grows by only one digit past a value below
        // INT32_MAX.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// A real typed with a point or a comma; false when the text is not a number.
bool ParseReal(std::string text, double& value)
{
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Commas become points so either decimal mark is accepted. " 1,5 " reads as 1.5, while
    // "1,000.5" becomes "1.000.5" and fails.
    for (char& c : text)
        if (c == ',') c = '.';
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole trimmed text must be consumed, so trailing characters fail; infinities and NaN are
    // refused as well.
    return error == std::errc() && end == last && std::isfinite(value);
}

}  // namespace

void ResetSheetDialogState()
{
    gState = {};
}

intptr_t FormatDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
        case plat::kMsgInitDialog:
            CenterWindow(dialog);
            // The remembered row's radio is checked and focused, and the edits show the remembered
            // sizes as integers.
            plat::SetItemChecked(dialog, kFormatChoices[gState.selection].control, true);
            plat::FocusItem(dialog, kFormatChoices[gState.selection].control);
            plat::SetItemText(dialog, kFormatWidthEdit, std::to_string(gState.width));
            plat::SetItemText(dialog, kFormatHeightEdit, std::to_string(gState.height));
            return 0;
        case plat::kMsgCommand:
            if (wParam == plat::kIdOk) {
                // Scans from the last row and stops at the first checked radio; when none is
                // checked the selection stays as it was.
                for (int32_t row = kRows - 1; row >= 0; --row) {
                    if (plat::ItemChecked(dialog, kFormatChoices[row].control)) {
                        gState.selection = row;
                        break;
                    }
                }
                // Both sizes are read whichever row is chosen; the caller decides whether to use
                // them.
                gState.width = EditUnsigned(dialog, kFormatWidthEdit);
                gState.height = EditUnsigned(dialog, kFormatHeightEdit);
                plat::EndDialog(dialog, plat::kIdOk);
            } else if (wParam == plat::kIdCancel) {
                plat::EndDialog(dialog, plat::kIdCancel);
            }
            return 0;
        default:
            return 0;
    }
}

int32_t ShowFormatDialog(int32_t& format, int32_t& usFlag, int32_t& width, int32_t& height)
{
    // Rows store a US format as its code plus 100, so format 4 with usFlag 1 looks for 104.
    const int32_t wanted = format + 100 * usFlag;
    for (int32_t row = kRows - 1; row >= 0; --row) {
        if (kFormatChoices[row].code == wanted) {
            gState.selection = row;
            break;
        }
    }
    gState.width = width;
    gState.height = height;
    // On cancel the four references are left untouched.
    if (DialogBoxLang(kFormatDialog, MainWindow(), FormatDlgProc) != plat::kIdOk) return 0;
    int32_t code = kFormatChoices[gState.selection].code;
    usFlag = 0;
    // Codes above 100 are split back into two values: 104 gives usFlag 1 and format 4, while 99
    // stays format 99 with usFlag 0.
    if (code > 100) {
        usFlag = 1;
        code -= 100;
    }
    format = code;
    width = gState.width;
    height = gState.height;
    return 1;
}

void AskCustomFormat()
{
    // A non-positive scale is taken as 1 so the divisions below stay defined.
    const float s = gPlanSettings.currentScale > 0.0f ? gPlanSettings.currentScale : 1.0f;
    // The sheet size is shown divided by the scale: 42000 at scale 100 shows 420. Clamping before
    // the cast keeps negative or huge quotients inside the int32_t range.
    int32_t width = static_cast<int32_t>(std::clamp(gPlanFlags.sheetWidth / s, 0.0f, 2.0e9f));
    int32_t height = static_cast<int32_t>(std::clamp(gPlanFlags.sheetHeight / s, 0.0f, 2.0e9f));
    int32_t format = gPlanSettings.paperFormat;
    int32_t us = gPlanFlags.usPaper;
    // Nothing changes when the dialog is cancelled.
    if (ShowFormatDialog(format, us, width, height) != 1) return;
    if (format == kFormatCustom) {
        if (width <= 0 || height <= 0) {
            // A custom sheet needs both sides: the custom sheet stays the
            // previous sheet (the paper size kept by the format routines).
            ShowWarning(MainWindow(),
                        "Format personnalis\xE9 : largeur et hauteur doivent \xEAtre sup\xE9rieures \xE0 0.",
                        "Custom size: width and height must be above 0.", 1);
        } else {
            // The plan flags keep the size multiplied back by the scale, while the transformation
            // table keeps the dialog's units. With 420 at scale 100, they store 42000 and 420.
            gPlanFlags.sheetWidth = s * static_cast<float>(width);
            gPlanFlags.sheetHeight = s * static_cast<float>(height);
            gTransfoTable.sheetWidth = static_cast<float>(width);
            gTransfoTable.sheetHeight = static_cast<float>(height);
        }
    }
    // The US flag and the format are applied whatever format was chosen. InitGraphics runs after
    // SetFormat so it sees the new format.
    gPlanFlags.usPaper = us;
    SetFormat(format);
    InitGraphics();
}

intptr_t EchelleDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
        case plat::kMsgInitDialog: {
            CenterWindow(dialog);
            // Shown with a point whatever the desktop's locale, as the title
            // block writes the scale; a point or a comma is read back.
            char text[64];
            // Fixed notation with two decimals: 0.1 shows as 0.10 and 100 as 100.00.
            const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(gState.scale),
                                               std::chars_format::fixed, 2);
            plat::SetItemText(dialog, kEchelleEdit, std::string(text, written.ptr));
            plat::FocusItem(dialog, kEchelleEdit);
            return 0;
        }
        case plat::kMsgCommand:
            if (wParam == plat::kIdOk) {
                const std::string text = plat::GetItemText(dialog, kEchelleEdit);
                // A blank edit keeps the previous scale and still closes with OK.
                if (text.find_first_not_of(' ') != std::string::npos) {
                    double value = 0.0;
                    // The range is tested on the float that will be stored, so the test matches
                    // what ChangeEchelle receives.
                    if (!ParseReal(text, value) || static_cast<float>(value) < kMinScale ||
                        static_cast<float>(value) > kMaxScale) {
                        ShowError(dialog,
                                  "L'\xE9"
                                  "chelle doit \xEAtre un nombre de 0,1 \xE0 99 000.",
                                  "The scale must be a number from 0.1 to 99,000.");
                        // Returning without EndDialog keeps the dialog open for another try.
                        return 0;
                    }
                    gState.scale = static_cast<float>(value);
                }
                plat::EndDialog(dialog, plat::kIdOk);
            } else if (wParam == plat::kIdCancel) {
                plat::EndDialog(dialog, plat::kIdCancel);
            }
            return 0;
        default:
            return 0;
    }
}

void ShowEchelleDialog()
{
    // Seeded from the current scale. On OK, ChangeEchelle runs even when the edit was blank, and
    // then gets the unchanged value.
    gState.scale = gPlanSettings.currentScale;
    if (DialogBoxLang(kEchelleDialog, MainWindow(), EchelleDlgProc) != plat::kIdOk) return;
    ChangeEchelle(gState.scale, 1);
}

}  // namespace korvane
