#include "tessaro/app/handover.h"

#include "platform/files/paths.h"

namespace tessaro {

namespace {

std::string VueFolder(std::string_view programFolder)
{
    return std::string(programFolder) + "/vue3d";
}

bool Rename(const HandOverFiles& files)
{
    const bool moved = plat::RenameFileExclusive(files.staging, files.target);
    plat::DeleteFile(files.staging);
    return moved;
}

}  // namespace

HandOverFiles HandOverFilesOf(std::string_view programFolder)
{
    const std::string folder = VueFolder(programFolder);
    return {folder + "/tampon.temp", folder + "/vue3d.temp"};
}

std::string HandOverLockPath(std::string_view programFolder)
{
    return VueFolder(programFolder) + ".lock";
}

void DeleteHandOverFiles(std::string_view programFolder)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    plat::DeleteFile(files.target);
    plat::DeleteFile(files.staging);
}

bool LeaveEndSignal(std::string_view programFolder)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    std::string pending;
    if (plat::ReadWholeFile(files.staging, pending)) return false;
    if (!plat::DirectoryExists(VueFolder(programFolder))) return false;
    if (!plat::WriteWholeFile(files.staging, "FIN")) return false;
    return Rename(files);
}

bool HandOverPicture(std::string_view programFolder, std::string_view picturePath)
{
    const HandOverFiles files = HandOverFilesOf(programFolder);
    plat::MakeDirectories(VueFolder(programFolder));
    if (!plat::WriteWholeFile(files.staging, picturePath)) return false;
    plat::DeleteFile(files.target);
    Rename(files);
    return true;
}

}  // namespace tessaro
