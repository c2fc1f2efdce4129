/*
 * Builds the paths of the hand-over folder, its staging and target files and the lock file beside
 * it, and writes, inspects and deletes those files. Writers fill the staging file and then rename
 * it onto the target. LeaveEndSignal does this with system calls only, on paths made beforehand.
 * FindHandOverFiles records each file's identity, and the delete and clear functions act only on a
 * file whose identity still matches that record, so a file renamed into place since then stays.
 */
#include "tessaro/app/handover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/paths.h"

namespace tessaro {

std::string HandOverFolder(std::string_view programFolder)
{
    return std::string(programFolder) + "/vue3d";
}

namespace {

bool Rename(const HandOverFiles& files)
{
    // The staging file is deleted whether or not the rename happened, so a refused rename leaves
    // no staging file behind to make LeaveEndSignal's exclusive create fail.
    const bool moved = plat::RenameFileExclusive(files.staging, files.target);
    plat::DeleteFile(files.staging);
    return moved;
}

}  // namespace

HandOverFiles HandOverFilesOf(std::string_view programFolder)
{
    const std::string folder = HandOverFolder(programFolder);
    return {folder + "/tampon.temp", folder + "/vue3d.temp"};
}

HandOverFiles NativeHandOverFilesOf(std::string_view programFolder)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    return {plat::NativePath(files.staging), plat::NativePath(files.target)};
}

std::string HandOverLockPath(std::string_view programFolder)
{
    // The lock sits beside the folder, not in it: "/p" gives "/p/vue3d.lock".
    return HandOverFolder(programFolder) + ".lock";
}

namespace {

HandOverFilesFound::Found FindFile(const std::string& path)
{
    HandOverFilesFound::Found found;
    struct stat st {};
    // Any lstat failure counts as absent; lstat identifies a link itself, not what it points to.
    if (::lstat(plat::NativePath(path).c_str(), &st) != 0) return found;
    found.present = true;
    found.device = st.st_dev;
    found.number = st.st_ino;
    // The change time is part of the identity, so a file recreated under a reused file number
    // still compares unequal.
    found.changedSeconds = st.st_ctim.tv_sec;
    found.changedNanoseconds = st.st_ctim.tv_nsec;
    return found;
}

}  // namespace

HandOverFilesFound FindHandOverFiles(std::string_view programFolder)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    return {FindFile(files.staging), FindFile(files.target)};
}

void DeleteHandOverFiles(std::string_view programFolder, const HandOverFilesFound& found)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    if (found.target.present && FindFile(files.target) == found.target) plat::DeleteFile(files.target);
    if (found.staging.present && FindFile(files.staging) == found.staging) plat::DeleteFile(files.staging);
}

bool ClearEndSignal(std::string_view programFolder, const HandOverFilesFound& found)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    std::string content;
    // Reading up to four bytes makes a longer content such as "FINx" fail the comparison instead
    // of matching on its first three.
    if (!found.target.present || !plat::ReadFileHead(files.target, content, 4) || content != "FIN")
        return false;
    return FindFile(files.target) == found.target && plat::DeleteFile(files.target);
}

bool LeaveEndSignal(std::string_view programFolder)
{
    return LeaveEndSignal(NativeHandOverFilesOf(programFolder));
}

bool LeaveEndSignal(const HandOverFiles& nativeFiles) noexcept
{
    const char* staging = nativeFiles.staging.c_str();
    // Made new or not at all: a staging file present (an export under way)
    // stops the signal, and a missing folder is not created.
    int fd;
    // O_EXCL fails on an existing staging file; an interrupted open is retried.
    do fd = ::open(staging, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool written = plat::WriteAll(fd, "FIN", 3);
    // A failed close also counts as a failed write.
    written = ::close(fd) == 0 && written;
    const bool moved = written && plat::RenameNativeExclusive(staging, nativeFiles.target.c_str());
    ::unlink(staging);
    return moved;
}

bool HandOverPicture(std::string_view programFolder, std::string_view picturePath)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    plat::MakeDirectories(HandOverFolder(programFolder));
    if (!plat::WriteWholeFile(files.staging, picturePath)) return false;
    // The old target goes first, since the rename will not replace it.
    plat::DeleteFile(files.target);
    Rename(files);
    return true;
}

}  // namespace tessaro
