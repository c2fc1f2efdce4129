// Locales a test takes as a user's desktop has them. A machine without the
// locale gets it compiled (localedef, from the "locales" package) under the
// build tree, once, and found there through LOCPATH.
#pragma once

#include <glib.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fixtures {

// Where the tests compile the locales the machine lacks.
inline std::filesystem::path CompiledLocaleFolder()
{
    return std::filesystem::path(KORVANE_BINARY_DIR) / "locale";
}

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

// The numbers of a locale (LC_NUMERIC, as GTK takes it from a French desktop:
// "fr_FR.UTF-8" writes and reads a decimal comma) for the object's lifetime,
// compiled first when the machine lacks it. Taken() is false when it cannot
// be had; the locale the process had is put back at the end.
class ScopedNumericLocale {
   public:
    explicit ScopedNumericLocale(const std::string& name) : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        if (const char* path = std::getenv("LOCPATH")) savedPath_ = path;
        taken_ = std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
        if (!taken_ && CompileLocale(CompiledLocaleFolder(), name)) {
            setenv("LOCPATH", CompiledLocaleFolder().c_str(), 1);
            taken_ = std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
        }
    }
    ~ScopedNumericLocale()
    {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        if (savedPath_)
            setenv("LOCPATH", savedPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

    bool Taken() const { return taken_; }

   private:
    std::string saved_;
    std::optional<std::string> savedPath_;
    bool taken_ = false;
};

}  // namespace fixtures
