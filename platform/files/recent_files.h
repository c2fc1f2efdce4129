// A recently-used file list: the last files a program opened, most recent
// first, kept in an INI file of the user's configuration (section "Recent File
// List", keys "File1", "File2", ...). Each file is kept under its whole path
// (FullPath), so that it opens again from any folder; a file opened again moves
// to the front; names are compared without regard to case, as the Windows file
// system does.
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
    // Writes the whole list; false when the file cannot be written.
    bool Save() const;

    void Add(std::string_view path);
    const std::vector<std::string>& Entries() const { return entries_; }
    const std::string& IniPath() const { return iniPath_; }

   private:
    std::string iniPath_;
    size_t capacity_;
    std::vector<std::string> entries_;
};

}  // namespace plat
