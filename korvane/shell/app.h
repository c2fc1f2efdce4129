// Korvane's application object: the command line, the one full-screen main
// window and the order in which every part of the program starts and stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {
struct Window;
}

namespace korvane {

// What the command line asks for.
enum CommandLineKind : int32_t {
    kCommandInteractive = 0,  // empty command line
    kCommandPlaylist = 1,     // a bare playlist name: the presentation options come first
    kCommandTempo = 2,        // "-TEMPO <playlist>": presentation on the built-in settings
};

struct ViewerCommandLine {
    CommandLineKind kind = kCommandInteractive;
    std::string playlistName;
    bool missingName = false;  // "-TEMPO" without a blank and a name after it
};

// Reads the command line (the program's arguments joined by blanks).
ViewerCommandLine ParseViewerCommandLine(std::string_view commandLine);

// The playlist path: the name unchanged when its second character is ':' or it
// starts with '\' or '/', else the data root, a separator and the name.
std::string PlaylistPath(std::string_view name, std::string_view dataRoot);

// The shell's start-up state.
struct ShellState {
    CommandLineKind commandKind = kCommandInteractive;
    plat::Window* mainWindow = nullptr;
    std::string playlistPath;  // the playlist the presentation timer loads
    int32_t paused = 0;        // 1 while the presentation is paused
};
extern ShellState gShell;

class CKorvaneApp {
   public:
    CKorvaneApp();
    ~CKorvaneApp();
    CKorvaneApp(const CKorvaneApp&) = delete;
    CKorvaneApp& operator=(const CKorvaneApp&) = delete;

    // 1 to run the message loop, 0 to end the program.
    int32_t InitInstance(std::string_view commandLine);
    int32_t ExitInstance();

    // Runs InitInstance, the message loop and ExitInstance; the exit code.
    int Run(std::string_view commandLine);

   private:
    int32_t windowCreated_ = 0;
    plat::Window* mainWindow_ = nullptr;
};

// Creates, sizes and shows the main window and starts every subsystem; 1 on success.
int32_t CreateViewerWindow(std::string_view playlistName);
void DestroyViewerWindow();

// Draws "PAUSE" at the top-left corner of the main window while paused.
void DrawPauseMark();

// The program's entry: starts GTK, joins the arguments into the command line
// and runs the application object.
int RunKorvane(CKorvaneApp& app, int argc, char** argv);

}  // namespace korvane
