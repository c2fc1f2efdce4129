// The loading commands of the toolbar: plan files through the open dialog, the
// plans of a study, an order or a standard-plan prefix, and the cells and phases
// of a dressing proposal; their number dialogs and the folder browser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {
struct Window;
}

namespace korvane {

void OnLoadPlans();
void OnLoadEtude();
void OnLoadProposition();
void OnLoadCommande();
void OnLoadPlansStandards();

// Reads the proposal at path as the file on show, with its study and proposal
// numbers, after the new-plan reset; its sheet is set up at once. True when it
// was read. A proposal that is missing (told with the file looked for) or that
// cannot be read leaves the reset sheet and no file on show: the file commands
// then act on nothing and the margin names no file. exact: the file system
// gave the path (a chooser's answer): it names that file alone, for this read,
// every view of it and the file commands (see TakeProposalFile).
bool ReadProposal(const std::string& path, int32_t study, int32_t proposal, bool exact = false);

// Dialog ids and their edits.
inline constexpr int32_t kEtudeDialog = 1010;
inline constexpr int32_t kPropositionDialog = 1011;
inline constexpr int32_t kCommandeDialog = 1012;
inline constexpr int32_t kPrefixeDialog = 1013;
inline constexpr int32_t kNumberEdit = 1130;
inline constexpr int32_t kProposalEdit = 1131;

// "aa/eeee": seven characters, "/" third, six digits.
bool ValidStudyNumber(std::string_view text);
// One or two digits.
bool ValidProposalNumber(std::string_view text);
// Exactly three characters (UTF-8 text).
bool ValidPrefix(std::string_view text);

intptr_t EtudeDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t PrefixeDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t PropositionDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The folder browser: 1 with the chosen folder, 0 with an empty path on cancel.
int32_t BrowseFolder(std::string& path, plat::Window* owner, const std::string& root,
                     const std::string& initial);

}  // namespace korvane
