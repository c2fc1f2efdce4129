// Opening a file for reading that must be a regular file, shared by the whole-file
// reads and the mapped files of this folder.
#pragma once

#include <sys/stat.h>

#include <string>

namespace plat {

// Opens a native path for reading; a folder (EISDIR) or what is not a regular
// file (EINVAL, a pipe refused without blocking) is not opened. -1 with errno
// when it cannot be opened; st receives the file's status.
int OpenRegularForReading(const std::string& path, struct stat& st);

}  // namespace plat
