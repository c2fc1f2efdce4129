// The desktop's locale in a running test, as a user's session has it: the
// process takes the locale that LC_ALL, LC_MESSAGES and LANG name, so that GTK
// speaks its language too. A machine without that locale gets it compiled
// (localedef, from the "locales" package) under the build tree, once, and
// found there through LOCPATH.
#pragma once

#include <glib.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessarotest {

// Compiles the locale "<language>_<TERRITORY>.UTF-8" into folder; true when it is there.
inline bool CompileLocale(const std::filesystem::path& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    if (fs::exists(folder / name / "LC_CTYPE")) return true;
    fs::create_directories(folder);
    // Written beside and renamed, so that a second test program never sees it half made.
    const fs::path making = folder / (name + ".making-" + std::to_string(getpid()));
    const std::string input = name.substr(0, name.find('.'));
    gchar* argv[] = {const_cast<gchar*>("localedef"),
                     const_cast<gchar*>("-i"),
                     const_cast<gchar*>(input.c_str()),
                     const_cast<gchar*>("-f"),
                     const_cast<gchar*>("UTF-8"),
                     const_cast<gchar*>(making.c_str()),
                     nullptr};
    gint status = -1;
    const bool ran = g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                  nullptr, &status, nullptr);
    std::error_code error;
    if (ran && fs::exists(making / "LC_CTYPE")) fs::rename(making, folder / name, error);
    fs::remove_all(making, error);
    return fs::exists(folder / name / "LC_CTYPE");
}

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
        const std::filesystem::path folder = std::filesystem::path(KORVANE_BINARY_DIR) / "locale";
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value && !CompileLocale(folder, value)) return false;
        }
        setenv("LOCPATH", folder.c_str(), 1);
        return std::setlocale(LC_ALL, "") != nullptr;
    }

    void Restore() { std::setlocale(LC_ALL, saved_.c_str()); }

   private:
    std::string saved_;
};

}  // namespace tessarotest
