// Settings files that cannot be written, told to the user: once for each file
// in a run, with the file and the cause the system gave, in the interface's
// language, in a warning box. Once the display is gone, or once an end signal
// has come (platform/app/end_signals.h), no box is shown: the same text goes to
// the standard error.
#pragma once

#include <cstdint>

namespace plat {

// From now on each settings file that cannot be written (WriteSettingsFile,
// platform/files/ini.h) is told, in the language language() gives when it is
// told. Starts a run: a file told before is told again. nullptr stops the
// telling (the failures are then only answered to their callers).
void TellUnsavedSettings(uint16_t (*language)());

// While an object of this class lives, the files that cannot be written are
// told only when it ends: writes made together (a program's files at exit) are
// all made before a box waits for the user. Objects nest; the outermost tells.
class UnsavedSettingsHeld {
   public:
    UnsavedSettingsHeld();
    ~UnsavedSettingsHeld();
    UnsavedSettingsHeld(const UnsavedSettingsHeld&) = delete;
    UnsavedSettingsHeld& operator=(const UnsavedSettingsHeld&) = delete;
};

}  // namespace plat
