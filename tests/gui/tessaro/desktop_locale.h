// The desktop's locale in a running test, as a user's session has it: the
// process takes the locale that LC_ALL, LC_MESSAGES and LANG name, so that GTK
// speaks its language too (compiled first where the machine lacks it, see
// support/locales.h).
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/locales.h"

namespace tessarotest {

// Gives the process the locale the environment names (setlocale(LC_ALL, "")),
// compiling the named UTF-8 locales first when the machine lacks them; false
// when it cannot be had. The locale the process had is put back by Restore.
class DesktopLocale {
   public:
    DesktopLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~DesktopLocale() { Restore(); }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

    bool Take()
    {
        if (std::setlocale(LC_ALL, "")) return true;
        const std::filesystem::path folder = fixtures::CompiledLocaleFolder();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value && !fixtures::CompileLocale(folder, value)) return false;
        }
        setenv("LOCPATH", folder.c_str(), 1);
        return std::setlocale(LC_ALL, "") != nullptr;
    }

    void Restore() { std::setlocale(LC_ALL, saved_.c_str()); }

   private:
    std::string saved_;
};

}  // namespace tessarotest
