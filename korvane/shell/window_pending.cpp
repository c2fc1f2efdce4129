// PLACEHOLDERS of the routines declared in window_pending.h: each goes when its
// module lands. They do nothing visible, but for the proposal reader, which says
// that it cannot read the file yet.
#include "korvane/shell/window_pending.h"

#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"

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
void ViewCommand(int32_t) {}
void ZoomCommand(int32_t, int32_t, int32_t) {}
void ShowCellPhase(int32_t, int32_t) {}

// The proposal reader is not in this program yet: nothing is read, and the
// proposal number says so.
void ReadHabillage(const char*, int32_t)
{
    gPlanIdentity.proposalNumber = 0;
    ShowError("Lecture impossible de la proposition d'habillage", "Cannot read the dressing proposal");
}

}  // namespace korvane
