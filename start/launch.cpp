// Viewers through an argument vector, the folder through the default handler.
#include "start/launch.h"

#include <filesystem>
#include <system_error>

#include "platform/app/interface_language.h"
#include "platform/app/process.h"
#include "platform/files/paths.h"

namespace start {

std::string FindViewer(const std::string& folder, std::string_view name)
{
    return plat::FindExecutableNoCase(folder, name);
}

std::vector<std::string> ViewerArguments(const std::string& path, std::string_view argument)
{
    // The argument is passed as one element, unsplit, so spaces in it need no quoting.
    return {path, std::string(argument)};
}

bool StartViewer(const std::string& folder, std::string_view name, std::string_view argument)
{
    const std::string path = FindViewer(folder, name);
    // When no viewer matches, false is returned before any start is tried.
    if (path.empty()) return false;
    return plat::StartProgram(ViewerArguments(path, argument));
}

bool OpenFolder(const std::string& folder)
{
    const std::string uri = plat::FileUri(folder);
    // When the folder cannot be turned into a URI, the empty result counts as a failure.
    if (uri.empty()) return false;
    return plat::OpenUriWithDefaultHandler(uri).ok;
}

std::optional<std::string> BrowseFolder(const std::string& folder, uint16_t language)
{
    static constexpr plat::InterfaceText kNoFolder{
        "Il n'y a rien à parcourir : le dossier du CD est introuvable.",
        "There is nothing to browse: the CD folder cannot be found."};
    static constexpr plat::InterfaceText kNoFileManager{
        "Il n'y a rien à parcourir : aucun programme de cet ordinateur n'ouvre les dossiers.",
        "There is nothing to browse: no program on this computer opens folders."};
    std::error_code error;
    // The error_code overload turns a failing check (no access, a broken link) into false rather
    // than an exception, so it reads as no folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return kNoFolder.In(language);
    if (!OpenFolder(folder)) return kNoFileManager.In(language);
    // nullopt means the folder was opened and there is nothing to tell the user.
    return std::nullopt;
}

}  // namespace start
