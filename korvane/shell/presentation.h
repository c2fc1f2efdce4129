// Presentation mode: the playlist, its paging, its list dialog and the options
// dialog shown before a presentation.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

void LoadPlaylist(const std::string& path);
void NextPlan();
void PreviousPlan();
void OpenPlaylistEntry(int32_t entry);
void PrintPlaylist();
// The page number of the current playlist entry, 0 when no entry is current.
int32_t CurrentPlaylistPage();
// Runs the playlist dialog modally: 1 "Ouvrir" (entry set), 2 "Imprimer", else 0.
int32_t RunListePlanDlg(int32_t& entry);
int32_t ShowOptionsDialog();
void ClearPlaylist();

}  // namespace korvane
