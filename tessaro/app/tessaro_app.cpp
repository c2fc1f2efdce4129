#include "tessaro/app/tessaro_app.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>

#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/gl/bitmap_font.h"
#include "platform/gl/gl_view.h"
#include "tessaro/app/handover.h"
#include "tessaro/frame/main_frame.h"

namespace tessaro {

int32_t DiaporamaMode = 0;
int32_t CloseAfterLastSlide = 0;
int32_t DiaporamaStarting = 0;

namespace {

constexpr size_t kRecentFiles = 4;
constexpr const char* kTitle = "viewer";

std::string RecentFilesPath()
{
    return plat::UserConfigFolder() + "/tessaro.ini";
}

void Stop(const std::string& text, const std::string& caption)
{
    plat::MessageBox(nullptr, plat::ToUtf8(text), plat::ToUtf8(caption), plat::BoxButtons::Ok,
                     plat::BoxIcon::Error);
}

}  // namespace

CTessaroApp theApp;

CTessaroApp::CTessaroApp() : recentFiles(std::string(), kRecentFiles) {}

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

bool CTessaroApp::InitInstance(const std::vector<std::string>& arguments)
{
    ProgramFolder = FindProgramFolder(modulePath);
    SnapshotExtension = "bmp";
    recentFiles = plat::RecentFileList(RecentFilesPath(), kRecentFiles);
    recentFiles.Load();
    preferences.LoadSettings(ProgramFolder);

    commandLine = ParseCommandLine(arguments);
    DiaporamaMode = DiaporamaStarting = CloseAfterLastSlide = 0;
    bool slideShowRead = false;
    if (HasSwitch(commandLine, "-d")) {
        DiaporamaMode = CloseAfterLastSlide = DiaporamaStarting = 1;
        const std::string path = ProgramFolder + "/diaporama.vsh";
        slideShowRead = LoadDiaporama(path);
        if (!slideShowRead) {
            Stop("Erreur lors de l'initialisation du diaporama !\nLe fichier " + path + " est introuvable.",
                 "Tessaro TALV");
            DiaporamaMode = DiaporamaStarting = 0;
        }
    }
    if (HasSwitch(commandLine, "-t")) CloseAfterLastSlide = 1;

    // The frame and its view (with the view's OpenGL context) come with the
    // first document.
    frame_ = std::make_unique<CMainFrame>();
    if (!frame_->Create(kTitle)) {
        Stop("Impossible de créer la vue OpenGL : " + frame_->Error(), "Tessaro TALV");
        frame_.reset();
        return false;
    }
    if (commandLine.fileName.empty()) {
        OnFileNew();
    } else if (!OpenDocumentFile(commandLine.fileName)) {
        return false;
    }
    InitGLResources();
    if (slideShowRead) ShowDiaporamaSlide();
    frame_->ActivateFrame();
    DeleteHandOverFiles(ProgramFolder);
    return true;
}

int CTessaroApp::Run()
{
    if (!frame_) return 1;
    return plat::RunMessageLoop();
}

int CTessaroApp::ExitInstance()
{
    DiaporamaMode = 0;
    preferences.SaveSettings(ProgramFolder);
    FreeGLResources();
    slideCount = 0;
    LeaveEndSignal(ProgramFolder);
    recentFiles.Save();
    frame_.reset();
    return 0;
}

bool CTessaroApp::OpenDocumentFile(const std::string& path)
{
    // Until the document can read models, nothing is opened and the view shows
    // the empty document.
    if (!document.open) return true;
    if (!document.open(path)) return false;
    AddToRecentFileList(path);
    return true;
}

void CTessaroApp::OnFileNew()
{
    if (document.clear) document.clear();
}

void CTessaroApp::AddToRecentFileList(const std::string& path)
{
    recentFiles.Add(path);
}

bool CTessaroApp::LoadDiaporama(const std::string& path)
{
    return slideShow.load && slideShow.load(path);
}

bool CTessaroApp::ShowDiaporamaSlide()
{
    return slideShow.showSlide && slideShow.showSlide();
}

void CTessaroApp::InitGLResources()
{
    CreateFontLists();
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
    if (frame_ && frame_->View().MakeCurrent()) {
        if (smallFontLists) glDeleteLists(smallFontLists, 256);
        if (largeFontLists) glDeleteLists(largeFontLists, 256);
    }
    smallFontLists = largeFontLists = 0;
}

std::optional<std::string> ComposedTexturePath(std::string_view textureFolder, std::string_view floorName,
                                               int32_t index)
{
    if (index == 0) return std::string(textureFolder) + std::string(floorName);
    if (index < 1 || index > 299 || index == 6) return std::nullopt;
    return std::string(textureFolder) + std::to_string(1000 + index) + ".tga";
}

int RunTessaro(int argc, char** argv)
{
    plat::RequestLegacyGLContexts();
    gtk_init(&argc, &argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    if (!theApp.InitInstance(arguments)) {
        // A start that fails still ends as every run does (settings, end signal).
        theApp.ExitInstance();
        return 1;
    }
    // Asked to end by the session (SIGTERM) or a terminal (SIGINT): close the
    // frame as its close box does, so that the settings and the end signal are
    // still written.
    for (int signal : {SIGTERM, SIGINT}) {
        g_unix_signal_add(
            signal,
            [](gpointer) -> gboolean {
                if (CMainFrame* frame = theApp.MainFrame())
                    plat::PostMessage(frame->Window(), plat::kMsgClose);
                return G_SOURCE_CONTINUE;
            },
            nullptr);
    }
    theApp.Run();
    return theApp.ExitInstance();
}

}  // namespace tessaro
