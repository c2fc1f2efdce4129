// The hand-over folder shared by several Tessaros. The planning package reads
// "vue3d.temp": an exported picture's path, or "FIN" once no Tessaro runs. Each
// Tessaro joins the lock file "vue3d.lock" (plat::InstanceLock) as the first
// thing it does, before its window, its model and its textures, and holds it
// until its end; joins, the start's clearing and leaves pass one at a time
// through the lock's gate. So:
// - A start decides at its join whether it is the first: no other Tessaro is
//   running, from its own first step on; the first notes the hand-over files
//   it finds there, which earlier runs left. A "FIN" among them goes at once
//   (a Tessaro runs again); the others only at the end of its start-up, as a
//   lone Tessaro always deleted them. Only a first one deletes, and only those it
//   found: a file made since (a picture handed over by a Tessaro started
//   meanwhile, even one that has ended since) is another file and stays.
//   (Each file is compared, then deleted: an export renamed into place in
//   the instant between the two would go. Exports do not take the gate; they
//   come from a user's command on a window that is up.)
// - The end writes "FIN" only when no other Tessaro runs (one still starting
//   counts), and keeps the gate until "FIN" is written: a start that comes
//   meanwhile waits for it (however long the disk takes, up to the lock's
//   bound), then joins as the first and deletes that "FIN" at once. A "FIN"
//   is never written while another Tessaro runs, and an
//   export handed over by a Tessaro that ran beside is never deleted: an end
//   that is not the last leaves the files as they are.
// - A start that races an end: whichever passes the gate first decides. The
//   start first: the end sees it and writes nothing. The end first: "FIN" is
//   written before the start joins, and the start (the first) clears it. A
//   start counts from its join, the first thing the program does, before the
//   toolkit starts: an end in the instant between a launch and its join is
//   the end of the last Tessaro running, and its "FIN" goes at the join.
// - Every end but SIGKILL leaves the folder as an end does. The end signals
//   (TERM, INT, HUP) are caught before the join and close the program in
//   order whenever they come (during the start-up, once it has come so far);
//   a display that cannot be opened ends the start in order; a signal that
//   ends the program at once (a crash) leaves the folder in its handler,
//   writing "FIN" without memory when it is the last, and the crash then takes
//   its course (threads crashing together, as renderer threads may, wait for
//   the first one's leave). So a first Tessaro whose start never comes up
//   writes anew the "FIN" it took away at its join, and a picture it found
//   stays (those go only at the end of the start-up). A signal in the few steps before the
//   handlers are set ends a Tessaro that has not joined and has touched
//   nothing.
// - A Tessaro killed (SIGKILL) loses its locks with its process: it counts
//   no longer, it writes nothing, and a gate it held is free at once. A
//   picture it handed over stays until the next first start clears it, as the
//   end of a lone Tessaro would have left it.
// - Where the system refuses the locks for any other reason than another
//   holder (no lock service, no locks on the file system), or the lock file
//   cannot be opened, each Tessaro is alone, as the single Tessaro of the
//   hand-over protocol: it waits for nothing, clears at its start and writes
//   "FIN" at its end.
// - A gate held past the lock's bound (another stuck in its step) is not
//   taken: the start then counts as not the first and deletes nothing, and an
//   end writes no "FIN": nothing another may still need is lost.
// The end (WriteExitFiles) lets no exception out: each of its files is
// written or its failure told, and "FIN" is written from paths made at the
// start, without memory.
#include "tessaro/app/tessaro_app.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/app/display_loss.h"
#include "platform/app/end_signals.h"
#include "platform/app/fatal_signals.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/unsaved_settings.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/gl/bitmap_font.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_view.h"
#include "platform/memory/heap_policy.h"
#include "platform/print/printer.h"
#include "platform/ui/file_chooser.h"
#include "tessaro/app/diaporama.h"
#include "tessaro/app/file_open.h"
#include "tessaro/app/handover.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

constexpr size_t kRecentFiles = 4;
constexpr const char* kTitle = "viewer";

std::string RecentFilesPath()
{
    return plat::UserConfigFolder() + "/tessaro.ini";
}

