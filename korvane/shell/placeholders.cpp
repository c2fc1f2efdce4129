// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/shell/cells.h"
#include "korvane/shell/presentation.h"

namespace korvane {

void LoadPlaylist(const std::string&) {}
void NextPlan() {}
void PreviousPlan() {}
void OpenPlaylistEntry(int32_t) {}
void PrintPlaylist() {}
int32_t CurrentPlaylistPage()
{
    return 0;
}
int32_t RunListePlanDlg(int32_t&)
{
    return 0;
}
int32_t ShowOptionsDialog()
{
    return 1;
}
void ClearPlaylist() {}

void ShowCellPhase(int32_t, int32_t) {}
void ResetCellState() {}

}  // namespace korvane
