// The hand-over files through which Tessaro tells the planning package about an
// exported picture, or that it has ended: in the folder "vue3d" of the folder
// Tessaro writes in (the program folder or the user's, writable_folder.h), the staging file
// "tampon.temp" is written whole and then renamed to "vue3d.temp", so that the
// reader never sees a half-written file. The rename refuses to replace an
// existing "vue3d.temp": an unread hand-over stays as it is at exit. Nothing
// here reports a failure to the user.
//
// Several Tessaros may share one hand-over folder: each holds the lock file
// "vue3d.lock" beside it (plat::InstanceLock) from the first thing it does to
// its end; the protocol between them is told in tessaro_app.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

struct HandOverFiles {
    std::string staging;  // <folder>/vue3d/tampon.temp
    std::string target;   // <folder>/vue3d/vue3d.temp
};

HandOverFiles HandOverFilesOf(std::string_view programFolder);

// "<folder>/vue3d.lock", the lock file of the Tessaros that share the folder.
std::string HandOverLockPath(std::string_view programFolder);

// The hand-over files as found at one moment: each one's identity (device,
// file number, time of its last change), none when it was not there. A file
// made since (an export, which renames a new file into place) is another.
struct HandOverFilesFound {
    struct Found {
        bool present = false;
        uint64_t device = 0, number = 0;
        int64_t changedSeconds = 0, changedNanoseconds = 0;
        bool operator==(const Found&) const = default;
    };
    Found staging, target;
};
HandOverFilesFound FindHandOverFiles(std::string_view programFolder);
// Start-up: deletes each of the two files that is still the one found (errors
// ignored).
void DeleteHandOverFiles(std::string_view programFolder, const HandOverFilesFound& found);

// Start of a first Tessaro: deletes the hand-over file when it is the one found
// and holds "FIN" (a Tessaro runs again). True when it did.
bool ClearEndSignal(std::string_view programFolder, const HandOverFilesFound& found);

// Exit: leaves "FIN" unless a staging file is present; the folder is not
// created, and an unread hand-over file is kept (the staging file is then
// deleted). True when "FIN" was handed over.
bool LeaveEndSignal(std::string_view programFolder);
// The same on the files' system paths, made beforehand: it allocates no
// memory, so that the end is told even when the memory has run out.
bool LeaveEndSignal(const HandOverFiles& nativeFiles) noexcept;
// The files of the folder as system paths (plat::NativePath).
HandOverFiles NativeHandOverFilesOf(std::string_view programFolder);
// "<folder>/vue3d", the hand-over folder itself.
std::string HandOverFolder(std::string_view programFolder);

// Export: creates the folder when missing, writes the picture's path into the
// staging file, deletes the old hand-over file and renames the staging file to
// it. False, with errno telling why, when the staging file cannot be written.
bool HandOverPicture(std::string_view programFolder, std::string_view picturePath);

}  // namespace tessaro