// The texts and the paths of the boxes are UTF-8.
void Stop(const std::string& text, const std::string& caption)
{
    plat::MessageBox(nullptr, text, caption, plat::BoxButtons::Ok, plat::BoxIcon::Error);
}

constexpr InterfaceText kDiaporamaFailed{"Erreur lors de l'initialisation du diaporama !",
                                         "Error while initialising the slide show!"};
constexpr InterfaceText kTheFile{"\nLe fichier ", "\nThe file "};
constexpr InterfaceText kIsMissing{" est introuvable.", " cannot be found."};
constexpr InterfaceText kNoView{"Impossible de créer la vue OpenGL : ", "Unable to create the OpenGL view: "};
constexpr InterfaceText kNoWindow{"aucune fenêtre", "no window"};
constexpr InterfaceText kUntitled{"sans titre", "untitled"};
constexpr InterfaceText kOutOfMemory{"Tessaro TALV : mémoire insuffisante, fichier non enregistré : ",
                                     "Tessaro TALV: out of memory, file not saved: "};

const char* const kSkyNames[6] = {"skyLeft.jpg", "skyFront.jpg", "skyRight.jpg",
                                  "skyBack.jpg", "skyUp.jpg",    "skyDown.jpg"};

// Runs a step of the end; one that fails to allocate (or fails in any other
// way) is told on the error stream, naming its file, with no allocation and no
// box: there is no memory for one.
template <class Step>
void EndStep(const std::string& nativePath, uint16_t language, Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
        const char* headline = kOutOfMemory.In(language);
        (void)!::write(STDERR_FILENO, headline, std::strlen(headline));
        (void)!::write(STDERR_FILENO, nativePath.data(), nativePath.size());
        (void)!::write(STDERR_FILENO, "\n", 1);
    }
}

// Set while a slide's model is being opened: a slide that names a slide-show
// file is refused rather than starting a show inside the show.
bool gOpeningSlide = false;

}  // namespace

CTessaroApp::CTessaroApp(MainWindowMaker makeMainWindow)
    : recentFiles(std::string(), kRecentFiles), makeMainWindow_(std::move(makeMainWindow))
{
}

CTessaroApp::~CTessaroApp() = default;

std::string FindProgramFolder(std::string& modulePath)
{
    if (const char* folder = std::getenv("TESSARO_PROGRAM_FOLDER"); folder && *folder) {
        std::string path(folder);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        modulePath = path + "/tessaro";
        return path;
    }
    modulePath = plat::ProgramPath();
    const size_t slash = modulePath.rfind('/');
    return slash == std::string::npos ? std::string(".") : modulePath.substr(0, slash);
}

void CTessaroApp::JoinHandOverFolder()
{
    if (joined_) return;
    joined_ = true;
    ProgramFolder = FindProgramFolder(modulePath);
    WritableFolder = WritableFolderOf(ProgramFolder, folderCanBeWritten(ProgramFolder));
    // The hand-over folder is there from the start, wherever this Tessaro hands
    // over (the program folder, or the user's folder standing for it), so that
    // the end is told whether or not a picture was exported.
    plat::MakeDirectories(HandOverFolder(WritableFolder));
    endFiles_ = NativeHandOverFilesOf(WritableFolder);
    handOverLockPath_ = HandOverLockPath(WritableFolder);
    settingsPath_ = plat::NativePath(ViewerIniPath(WritableFolder));
    recentFilesPath_ = plat::NativePath(RecentFilesPath());
    // This Tessaro counts from now on (the protocol is told above), and its
    // end, however it comes, leaves the folder. What a first one finds is what
    // earlier runs left; their "FIN" is no longer true and goes at once.
    const bool first = handOverLock_.Join(handOverLockPath_);
    counted_.store(true);
    if (first) {
        leftBefore_ = FindHandOverFiles(WritableFolder);
        if (ClearEndSignal(WritableFolder, leftBefore_)) leftBefore_.target = {};
    }
}

