// A recently-used file list: the last files a program opened, most recent
// first, kept in an INI file of the user's configuration (section "Recent File
// List", keys "File1", "File2", ...). Each file is kept under its whole path
// (FullPath), so that it opens again from any folder; a file opened again moves
// to the front; names are compared without regard to case, as the Windows file
// system does. Several programs may share the file: each save puts the files
// this list was given first, most recent first, before the list the file holds
// then, so that no program drops what another one opened; saves made at the
// same moment come one after the other (EditSettingsFile).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class RecentFileList {
   public:
    RecentFileList(std::string iniPath, size_t capacity) : iniPath_(std::move(iniPath)), capacity_(capacity)
    {
    }

    // Reads the list from the file (missing or empty keys end it).
    void Load();
    // Writes the list: the files added to this list, most recent first, then
    // those of the list the file holds now, each once, up to the capacity.
    // False when the file cannot be read or written (it is then left as it is).
    bool Save() const;

    // Puts a file first, under its whole path.
    void Add(std::string_view path);
    const std::vector<std::string>& Entries() const { return entries_; }
    const std::string& IniPath() const { return iniPath_; }

   private:
    // Puts path first in list, taking out the same file if there, and keeps
    // at most capacity_ entries.
    void PutFirst(std::vector<std::string>& list, std::string path) const;

    std::string iniPath_;
    size_t capacity_;
    std::vector<std::string> entries_;
    // The files added to this list, most recent first.
    std::vector<std::string> added_;
};

}  // namespace plat
