// Points XDG_CONFIG_HOME at a folder of a test for the lifetime of the object
// (the drive table and the user's win.ini live there) and restores it after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/test_support.h"

class ConfigHome {
   public:
    explicit ConfigHome(const std::filesystem::path& folder)
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        folder_ = folder;
    }
    ~ConfigHome()
    {
        if (old_)
            ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    // Writes the drive table with the given lines of section "Drives".
    void SetDrives(std::string_view lines) const
    {
        fixtures::WriteFile(folder_ / "korvane" / "drives.ini", "[Drives]\n" + std::string(lines));
    }

   private:
    std::filesystem::path folder_;
    std::optional<std::string> old_;
};
