// CStartApp: the launcher program. It looks for Tessaro beside itself and runs
// the launcher's window until it closes.
#pragma once

#include <string>

namespace start {

// Whether Tessaro is missing from the folder (an empty folder: not missing).
bool TessaroMissing(const std::string& folder);

class CStartApp {
   public:
    // Runs the launcher; the program's exit code.
    int InitInstance();
};

}  // namespace start
