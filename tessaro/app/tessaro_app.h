// `CTessaroApp`, Tessaro's application object. It finds the program folder,
// reads the viewer settings and the recently-used files, reads the command
// line, creates the frame with its view, builds the OpenGL font lists once the
// view's context exists, and at exit saves the settings, frees the OpenGL
// resources and leaves the end signal in the hand-over file. It is the frame's
// context (frame_context.h). The program's main owns the one application
// object and makes it with the maker of the main frame.
//
// The program folder is the running executable's folder; the environment
// variable TESSARO_PROGRAM_FOLDER replaces it (for tests). What Tessaro writes
// goes to the program folder when it can be written, else to the user's own
// folder (writable_folder.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/resources.h"
#include "platform/files/instance_lock.h"
#include "platform/files/recent_files.h"
#include "tessaro/app/command_line.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/handover.h"
#include "tessaro/app/main_window.h"
#include "tessaro/app/writable_folder.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

class CTessaroApp : public FrameContext {
   public:
    // makeMainWindow makes the frame at start-up (none: the start fails).
    explicit CTessaroApp(MainWindowMaker makeMainWindow = {});
    ~CTessaroApp() override;

    // Finds the program folder and the folder Tessaro writes in, and counts
    // this Tessaro among those of its hand-over folder (tessaro_app.cpp): the
    // first thing the program does. Once; InitInstance starts with it.
    void JoinHandOverFolder();
    // Start-up up to the shown window; false ends the program. The model the
    // command line names is read once the window, its OpenGL context and the
    // toolkit's threads exist, so that a model too large for the memory left
    // is refused with its message and leaves the view empty, and cannot starve
    // the program's own start.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The message loop until the frame is closed.
    int Run();
    // The end of the run: what outlives it is written (WriteExitFiles), then
    // the OpenGL resources, the slide table and the window are freed. Once.
    int ExitInstance();
    // Writes what outlives the run, once: the settings ("viewer.ini"), the end
    // signal for the planning package and the recent files (the settings and
    // the recent files only once the start has read them). Also for ends that
    // reach no ExitInstance (the display went away). Nothing it meets, memory
    // running out included, stops it: a file that is not written is told.
    void WriteExitFiles() noexcept;
    // Leaves the Tessaros of the hand-over folder, once, with the end signal
    // for the planning package when this one is the last (nothing before the
    // join). The end (WriteExitFiles) comes here, and so does a signal that
    // ends the program at once (a crash): it allocates nothing and takes no
    // lock of the C library, so that a signal handler may run it.
    void LeaveHandOverFolder() noexcept;

    // The document commands. Opening shows the document's message in a stop
    // box (the path as caption) when the file is refused; a slide-show file
    // starts its show.
    bool OpenDocumentFile(const std::string& path) override;
    void OnFileNew() override;
    // File Open: the open dialog, then the file as the document.
    void OnFileOpen() override;
    void AddToRecentFileList(const std::string& path);
    const std::vector<std::string>& RecentFiles() const override { return recentFiles.Entries(); }

    // Reads a slide-show file into the slide table: true when it holds a slide.
    bool LoadDiaporama(const std::string& path);
    bool ShowDiaporamaSlide() override;

    void InitGLResources() override;
    void FreeGLResources();
    void CreateFontLists() override;
    void LoadSkyAndTextures();

    // The main window while it exists.
    MainWindow* Frame() const { return frame_.get(); }

    std::string modulePath;
    // The language of the menus and dialogs: the desktop's, read at start-up.
    uint16_t language = plat::kLanguageFrench;

    std::unique_ptr<CViewerDoc> document;
    plat::RecentFileList recentFiles;
    CommandLineInfo commandLine;
    // Whether the program folder can be written, asked once at start-up (a
    // test answers in place of the system's rights).
    std::function<bool(const std::string& folder)> folderCanBeWritten = FolderCanBeWritten;

   private:
    MainWindowMaker makeMainWindow_;
    std::unique_ptr<MainWindow> frame_;
    // Held while the program runs: the Tessaros sharing the hand-over folder.
    plat::InstanceLock handOverLock_;
    std::string handOverLockPath_;
    // The hand-over files found at the join of a first Tessaro.
    HandOverFilesFound leftBefore_;
    // What the end writes, named at the start (system paths), so that the end
    // can tell of them, and leave "FIN", when the memory has run out.
    HandOverFiles endFiles_;
    std::string settingsPath_;
    std::string recentFilesPath_;
    // The last file opened was refused for want of memory.
    bool openRanOutOfMemory_ = false;
    bool joined_ = false;
    // Counted among the Tessaros of the hand-over folder (the join is over);
    // gone from them (the end has left, or a crash did).
    std::atomic<bool> counted_{false};
    std::atomic<bool> left_{false};
    // The settings and the recent files have been read: an end before that
    // has nothing of its own to write over them.
    bool settingsRead_ = false;
    // ExitInstance has run; WriteExitFiles has.
    bool exited_ = false;
    bool exitFilesWritten_ = false;
};

// The program folder: TESSARO_PROGRAM_FOLDER when set, else the folder of the
// running executable.
std::string FindProgramFolder(std::string& modulePath);

// The path the start-up gives texture slot index (0 to 999) from the texture
// folder ("<program folder>/data/texture/"): slot 0 the floor texture
// (FloorTexturePath: a whole path is taken as it is), slots 1
// to 299 but 6 the numbered pictures "1001.tga" to "1299.tga"; none for slot 6
// and slots 300 to 999, whose paths come from the models.
std::optional<std::string> ComposedTexturePath(std::string_view textureFolder, std::string_view floorName,
                                               int32_t index);

// The view's frames allocate and free the renderer's working memory (up to
// about a hundred megabytes for the largest models): the heap keeps it for the
// next frame instead of handing it back to the system; and the threads share
// two heaps, so that they do not take the address space a model needs. Called
// at the start, before any thread.
void KeepRendererMemory();

// Tessaro's main: GTK, the application's start, loop and exit; the process's
// exit status. Every end but SIGKILL tells the planning package: SIGTERM,
// SIGINT and SIGHUP close the program in order from its first step on, a
// display that cannot be opened ends the start in order (status 1, as the
// toolkit ends it), and a crash leaves the end signal before it ends the
// process as a crash.
int RunApplication(CTessaroApp& app, int argc, char** argv);

}  // namespace tessaro