bool CTessaroApp::InitInstance(const std::vector<std::string>& arguments)
{
    JoinHandOverFolder();
    language = DesktopInterfaceLanguage();
    // The settings and the recent files are kept at exit: a file that cannot be
    // written is told then.
    plat::TellUnsavedSettings(DesktopInterfaceLanguage);
    gSceneEnv.programFolder = ProgramFolder;
    if (!document) document = std::make_unique<CViewerDoc>();
    SnapshotExtension = "bmp";
    recentFiles = plat::RecentFileList(RecentFilesPath(), kRecentFiles);
    recentFiles.Load();
    preferences.LoadSettings(ProgramFolder, WritableFolder, language);
    settingsRead_ = true;

    commandLine = ParseCommandLine(arguments);
    DiaporamaMode = DiaporamaStarting = CloseAfterLastSlide = 0;
    bool slideShowRead = false;
    if (HasSwitch(commandLine, "-d")) {
        DiaporamaMode = CloseAfterLastSlide = DiaporamaStarting = 1;
        const std::string path = ProgramFolder + "/diaporama.vsh";
        slideShowRead = LoadDiaporama(path);
        if (!slideShowRead) {
            Stop(std::string(kDiaporamaFailed.In(language)) + kTheFile.In(language) +
                     plat::DisplayFileName(path) + kIsMissing.In(language),
                 "Tessaro TALV");
            DiaporamaMode = DiaporamaStarting = 0;
        }
    }
    if (HasSwitch(commandLine, "-t")) CloseAfterLastSlide = 1;

    // The frame and its view (with the view's OpenGL context) come with the
    // first document.
    std::string error = kNoWindow.In(language);
    if (makeMainWindow_) frame_ = makeMainWindow_(*this, *document, kTitle, language, error);
    if (!frame_) {
        Stop(kNoView.In(language) + error, "Tessaro TALV");
        return false;
    }
    plat::StartDefaultPrinterSearch();
    if (commandLine.fileName.empty()) {
        OnFileNew();
    } else if (!OpenDocumentFile(commandLine.fileName)) {
        // A model the memory cannot hold has said so: the view stays, empty.
        if (!openRanOutOfMemory_) return false;
        OnFileNew();
    }
    InitGLResources();
    if (slideShowRead && ShowDiaporamaSlide()) DiaporamaStarting = 0;
    frame_->ActivateFrame();
    // What earlier runs left; not what a Tessaro started since has handed over.
    if (handOverLock_.HoldIfFirst()) {
        DeleteHandOverFiles(WritableFolder, leftBefore_);
        handOverLock_.LetGateGo();
    }
    return true;
}

int CTessaroApp::Run()
{
    if (!frame_) return 1;
    return plat::RunMessageLoop();
}

void CTessaroApp::WriteExitFiles() noexcept
{
    if (exitFilesWritten_) return;
    exitFilesWritten_ = true;
    // Every file is written before a box tells of one that could not be.
    // A start that ended before it read the settings and the recent files
    // (no display) has nothing of its own to write over them.
    std::optional<plat::UnsavedSettingsHeld> held;
    if (settingsRead_)
        EndStep(settingsPath_, language, [&] {
            held.emplace();
            preferences.SaveSettings(WritableFolder);
        });
    LeaveHandOverFolder();
    handOverLock_.Release();
    if (settingsRead_) EndStep(recentFilesPath_, language, [&] { recentFiles.Save(); });
    // The files that could not be written are told now.
    EndStep(settingsPath_, language, [&] { held.reset(); });
}

void CTessaroApp::LeaveHandOverFolder() noexcept
{
    if (!counted_.load() || left_.exchange(true)) return;
    // Only the last Tessaro of the hand-over folder tells the end.
    bool last = true;
    try {
        last = handOverLock_.Leave(handOverLockPath_);
    } catch (...) {
        // The lock file could not even be named: alone, as when it cannot be opened.
    }
    if (last) LeaveEndSignal(endFiles_);
}

int CTessaroApp::ExitInstance()
{
    if (exited_) return 0;
    exited_ = true;
    DiaporamaMode = 0;
    // What outlives the run first.
    WriteExitFiles();
    FreeGLResources();
    slides.reset();
    slideCount = 0;
    frame_.reset();
    plat::TellUnsavedSettings(nullptr);
    return 0;
}

