// The two dialogs that change the sheet: the paper format (dialog 252, with the
// US formats and a custom size) and the scale (dialog 1014).
#pragma once

#include <cstdint>

namespace plat {
struct Window;
}

namespace korvane {

// Controls of dialog 252, and the format code of each row.
struct FormatChoice {
    int32_t control;
    int32_t code;  // above 100: the US format code + 100
};
inline constexpr FormatChoice kFormatChoices[] = {
    {1006, 4}, {1005, 10}, {1008, 3}, {1138, 2}, {1139, 1}, {1164, 0}, {1007, 104}, {1009, 103}, {1010, 99},
};
inline constexpr int32_t kFormatDialog = 252;
inline constexpr int32_t kFormatWidthEdit = 2152;
inline constexpr int32_t kFormatHeightEdit = 1011;
inline constexpr int32_t kEchelleDialog = 1014;
inline constexpr int32_t kEchelleEdit = 1008;

// 1 on OK with the four values updated; otherwise nothing changes.
int32_t ShowFormatDialog(int32_t& format, int32_t& usFlag, int32_t& width, int32_t& height);
intptr_t FormatDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
void AskCustomFormat();

void ShowEchelleDialog();
intptr_t EchelleDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Tests: forget the selection and sizes that the dialogs keep between calls.
void ResetSheetDialogState();

}  // namespace korvane
