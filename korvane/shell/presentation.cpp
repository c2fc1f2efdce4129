#include "korvane/shell/presentation.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/queries.h"
#include "korvane/model/table_overflow.h"
#include "korvane/shell/app.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/progress.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/shell/viewer_window.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/app/cursor.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "platform/files/file_failure.h"
#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/toolbar.h"

namespace korvane {

Playlist gPlaylist;

namespace {

// Set while an entry loads or the list prints.
bool gBusy = false;
std::string gNotice;

class BusyScope {
   public:
    BusyScope() { gBusy = true; }
    ~BusyScope() { gBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Why the file of an entry (name as the playlist gives it, path where it is
// looked for) cannot be opened: 0 when it is a file to read; ENOENT when the
// entry names none, or nothing of that name is there to read (a folder
// included); else the system's reason it could not be reached, such as a
// folder above it that cannot be read.
int EntryFileError(std::string_view name, const std::string& path)
{
    if (name.empty()) return ENOENT;
    if (plat::RegularFileExists(path)) return 0;
    plat::FileStamp stamp;
    errno = 0;
    if (plat::GetFileStamp(path, stamp)) return ENOENT;
    return errno != 0 ? errno : ENOENT;
}

// The sheet's notice for an entry whose file cannot be opened (error as
// EntryFileError gives it), naming it as the playlist does (UTF-8, as the
// notice is drawn): missing, or not read for the system's reason.
std::string UnopenedFileNotice(std::string_view name, int error)
{
    const std::string shown =
        name.empty() ? std::string("(aucun nom de fichier)") : plat::DisplayFileName(name);
    if (error == ENOENT) return "Ce fichier n existe pas : " + shown;
    return std::string(kDressingReadError) + " : " + shown + " (" + plat::SystemErrorText(error) + ")";
}

uint32_t ReadSlideSetting(std::string_view key, int32_t def)
{
    return static_cast<uint32_t>(plat::GetProfileInt(plat::UserWinIniPath(), kSlideSection, key, def));
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The part of a playlist file name after its last separator.
std::string_view NamePart(std::string_view source)
{
    size_t cut = source.size();
    while (cut > 0 && !IsSeparator(source[cut - 1])) --cut;
    return source.substr(cut);
}

// digits decimal digits of text from at, or -1 when they are not all there.
int32_t DigitsAt(std::string_view text, size_t at, size_t digits)
{
    if (at + digits > text.size()) return -1;
    int32_t value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The study and proposal numbers of a proposal name "H" + 6 digits + "_" + 2 digits.
void ProposalNumbers(std::string_view name, int32_t& study, int32_t& proposal)
{
    study = 0;
    proposal = 0;
    const size_t h = name.find_first_of("Hh");
    if (h == std::string_view::npos) return;
    study = std::max(DigitsAt(name, h + 1, 6), 0);
    const size_t underscore = name.find('_', h + 1);
    if (underscore != std::string_view::npos) proposal = std::max(DigitsAt(name, underscore + 1, 2), 0);
}

void EnableCommand(int32_t command, bool enable)
{
    if (ViewerToolbar() != nullptr) plat::EnableToolButton(ViewerToolbar(), command, enable);
}

void EnableEntryCommands(int32_t n)
{
    EnableCommand(kCmdPreviousPlan, n != 0);
    EnableCommand(kCmdNextPlan, n < static_cast<int32_t>(gPlaylist.entries.size()) - 1);
    EnableCommand(kCmdPlaylist, gPlaylist.type == 1);
}

// An entry that cannot be shown: an empty sheet with the notice over it.
void ShowNotice(const std::string& text)
{
    gNotice = text;
    if (gShell.mainWindow != nullptr) plat::InvalidateWindow(gShell.mainWindow, true);
}

// Reads the proposal of entry (the dressing kind): false when nothing was read.
bool OpenProposal(const PlaylistEntry& entry, const std::string& folder)
{
    ResetPlan();
    const std::string_view name = NamePart(entry.fichierSource);
    int32_t study = 0;
    int32_t proposal = 0;
    ProposalNumbers(name, study, proposal);
    const std::string path = folder + "/" + std::string(name);
    // A name stored in the playlist: every view looks it up as such.
    TakeProposalFile(path, false);
    if (!entry.celluleFic.empty()) {
        gModeRecord.folderMode = 1;
        gPlanIdentity.studyNumber = 1;
        gPlanIdentity.proposalNumber = 1;
        gCurrentCalque.current = 1;
    } else {
        gModeRecord.folderMode = 0;
        gPlanIdentity.studyNumber = study;
        gPlanIdentity.proposalNumber = proposal;
    }
    if (const int error = EntryFileError(name, path); error != 0) {
        // No file: nothing is read, and the proposal number says so.
        gPlanIdentity.proposalNumber = 0;
        ShowNotice(UnopenedFileNotice(name, error));
    } else {
        ReadHabillage(path.c_str(), static_cast<int32_t>(path.size()));
    }
    if (GetViewerMode() == 0) {
        // Nothing read: the sheet names no file, on screen, on paper and in a
        // DXF alike, and is shown on its own, not in the window of the entry before.
        BlankPlanFileName();
        SetFormat(gPlanSettings.paperFormat);
        return false;
    }
    if (gModeRecord.viewFamilyFilter == 1) {
        gPlanFlags.phasedDisplay = 0;
        ShowCellPhase(0, 0);
        FilterVueFamilies();
    } else if (!entry.celluleFic.empty()) {
        ShowCellPhase(1000 + entry.vue, 0);
    } else {
        gVueTable.requestedCell = entry.cellule;
        gVueTable.requestedPhase = entry.phase;
        ShowCellPhase(3, 0);
    }
    ShowTableOverflows(path);
    return true;
}

// Shows entry n without the busy test (the list printing calls it while busy).
void ShowEntry(int32_t n)
{
    if (n < 0 || n >= static_cast<int32_t>(gPlaylist.entries.size())) return;
    if (gShell.mainWindow != nullptr) plat::KillTimer(gShell.mainWindow, kSlideTimer);
    PlaylistEntry& entry = *gPlaylist.entries[static_cast<size_t>(n)];
    const std::string folder = PlaylistFolder(entry.typeInfo);
    gFolderRecord.keptStudyName = entry.dossier;
    gModeRecord.folderMode = entry.dossier.empty() ? 0 : 1;
    gNotice.clear();
    {
        plat::WaitCursor wait;
        // An unattended show never stops on a box: a file that cannot be read
        // says so on the sheet, and the show goes on.
        std::optional<HeldMessages> held;
        if (gSlideSettings.timer != 0) held.emplace();
        if (entry.typeInfo != 1) {
            const std::string path = PlaylistEntryPath(entry);
            // A missing name leaves the folder: only a plan file is opened.
            if (const int error = EntryFileError(NamePart(entry.fichierSource), path); error != 0) {
                ResetPlan();
                gPlanIdentity.proposalNumber = 0;
                SetFormat(gPlanSettings.paperFormat);
                ShowNotice(UnopenedFileNotice(NamePart(entry.fichierSource), error));
            } else {
                OpenPlan(path.c_str(), static_cast<int32_t>(path.size()), entry.typeInfo == 2 ? 1 : 0,
                         entry.calque);
            }
        } else {
            // A proposal that cannot be read leaves an empty sheet; it still
            // becomes the current entry so that the next step moves past it.
            OpenProposal(entry, folder);
        }
        // An over-full plan is shown as far as its tables go; the sheet says what is left out.
        if (held && gNotice.empty() && AnyTableOverflow()) {
            const bool english = IsEnglish();
            const std::string counts = TableOverflowCounts(english, ", ");
            ShowNotice((english ? "Not all is shown: " : "Tout n'est pas affich\xC3\xA9 : ") +
                       plat::ToUtf8(counts) + " (" + plat::DisplayFileName(NamePart(entry.fichierSource)) +
                       ")");
        }
        if (held && !held->Texts().empty() && gNotice.empty()) {
            const std::string& text = held->Texts().front();
            ShowNotice(text.substr(0, text.find('\n')));
        }
    }
    UpdateToolbar();
    EnableEntryCommands(n);
    ArmSlideTimer(entry);
    gPlaylist.current = n;
    gPlaylist.currentEntry = &entry;
    if (gShell.mainWindow != nullptr) plat::InvalidateWindow(gShell.mainWindow, true);
}

}  // namespace

std::string PlaylistPageName(const PlaylistEntry& entry, int32_t n)
{
    std::string base;
    BaseName(plat::NativePath(PlaylistEntryPath(entry)), base);
    std::string name = entry.typeInfo != 1        ? ListEntryName(base, 'P', 0, 0, 0, n)
                       : entry.celluleFic.empty() ? ListEntryName(base, 'H', 0, entry.phase, entry.cellule, n)
                                                  : ListEntryName(base, 'H', 1, 0, 0, entry.vue - 1);
    if (entry.pageNum > 0) name += " - page " + std::to_string(entry.pageNum);
    return name;
}

std::string ShownPlanName()
{
    if (gPlaylist.currentEntry != nullptr)
        return PlaylistPageName(*gPlaylist.currentEntry, gPlaylist.current);
    std::string base;
    BaseName(plat::NativePath(GetPlanName()), base);
    // A proposal's view, by the view on show: the list's entry of that view
    // shows it, and the list's print opens each entry before it prints it.
    const int32_t v = CurrentVue();
    if (gFileList.listMode != 'H' || v < 1 || v > std::min(gCurrentCalque.vueCount, kMaxVues))
        return ListEntryName(base, 'P', 0, 0, 0, 0);
    return ListEntryName(base, 'H', gModeRecord.folderMode, gCurrentCalque.phase[v], gCurrentCalque.cell[v],
                         v - 1);
}

bool RefuseDxfOfUnreadEntry()
{
    const PlaylistEntry* entry = gPlaylist.currentEntry;
    // An entry read names its file on the sheet; one not read leaves it blank.
    if (entry == nullptr || !GetPlanName().empty()) return false;
    const std::string path = PlaylistEntryPath(*entry);
    const int error = EntryFileError(NamePart(entry->fichierSource), path);
    const bool missing = error == ENOENT;
    // A file out of reach says why, as the system gives it.
    std::string reason;
    if (error != 0 && !missing) {
        errno = error;
        AppendSystemError(reason);
        reason += "\n\n";
    }
    const std::string french = NamedMessage(missing ? "Ce fichier n existe pas" : kDressingReadError, path,
                                            reason +
                                                "Aucun fichier DXF n'est \xE9"
                                                "crit.");
    const std::string english =
        NamedMessage(missing ? "This file does not exist" : "The file could not be read", path,
                     reason + "No DXF file is written.");
    ShowError(french.c_str(), english.c_str());
    return true;
}

void ReadSlideSettings()
{
    gSlideSettings.timer = static_cast<int32_t>(ReadSlideSetting("Timer", 1));
    gSlideSettings.timerTps = static_cast<int32_t>(ReadSlideSetting("TimerTps", 10));
    gSlideSettings.boucle = static_cast<int32_t>(ReadSlideSetting("Boucle", 0));
    gSlideSettings.operation = static_cast<int32_t>(ReadSlideSetting("Operation", 0));
}

void WriteSlideSettings()
{
    // The four options in one rewrite of win.ini: a reader never meets a new
    // Timer beside the old Operation, which decide together whether the next
    // show runs unattended.
    const auto number = [](int32_t value) { return std::to_string(static_cast<uint32_t>(value)); };
    const plat::ProfileEntry options[] = {{"Timer", number(gSlideSettings.timer)},
                                          {"TimerTps", number(gSlideSettings.timerTps)},
                                          {"Boucle", number(gSlideSettings.boucle)},
                                          {"Operation", number(gSlideSettings.operation)}};
    plat::WriteProfileStrings(plat::UserWinIniPath(), kSlideSection, options);
}

void UpdateOptionsDialog(plat::Window* dialog)
{
    if (GtkWidget* operations = plat::DialogItem(dialog, kOptionOperations))
        gtk_widget_set_sensitive(operations, plat::ItemChecked(dialog, kOptionManual));
}

intptr_t OptionsDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t)
{
    switch (message) {
        case plat::kMsgInitDialog:
            CenterWindow(dialog);
            if (gSlideSettings.timer >= 0 && gSlideSettings.timer <= 2)
                plat::SetItemChecked(dialog, kOptionManual + gSlideSettings.timer, true);
            plat::SetItemText(dialog, kOptionSeconds,
                              std::to_string(static_cast<uint32_t>(gSlideSettings.timerTps)));
            plat::SetItemChecked(dialog, kOptionLoop, gSlideSettings.boucle == 1);
            plat::SetItemChecked(dialog, kOptionOperations, gSlideSettings.operation == 1);
            return 0;
        case plat::kMsgCommand: {
            if (wParam == plat::kIdCancel) {
                plat::EndDialog(dialog, plat::kIdCancel);
                return 0;
            }
            if (wParam != plat::kIdOk) {
                UpdateOptionsDialog(dialog);
                return 0;
            }
            int32_t timer = 0;
            for (int32_t i = 0; i <= 2; ++i)
                if (plat::ItemChecked(dialog, kOptionManual + i)) timer = i;
            std::string text = plat::GetItemText(dialog, kOptionSeconds);
            text.erase(0, text.find_first_not_of(' '));
            while (!text.empty() && text.back() == ' ') text.pop_back();
            uint32_t seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                plat::MessageBox(dialog, "La valeur entrée est incorrecte", "Attention",
                                 plat::BoxButtons::Ok);
                UpdateOptionsDialog(dialog);
                return 0;
            }
            gSlideSettings.timer = timer;
            gSlideSettings.timerTps = static_cast<int32_t>(seconds);
            gSlideSettings.boucle = plat::ItemChecked(dialog, kOptionLoop) ? 1 : 0;
            gSlideSettings.operation = timer == 0 && plat::ItemChecked(dialog, kOptionOperations) ? 1 : 0;
            plat::EndDialog(dialog, plat::kIdOk);
            return 0;
        }
        default:
            return 0;
    }
}

int32_t ShowOptionsDialog()
{
    ReadSlideSettings();
    if (DialogBoxLang(kOptionsDialog, MainWindow(), OptionsDlgProc) != plat::kIdOk) return 2;
    WriteSlideSettings();
    return 1;
}

int32_t ReadPlaylistEntry(PlaylistEntry& entry, int32_t n, const plat::IniDocument& file)
{
    const std::string section = "File" + std::to_string(n);
    const auto text = [&](std::string_view key, std::string_view def) {
        std::string value;
        if (!file.Find(section, key, value)) value = def;
        return value;
    };
    const auto number = [&](std::string_view key, int32_t def) {
        std::string value;
        return file.Find(section, key, value) ? plat::LeadingInteger(value) : def;
    };
    const std::string source = text("FichierSource", "0");
    if (source.empty() || source[0] == '0') return 0;
    entry.fichierSource = source;
    entry.fichierDemo = text("FichierDemo", "0");
    entry.typeInfo = number("TypeInfo", 0);
    entry.cellule = number("Cellule", 0);
    entry.celluleFic = text("CelluleFic", "");
    entry.vue = number("Vue", 0);
    entry.phase = number("Phase", 0);
    entry.tempo = number("Tempo", 0);
    entry.dossier = text("Dossier", "");
    entry.calque = number("Calque", 0);
    entry.calqueNom = text("CalqueNom", "");
    entry.designationFR = text("DesignationFR", "");
    entry.designationUS = text("DesignationUS", "");
    entry.pageNum = number("PageNum", -1);
    return 1;
}

std::string PlaylistFolder(int32_t typeInfo)
{
    std::string folder = gFolderRecord.dataRoot + "/TALV";
    switch (typeInfo) {
        case 0:
        case 2:
            return folder + "/BETON";
        case 1:
            return folder + "/HABI";
        case 3:
            return folder + "/PLANS";
        case 8:
            return folder + "/COMMANDE";
        default:
            return folder;
    }
}

std::string PlaylistEntryPath(const PlaylistEntry& entry)
{
    return PlaylistFolder(entry.typeInfo) + "/" + std::string(NamePart(entry.fichierSource));
}

void LoadPlaylist(const std::string& path)
{
    if (gBusy) return;
    ClearPlaylist();
    std::string text;
    const bool fileRead = plat::ReadWholeFile(path, text);
    const int readError = errno;
    if (!fileRead) text.clear();
    const plat::IniDocument file(std::move(text));
    std::string value;
    const int32_t count = file.Find("Global", "Nb", value) ? plat::LeadingInteger(value) : 0;
    if (count <= 0) {
        // The playlist named, and why: the system's reason, or no entry to show.
        std::string message = NamedMessage("Impossible de lire la d\xE9mo!", path);
        if (!fileRead) {
            errno = readError;
            AppendSystemError(message);
        } else {
            message += "\n\nLa liste ne compte aucun plan (Nb de [Global] absent ou nul).";
        }
        plat::MessageBox(MainWindow(), plat::DisplayMessageText(message), "Viewer", plat::BoxButtons::Ok);
        return;
    }
    gPlaylist.type = file.Find("Global", "Type", value) ? plat::LeadingInteger(value) : 0;
    EnableCommand(kCmdPlaylist, gPlaylist.type == 1);
    const int32_t read = std::min(count, kMaxPlaylistEntries);
    gPlaylist.entries.reserve(static_cast<size_t>(read));
    for (int32_t n = 0; n < read; ++n) {
        auto entry = std::make_unique<PlaylistEntry>();
        ReadPlaylistEntry(*entry, n, file);
        gPlaylist.entries.push_back(std::move(entry));
    }
    gPlaylist.current = 0;
    OpenPlaylistEntry(0);
}

void ClearPlaylist()
{
    while (!gPlaylist.entries.empty()) gPlaylist.entries.pop_back();
    gPlaylist.current = -1;
    gPlaylist.currentEntry = nullptr;
    gNotice.clear();
}

void OpenPlaylistEntry(int32_t n)
{
    if (gBusy) return;
    BusyScope busy;
    ShowEntry(n);
}

void ArmSlideTimer(const PlaylistEntry& entry)
{
    plat::Window* window = gShell.mainWindow;
    if (window == nullptr) return;
    plat::KillTimer(window, kSlideTimer);
    if (gSlideSettings.timer != 1 && gSlideSettings.timer != 2) return;
    // A negative time in the file shows the entry for no time at all.
    const int64_t seconds =
        std::max<int64_t>(gSlideSettings.timer == 1 ? entry.tempo : gSlideSettings.timerTps, 0);
    plat::SetTimer(window, kSlideTimer, static_cast<uint32_t>(std::min<int64_t>(seconds * 1000, INT32_MAX)));
}

void NextPlan()
{
    if (gBusy || gPlaylist.current < 0) return;
    const int32_t next = gPlaylist.current + 1;
    if (next < static_cast<int32_t>(gPlaylist.entries.size())) {
        OpenPlaylistEntry(next);
    } else if (gSlideSettings.boucle == 1) {
        OpenPlaylistEntry(0);
    } else if (gShell.mainWindow != nullptr) {
        plat::KillTimer(gShell.mainWindow, kSlideTimer);
        plat::SendMessage(gShell.mainWindow, plat::kMsgClose);
    }
}

void PreviousPlan()
{
    if (gBusy || gPlaylist.current <= 0) return;
    OpenPlaylistEntry(gPlaylist.current - 1);
}

void PrintPlaylist()
{
    if (gBusy) return;
    BusyScope busy;
    const int32_t shown = gPlaylist.current;
    int32_t copies = 0;
    int32_t blackAndWhite = 0;
    int32_t thinLines = 0;
    AskPrintCopies(copies, blackAndWhite, thinLines);
    if (copies <= 0) return;
    std::vector<std::string> pageNames;
    for (size_t i = 0; i < gPlaylist.entries.size(); ++i)
        pageNames.push_back(PlaylistPageName(*gPlaylist.entries[i], static_cast<int32_t>(i)));
    {
        // The paper follows each plan again after this print, on every way out
        // of it (its folder refused, an exception), before the entry shown
        // comes back, so that later prints take their plan's format.
        struct PaperFollowsPlans {
            ~PaperFollowsPlans() { SetAutoPaperFormat(); }
        } paperFollowsPlans;
        const PlansPrint print(pageNames);
        if (!print.Started()) return;
        PumpAllMessages();
        ShowProgress("Impression...", "Printing...");
        try {
            for (int32_t i = 0; i < static_cast<int32_t>(gPlaylist.entries.size()); ++i) {
                ShowEntry(i);
                print.Page(static_cast<size_t>(i));
                for (int32_t copy = 0; copy < copies; ++copy) {
                    gPlanSettings.widthOverride = thinLines;
                    PrintPlan(1 - blackAndWhite, gPlaylist.entries[static_cast<size_t>(i)]->pageNum);
                    PumpAllMessages();
                }
                if (plat::QuitRequested()) break;
            }
        } catch (...) {
            // The box must not keep the main window disabled after the print.
            HideProgress();
            throw;
        }
        HideProgress();
    }
    ShowEntry(shown);
}

bool PlaylistBusy()
{
    return gBusy;
}

int32_t CurrentPlaylistPage()
{
    return gPlaylist.currentEntry != nullptr ? gPlaylist.currentEntry->pageNum : 0;
}

const std::string& PlaylistNotice()
{
    return gNotice;
}

void DrawPlaylistNotice(plat::Window* window)
{
    if (gNotice.empty() || window == nullptr) return;
    cairo_surface_t* surface = plat::WindowBackBuffer(window);
    if (surface == nullptr) return;
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 24.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, gNotice.c_str(), &extents);
    int32_t width = 0;
    int32_t height = 0;
    plat::GetClientSize(window, width, height);
    const double x = (width - extents.width) / 2.0;
    const double y = height / 2.0;
    // On a white band, so that it reads over a plan drawn behind it.
    constexpr double kMargin = 8.0;
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_rectangle(cr, x + extents.x_bearing - kMargin, y + extents.y_bearing - kMargin,
                    extents.width + 2 * kMargin, extents.height + 2 * kMargin);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, gNotice.c_str());
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
}

}  // namespace korvane