bool CTessaroApp::OpenDocumentFile(const std::string& path)
{
    if (!document) return false;
    DocOutcome outcome = document->OnOpenDocument(path);
    openRanOutOfMemory_ = outcome.kind == DocOutcome::Refused && outcome.outOfMemory;
    if (outcome.kind == DocOutcome::SlideShow && gOpeningSlide) outcome = RefuseLoading(path);
    switch (outcome.kind) {
        case DocOutcome::Refused:
            if (!outcome.message.empty()) Stop(outcome.MessageIn(language), plat::DisplayFileName(path));
            return false;
        case DocOutcome::SlideShow:
            if (!LoadDiaporama(path)) {
                Stop(kDiaporamaFailed.In(language), "Tessaro TALV");
                DiaporamaMode = 0;
            } else {
                DiaporamaMode = 1;
                DiaporamaStarting = 1;
                if (ShowDiaporamaSlide()) DiaporamaStarting = 0;
            }
            AddToRecentFileList(path);
            return true;
        case DocOutcome::Loaded:
            break;
    }
    AddToRecentFileList(path);
    if (frame_) {
        const size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        frame_->ShowModel(document->Scene(), plat::DisplayFileName(name) + " - " + kTitle);
    }
    return true;
}

void CTessaroApp::OnFileNew()
{
    if (document) document->DeleteContents();
    if (frame_)
        frame_->ShowEmpty(std::string(kUntitled.In(language)) + " - " + kTitle,
                          !(DiaporamaMode && DiaporamaStarting != 1));
}

void CTessaroApp::OnFileOpen()
{
    const std::string model = document && document->IsLoaded() ? document->ModelPath() : std::string();
    const plat::FileChooserRequest request =
        FileOpenRequest(language, FileOpenFolder(model, ProgramFolder), model);
    std::optional<std::vector<std::string>> chosen =
        plat::ChooseFilesToOpen(frame_ ? frame_->Window() : nullptr, request);
    if (!chosen || chosen->empty()) return;
    OpenNamedFile(chosen->front());
}

void CTessaroApp::AddToRecentFileList(const std::string& path)
{
    recentFiles.Add(path);
}

bool CTessaroApp::LoadDiaporama(const std::string& path)
{
    // Its slides are found from its folder whatever the working folder is later.
    DiaporamaFolder = DiaporamaFolderOf(plat::FullPath(path));
    DiaporamaContents contents = ReadDiaporamaFile(path);
    DiaporamaVersion = contents.version;
    if (contents.count == -1) return false;
    SlideShowGround = contents.ground ? 1 : 0;
    slideCount = static_cast<int32_t>(contents.slides.size());
    if (slideCount == 0) {
        slides.reset();
        return false;
    }
    slides = std::make_unique<DiapositiveTable>(std::move(contents.slides));
    currentSlide = 0;
    return true;
}

bool CTessaroApp::ShowDiaporamaSlide()
{
    const DiapositiveRecord* slide = CurrentSlide();
    if (!slide) return false;
    const std::string path = ResolveSlidePath(DiaporamaFolder, DiaporamaVersion, slide->modelPath);
    OnFileNew();
    gOpeningSlide = true;
    const bool opened = OpenDocumentFile(path);
    gOpeningSlide = false;
    return opened;
}

void CTessaroApp::InitGLResources()
{
    CreateFontLists();
    LoadSkyAndTextures();
}

void CTessaroApp::LoadSkyAndTextures()
{
    static OpenGlTextures textures;
    SetTextureGl(&textures);
    const std::string base = ProgramFolder + "/data/texture/";
    const std::string& floorName = preferences.settings.floorTextureName;
    for (int32_t i = 0; i < kTextureSlots; ++i) {
        std::string path = gTextureTable.paths[i];
        if (std::optional<std::string> composed = ComposedTexturePath(base, floorName, i)) {
            path = *composed;
            gTextureTable.paths[i] = path;
        }
        if (path.empty()) {
            gTextureTable.names[i] = 0;
            continue;
        }
        LoadTexture(gTextureTable.names[i], path);
    }
    for (int32_t k = 0; k < 6; ++k) LoadTexture(gTextureTable.sky[k], base + kSkyNames[k]);
}

