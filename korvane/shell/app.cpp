/*
 * Starts and stops the viewer. RunKorvane initialises GTK and the fonts, joins the arguments into
 * one command line and hands it to CKorvaneApp::Run, which calls InitInstance, the message loop
 * and ExitInstance in that order. InitInstance parses the command line into gShell.commandKind and
 * a playlist name, then CreateViewerWindow builds the screen-sized window and initialises the
 * program's parts. An interactive start gets the toolbar; a playlist start gets the study folder's
 * TALV subfolder, a resolved playlist path and a repeating timer. ExitInstance tears the window
 * down only when InitInstance recorded that it was created.
 */
#include "korvane/shell/app.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "korvane/base/bitmap_res.h"
#include "korvane/base/image_files.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/formatted_input.h"
#include "korvane/shell/commons.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/presentation.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/shell/viewer_window.h"
#include "platform/app/end_signals.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/unsaved_settings.h"
#include "platform/app/window.h"
#include "platform/gdi/font_set_up.h"

namespace korvane {

ShellState gShell;

namespace {

constexpr uint32_t kPlaylistTimerMs = 150;

// An unattended presentation: a playlist on the command line without operations.
bool UnattendedPresentation()
{
    // True only for a playlist or tempo start whose settings choose no operations; such a start
    // gets a borderless popup window at 0,0 with an empty title.
    return gShell.commandKind != kCommandInteractive && gSlideSettings.operation == 0;
}

}  // namespace

ViewerCommandLine ParseViewerCommandLine(std::string_view commandLine)
{
    ViewerCommandLine result;
    // An empty command line stays interactive; any other text is a playlist start unless -TEMPO is
    // found below.
    if (commandLine.empty()) return result;
    result.kind = kCommandPlaylist;
    // The search for -TEMPO is made on an upper-case copy, so the switch matches in any case,
    // while a plain playlist name keeps its original case.
    std::string upper(commandLine);
    UpperCase(upper.data(), static_cast<int32_t>(upper.size()));
    const size_t tempo = upper.find("-TEMPO");
    if (tempo == std::string::npos) {
        result.playlistName = std::string(commandLine);
        return result;
    }
    // The name starts after the first blank following the six characters of -TEMPO; for "-tempo
    // show.lst" the blank is at 6 and the name is "SHOW.LST", upper-cased, with any text after it
    // kept and any text before -TEMPO ignored.
    const size_t blank = upper.find(' ', tempo + 6);
    if (blank == std::string::npos) {
        // The kind is left as a playlist here; the caller ends on missingName before reading it.
        result.missingName = true;
        return result;
    }
    result.kind = kCommandTempo;
    result.playlistName = upper.substr(blank + 1);
    return result;
}

std::string PlaylistPath(std::string_view name, std::string_view dataRoot)
{
    // A drive letter ("C:...") or a leading slash or backslash keeps the name as given; "show.lst"
    // with root "/data" gives "/data/show.lst".
    if ((name.size() > 1 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/')))
        return std::string(name);
    std::string path(dataRoot);
    path += '/';
    path += name;
    return path;
}

CKorvaneApp::CKorvaneApp()
{
    RegisterCommons();
    SetLanguage(kLangueFrancais);
    windowCreated_ = 0;
}

CKorvaneApp::~CKorvaneApp() = default;

int32_t CKorvaneApp::InitInstance(std::string_view commandLine)
{
    // A command that runs out of memory is told and ends; the program goes on.
    plat::SetOutOfMemoryHandler([] { ShowError("Pas assez de m\xE9moire!", "Insufficient memory!"); });
    // The presentation settings that cannot be kept are told as they are written.
    plat::TellUnsavedSettings(GetResourceLanguage);
    // Interactive is the default and holds unless a non-empty command line is parsed below.
    gShell.commandKind = kCommandInteractive;
    std::string playlistName;
    if (!commandLine.empty()) {
        const ViewerCommandLine parsed = ParseViewerCommandLine(commandLine);
        // -TEMPO with no name after it is told once, and returning 0 ends the program without a
        // window or message loop.
        if (parsed.missingName) {
            plat::MessageBox(nullptr, "Il n'y a pas de nom de fichier !", "Viewer TALV",
                             plat::BoxButtons::Ok);
            return 0;
        }
        gShell.commandKind = parsed.kind;
        playlistName = parsed.playlistName;
        // A tempo start takes fixed presentation settings with no dialog; a plain playlist start
        // asks the options dialog and ends unless it returns 1.
        if (parsed.kind == kCommandTempo) {
            gSlideSettings = SlideSettings{1, 0, 0, 0};
        } else if (ShowOptionsDialog() != 1) {
            return 0;
        }
    }
    // windowCreated_ is set only once the window exists, so ExitInstance destroys nothing after a
    // failed or refused start.
    if (CreateViewerWindow(playlistName) == 0) return 0;
    windowCreated_ = 1;
    mainWindow_ = gShell.mainWindow;
    return 1;
}

int32_t CKorvaneApp::ExitInstance()
{
    mainWindow_ = nullptr;
    if (windowCreated_ == 1) DestroyViewerWindow();
    windowCreated_ = 0;
    // Null replaces the callback that InitInstance gave.
    plat::TellUnsavedSettings(nullptr);
    return 0;
}

int CKorvaneApp::Run(std::string_view commandLine)
{
    int code = 0;
    // ExitInstance runs even when InitInstance returned 0, so a partly started program is still
    // taken down; the exit code is then 0.
    if (InitInstance(commandLine) == 1) code = plat::RunMessageLoop();
    ExitInstance();
    return code;
}

int32_t CreateViewerWindow(std::string_view playlistName)
{
    // The globals are cleared first, so a failed creation leaves no earlier window in gShell.
    gShell.mainWindow = nullptr;
    ClearShellWindowState();

    plat::WindowCreate create;
    create.proc = ViewerWndProc;
    create.background = 0xFFFFFF;
    if (UnattendedPresentation()) {
        create.style = plat::kStylePopup | plat::kStyleBorder;
        create.title = "";
        create.x = 0;
        create.y = 0;
    } else {
        create.style = plat::kStyleOverlapped;
        create.title = "Viewer TALV";
    }
    // Both kinds of window are as large as the screen.
    create.width = plat::GetSystemMetric(plat::Metric::ScreenWidth);
    create.height = plat::GetSystemMetric(plat::Metric::ScreenHeight);
    plat::Window* window = plat::CreateWindow(create);
    if (window == nullptr) return 0;
    gShell.mainWindow = window;
    SetMainWindow(window);
    SetViewerIcon(window);

    RegisterCommons();
    // The program mode follows the command: interactive, presentation with operations (operation
    // 1), or plain presentation.
    gModeRecord.programMode = gShell.commandKind == kCommandInteractive ? kModeInteractive
                              : gSlideSettings.operation == 1           ? kModePresentationOperations
                                                                        : kModePresentation;
    // SetupFolders runs before and after program initialisation and the plan reset; between the
    // two calls the study folder is set to the data root.
    SetupFolders(0);
    EnableMetafileCapture();
    InitProgram();
    ResetPlan();
    gFolderRecord.studyFolder = gFolderRecord.dataRoot;
    SetupFolders(1);
    // The drawing layer is attached to the window and initialised before the zoom step count sizes
    // the cursor and before InitGraphics.
    plat::GdiAttachWindow(window);
    plat::GdiInit();
    int16_t zoomSteps = 0;
    GetZoomPas(zoomSteps);
    SetCursorSizeWord(zoomSteps);

    plat::ShowWindow(window, false);
    InitGraphics();
    plat::ShowWindow(window, true);

    // An interactive start ends here with toolbar 0; a playlist start appends /TALV to the study
    // folder, gets toolbar 1 only with operations, and starts the playlist timer on the resolved
    // path.
    if (gShell.commandKind == kCommandInteractive) {
        CreateToolbar(0);
        return 1;
    }
    gFolderRecord.studyFolder += "/TALV";
    if (gSlideSettings.operation == 1) CreateToolbar(1);
    gShell.playlistPath = PlaylistPath(playlistName, gFolderRecord.dataRoot);
    plat::SetTimer(window, kPlaylistTimer, kPlaylistTimerMs);
    return 1;
}

void DestroyViewerWindow()
{
    ClosePlanList();
    DestroyToolbar();
    ClearPlaylist();
    FreeBitmapRes();
    FreeImage();
    ClearImages();
    if (gShell.mainWindow != nullptr) plat::DestroyWindow(gShell.mainWindow);
    gShell.mainWindow = nullptr;
    SetMainWindow(nullptr);
}

void DrawPauseMark()
{
    // Drawn only while paused and while the main window still exists; the text goes onto the
    // window's back buffer, which is marked dirty after cairo has drawn on it and is then
    // presented.
    if (gShell.paused != 1 || gShell.mainWindow == nullptr || !plat::IsWindow(gShell.mainWindow)) return;
    cairo_surface_t* surface = plat::WindowBackBuffer(gShell.mainWindow);
    if (surface == nullptr) return;
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // A font height of 60 pixels is the character cell; the em is about 0.89 of it.
    cairo_set_font_size(cr, 60.0 * 0.885);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    // Green text with its baseline one ascent down, so the tops of the letters meet the window's
    // top edge.
    cairo_set_source_rgb(cr, 0.0, 1.0, 0.0);
    cairo_move_to(cr, 0.0, extents.ascent);
    cairo_show_text(cr, "PAUSE");
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
    plat::PresentBackBuffer(gShell.mainWindow);
}

int RunKorvane(CKorvaneApp& app, int argc, char** argv)
{
    // The fonts are set up while GTK starts.
    plat::StartFontSetUp(kFixedFontFace);
    gtk_init(&argc, &argv);
    plat::FinishFontSetUp();
    std::string commandLine;
    // The arguments after the program name are joined by single blanks, so ParseViewerCommandLine
    // sees one string.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // Asked to end by the session or a terminal, the program closes its window
    // as the close box does, whatever dialog is up, and ends in order.
    plat::CloseOnEndSignals([] { return gShell.mainWindow; });
    const int code = app.Run(commandLine);
    // The end-signal handler is cleared with an empty function once Run has returned.
    plat::CloseOnEndSignals({});
    return code;
}

}  // namespace korvane
