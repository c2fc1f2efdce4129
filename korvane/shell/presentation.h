// Presentation mode: the presentation settings and their options dialog, the
// playlist (a private-profile file, one section per plan), moving through it on
// clicks, keys or the slide timer, and printing it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/window.h"

namespace plat {
class IniDocument;
}

namespace korvane {

// The section of the user's WIN.INI that keeps the presentation settings.
inline constexpr std::string_view kSlideSection = "TALV_KORVANE";
// The options dialog and its controls.
inline constexpr int32_t kOptionsDialog = 105;
inline constexpr int32_t kOptionManual = 1001;  // 1002, 1003: the automatic modes
inline constexpr int32_t kOptionSeconds = 1004;
inline constexpr int32_t kOptionLoop = 1005;
inline constexpr int32_t kOptionOperations = 1006;
// More entries than this are not read: the rest of the file is ignored.
inline constexpr int32_t kMaxPlaylistEntries = 10000;

void ReadSlideSettings();
void WriteSlideSettings();
// 1 "Continuer" (the settings are written), 2 "Quitter".
int32_t ShowOptionsDialog();
intptr_t OptionsDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam);
void UpdateOptionsDialog(plat::Window* dialog);

struct PlaylistEntry {
    std::string fichierSource;
    std::string fichierDemo;
    int32_t typeInfo = 0;
    int32_t cellule = 0;
    std::string celluleFic;
    int32_t phase = 0;
    int32_t tempo = 5;
    int32_t vue = 0;
    std::string dossier;
    int32_t calque = 0;
    std::string calqueNom;
    std::string designationFR;
    std::string designationUS;
    int32_t pageNum = -1;
    int32_t reserved = 0;
};

struct Playlist {
    std::vector<std::unique_ptr<PlaylistEntry>> entries;
    int32_t current = -1;                   // -1: none
    PlaylistEntry* currentEntry = nullptr;  // the entry whose page number is printed
    int32_t type = 0;                       // 1 enables the playlist dialog
};
extern Playlist gPlaylist;

// Reads section "File<n>" into entry: 1, or 0 (entry untouched) when
// "FichierSource" is missing or starts with "0".
int32_t ReadPlaylistEntry(PlaylistEntry& entry, int32_t n, const plat::IniDocument& file);
// The folder of an entry kind under the data root ("BETON", "HABI", "PLANS",
// "COMMANDE", or none), without a trailing separator.
std::string PlaylistFolder(int32_t typeInfo);
// The file an entry shows: its folder and the name after the last separator of FichierSource.
std::string PlaylistEntryPath(const PlaylistEntry& entry);

void LoadPlaylist(const std::string& path);
void ClearPlaylist();
void NextPlan();
void PreviousPlan();
// Shows entry n. An entry that cannot be shown says so and becomes the current
// one all the same, so that the show moves on past it.
void OpenPlaylistEntry(int32_t n);
void ArmSlideTimer(const PlaylistEntry& entry);
void PrintPlaylist();
// True while an entry loads or the list prints: nothing else may start a load.
bool PlaylistBusy();
// The page number of the current playlist entry, 0 when no entry is current.
int32_t CurrentPlaylistPage();
// The name of entry n's file when the playlist is printed into files: the
// plan's name, for a proposal's view its phase and cell or its view number (as
// the plan list names them), and the page number it bears.
std::string PlaylistPageName(const PlaylistEntry& entry, int32_t n);
// The name (without extension) the plan on show gets in a print of the list
// it was opened from: in a presentation the playlist's name of the entry on
// show; for a proposal's view the list's name of that view (its phase and
// cell, or its view number); else the plan file's base name. A print or a DXF
// export of that plan alone proposes it.
std::string ShownPlanName();
// True, after a box telling so, when the entry on show was not read (its file
// is missing, or nothing of it could be read): the sheet holds no drawing of
// it, and no DXF file is written as if it did. False outside a presentation
// and for an entry read.
bool RefuseDxfOfUnreadEntry();
// The text shown over the sheet for an entry that could not be shown (empty when none).
const std::string& PlaylistNotice();
// Draws that text over the client area of window (after the plan's paint).
void DrawPlaylistNotice(plat::Window* window);
// Runs the playlist dialog modally: 1 "Ouvrir" (entry set), 2 "Imprimer", else 0.
int32_t RunListePlanDlg(int32_t& entry);

}  // namespace korvane