void CTessaroApp::CreateFontLists()
{
    if (smallFontLists == 0) smallFontLists = glGenLists(256);
    plat::BuildBitmapFontLists(smallFontLists, 0, 255, {"Arial", true, 20, plat::CodePage::Cp1252});
    if (largeFontLists == 0) largeFontLists = glGenLists(256);
    plat::BuildBitmapFontLists(largeFontLists, 0, 255, {"Arial", true, 40, plat::CodePage::Cp1252});
}

void CTessaroApp::FreeGLResources()
{
    // The lists belong to the view's context: when it is gone, so are they.
    if (frame_ && frame_->MakeCurrent()) {
        if (smallFontLists) glDeleteLists(smallFontLists, 256);
        if (largeFontLists) glDeleteLists(largeFontLists, 256);
        DeleteAllTextures();
    }
    smallFontLists = largeFontLists = 0;
}

std::optional<std::string> ComposedTexturePath(std::string_view textureFolder, std::string_view floorName,
                                               int32_t index)
{
    if (index == 0) return FloorTexturePath(textureFolder, floorName);
    if (index < 1 || index > 299 || index == 6) return std::nullopt;
    return std::string(textureFolder) + std::to_string(1000 + index) + ".tga";
}

void KeepRendererMemory()
{
    plat::KeepFreedHeapTop(size_t{128} << 20);
    // The window's thread allocates nearly all; the renderer's threads share one heap.
    plat::LimitThreadHeaps(2);
}

namespace {

// The application that a signal ending the program at once leaves behind.
std::atomic<CTessaroApp*> gRunningApp{nullptr};

// How long the leave of a crash may take: the gate waited for, then "FIN"
// written on a disk that may be slow. Threads crashing beside it wait that long.
constexpr int kLeaveAtOnceMs = plat::InstanceLock::kGateWaitMs + 5000;

void LeaveAtOnce() noexcept
{
    if (CTessaroApp* app = gRunningApp.load()) app->LeaveHandOverFolder();
}

}  // namespace

int RunApplication(CTessaroApp& app, int argc, char** argv)
{
    KeepRendererMemory();
    // Asked to end by the session, or a terminal, from the first step on:
    // close the frame as its close box does, whatever dialog is up, or end the
    // start-up once it has come so far, so that the settings, the recent
    // files and the end signal are still written.
    plat::CloseOnEndSignals([&app]() -> plat::Window* {
        MainWindow* frame = app.Frame();
        return frame ? frame->Window() : nullptr;
    });
    // Ended at once (a crash, on one renderer thread or several): the end
    // signal is still left, then the crash takes its course.
    gRunningApp.store(&app);
    plat::RunOnFatalSignals(LeaveAtOnce, kLeaveAtOnceMs);
    // Counted among the Tessaros of its folder before anything else is done.
    app.JoinHandOverFolder();
    if (!gtk_init_check(&argc, &argv)) {
        // No display: the toolkit's words and status, and the start ends in
        // order (the end signal left, the settings not yet read left alone).
        const char* display = gdk_get_display_arg_name();
        if (!display) display = std::getenv("DISPLAY");
        g_warning("cannot open display: %s", display ? display : "");
        app.ExitInstance();
        plat::CloseOnEndSignals({});
        gRunningApp.store(nullptr);
        return 1;
    }
    // Ended by the toolkit when the display goes away, the program still
    // leaves its settings and the end signal.
    plat::SetDisplayLostHandler([&app] { app.WriteExitFiles(); });
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    int code = 1;
    if (app.InitInstance(arguments)) {
        app.Run();
        code = 0;
    }
    // A start that fails still ends as every run does (settings, end signal).
    app.ExitInstance();
    plat::CloseOnEndSignals({});
    plat::SetDisplayLostHandler({});
    gRunningApp.store(nullptr);
    return code;
}

}  // namespace tessaro
