// Files that must be regular files: opened for reading by the whole-file reads
// and the mapped files of this folder; replaced by the files this folder writes
// (ReplacingFile) and by a print into a file, each written first into a
// temporary file beside the target.
#pragma once

#include <sys/stat.h>

#include <string>

namespace plat {

// Opens a native path for reading; a folder (EISDIR) or what is not a regular
// file (EINVAL, a pipe refused without blocking) is not opened. -1 with errno
// when it cannot be opened; st receives the file's status.
int OpenRegularForReading(const std::string& path, struct stat& st);

// The file that replacing a native path replaces: through a symbolic link the
// file it points to (a link that points nowhere is replaced itself).
struct ReplacedFile {
    std::string target;   // the native path the new file is renamed to
    bool exists = false;  // a regular file is there, whose permissions the new file keeps
    mode_t mode = 0;      // its permissions
};
// 0, or the error number that refuses the path before anything is opened: EINVAL
// for an empty path, one that ends in a separator, or what is not a regular file
// (a pipe, a device: never opened, so never waited on); EISDIR for a folder.
int ResolveReplacedFile(const std::string& native, ReplacedFile& file);

// Creates a new file in the folder of the native path target, where renaming it
// onto the target is atomic, under a short hidden name of its own whatever the
// target's: every name the system takes can be written that way. Its
// descriptor, open for reading and writing with mode's permissions (less the
// umask), and its path in temporary; -1 with errno, temporary empty, when the
// folder takes no file.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& temporary);

// A write stopped between its temporary file and the rename (the process
// killed) leaves the temporary beside the file for ever: removes those beside
// the native path target of a process that no longer runs here, left
// untouched for a minute (a write of another machine sharing the folder takes
// far less).
void ClearStaleTemporariesBeside(const std::string& target);

}  // namespace plat
