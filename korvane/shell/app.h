// Korvane's application object: command line, main window, start-up and shutdown.
#pragma once

namespace korvane {

// Runs the program: returns the process exit code.
int RunKorvane(int argc, char** argv);

}  // namespace korvane
