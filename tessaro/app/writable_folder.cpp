#include "tessaro/app/writable_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files/paths.h"

namespace tessaro {

std::string UserTessaroFolder()
{
    return plat::UserConfigFolder() + "/tessaro";
}

bool FolderCanBeWritten(const std::string& folder)
{
    // Making a file in a folder takes the right to write it and to pass through it.
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 && plat::DirectoryExists(folder);
}

std::string WritableFolderOf(const std::string& programFolder, bool programFolderWritable)
{
    return programFolderWritable ? programFolder : UserTessaroFolder();
}

}  // namespace tessaro
