// `CTessaroApp`, Tessaro's application object, and the program-wide flags of the
// slide show. It finds the program folder, reads the viewer settings and the
// recently-used files, reads the command line, creates the frame with its view,
// builds the OpenGL font lists once the view's context exists, and at exit
// saves the settings, frees the OpenGL resources and leaves the end signal in
// the hand-over file.
//
// The program folder is the running executable's folder; the environment
// variable TESSARO_PROGRAM_FOLDER replaces it (for tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/resources.h"
#include "platform/files/recent_files.h"
#include "platform/gl/gl_api.h"
#include "tessaro/app/command_line.h"
#include "tessaro/app/diaporama.h"
#include "tessaro/app/main_window.h"
#include "tessaro/app/viewer_settings.h"

namespace tessaro {

class CViewerDoc;

extern int32_t DiaporamaMode;
extern int32_t CloseAfterLastSlide;
extern int32_t DiaporamaStarting;

class CTessaroApp {
   public:
    // makeMainWindow makes the frame at start-up (none: the start fails).
    explicit CTessaroApp(MainWindowMaker makeMainWindow = {});
    ~CTessaroApp();

    // Start-up up to the shown window; false ends the program.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The message loop until the frame is closed.
    int Run();
    int ExitInstance();

    // The document commands. Opening shows the document's message in a stop
    // box (the path as caption) when the file is refused; a slide-show file
    // starts its show.
    bool OpenDocumentFile(const std::string& path);
    void OnFileNew();
    // File Open: the open dialog, then the file as the document.
    void OnFileOpen();
    void AddToRecentFileList(const std::string& path);

    // Reads a slide-show file into the slide table: true when it holds a slide.
    bool LoadDiaporama(const std::string& path);
    // Empties the document and opens the current slide's model.
    bool ShowDiaporamaSlide();
    // The slide on show, or null when there is none.
    const DiapositiveRecord* CurrentSlide() const;

    void InitGLResources();
    void FreeGLResources();
    void CreateFontLists();
    void LoadSkyAndTextures();

    // The main window while it exists.
    MainWindow* Frame() const { return frame_.get(); }

    std::string DiaporamaFolder;
    int32_t slideCount = 0;
    int32_t SlideShowGround = 0;
    int32_t currentSlide = 0;
    int32_t DiaporamaVersion = 0;
    std::string modulePath;
    std::string ProgramFolder;
    std::string SnapshotExtension;
    // The language of the menus and dialogs: the desktop's, read at start-up.
    uint16_t language = plat::kLanguageFrench;
    CPreferencesDlg preferences;
    GLuint smallFontLists = 0;
    GLuint largeFontLists = 0;

    std::unique_ptr<DiapositiveTable> slides;
    std::unique_ptr<CViewerDoc> document;
    plat::RecentFileList recentFiles;
    CommandLineInfo commandLine;

   private:
    MainWindowMaker makeMainWindow_;
    std::unique_ptr<MainWindow> frame_;
};

// The program's application object (made with the main frame as its main
// window by the frame's layer, tessaro/frame/the_app.cpp).
extern CTessaroApp theApp;

// The program folder: TESSARO_PROGRAM_FOLDER when set, else the folder of the
// running executable.
std::string FindProgramFolder(std::string& modulePath);

// The path the start-up gives texture slot index (0 to 999) from the texture
// folder ("<program folder>/data/texture/"): slot 0 the floor texture, slots 1
// to 299 but 6 the numbered pictures "1001.tga" to "1299.tga"; none for slot 6
// and slots 300 to 999, whose paths come from the models.
std::optional<std::string> ComposedTexturePath(std::string_view textureFolder, std::string_view floorName,
                                               int32_t index);

// Tessaro's main: GTK with legacy OpenGL contexts, the application's start,
// loop and exit; the process's exit status.
int RunApplication(CTessaroApp& app, int argc, char** argv);

}  // namespace tessaro
