/*
 * Builds the file choosers for File Open and for the slide editor's Browse, choosing the folder
 * each starts in and the filter selected first. Both go through Request and differ only in their
 * filter lists. FileOpenFolder gives the folder that is handed to them.
 */
#include "tessaro/app/file_open.h"

#include <algorithm>

#include "platform/files/paths.h"

namespace tessaro {

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A file directly under the root gives "/" and not an empty folder; e.g. "/x.vxl" gives "/"
    // and "/a/b.vxl" gives "/a".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A request in folder with the filters; the filter chosen at first is that of
// the model on show (modelPath, empty when none); without one, the first whose
// files the folder holds; else the first. A filter of pattern "*" (all files)
// is never chosen so.
plat::FileChooserRequest Request(uint16_t language, const std::string& folder, const std::string& modelPath,
                                 std::vector<std::pair<std::string, std::string>> filters)
{
    plat::FileChooserRequest request;
    request.title = kOpenTitle.In(language);
    request.language = language;
    request.start = folder;
    request.filters = std::move(filters);
    const std::vector<std::string> names =
        modelPath.empty() ? plat::ListFiles(folder) : std::vector<std::string>{};
    auto matches = [&](const std::string& pattern) {
        // The all-files pattern would match anything, so it is never chosen automatically.
        if (pattern == "*") return false;
        if (!modelPath.empty()) return plat::MatchesWildcard(modelPath, pattern);
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return plat::MatchesWildcard(name, pattern); });
    };
    // When no filter matches, filterIndex keeps the value the request starts with.
    for (size_t k = 0; k < request.filters.size(); ++k)
        if (matches(request.filters[k].second)) {
            request.filterIndex = static_cast<int32_t>(k);
            break;
        }
    return request;
}

constexpr InterfaceText kBinaryModelFilter{"talv binaires  (*.vxl)", "talv binaries (*.vxl)"};
constexpr InterfaceText kTextModelFilter{"talv texte (*.vtx)", "talv text (*.vtx)"};

}  // namespace

std::string FileOpenFolder(const std::string& modelPath, const std::string& programFolder)
{
    if (!modelPath.empty()) {
        // If the model's folder no longer exists, the search falls through to the VUE3D folder and
        // then to the program folder.
        const std::string folder = FolderOf(plat::NativePath(modelPath));
        if (!folder.empty() && plat::DirectoryExists(folder)) return folder;
    }
    // VUE3D is looked for in the parent of the program folder; e.g. the program folder /cd/bin
    // gives /cd/VUE3D.
    const std::string parent = FolderOf(programFolder);
    if (!parent.empty()) {
        const std::string models = plat::NativePath(parent + "/VUE3D");
        if (plat::DirectoryExists(models)) return models;
    }
    // With no usable model folder and no VUE3D folder, the dialog starts in the program folder
    // itself.
    return programFolder;
}

plat::FileChooserRequest FileOpenRequest(uint16_t language, const std::string& folder,
                                         const std::string& modelPath)
{
    static constexpr InterfaceText kSlideShow{"talv diaporama (*.vsh)", "talv slide show (*.vsh)"};
    return Request(language, folder, modelPath,
                   {{kBinaryModelFilter.In(language), "*.vxl"},
                    {kTextModelFilter.In(language), "*.vtx"},
                    {kSlideShow.In(language), "*.vsh"},
                    {"All Files (*.*)", "*"}});
}

plat::FileChooserRequest SlideModelRequest(uint16_t language, const std::string& folder,
                                           const std::string& modelPath)
{
    return Request(language, folder, modelPath,
                   {{kBinaryModelFilter.In(language), "*.vxl"}, {kTextModelFilter.In(language), "*.vtx"}});
}

}  // namespace tessaro
