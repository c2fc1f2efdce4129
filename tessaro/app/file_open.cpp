#include "tessaro/app/file_open.h"

#include <algorithm>

#include "platform/files/paths.h"

namespace tessaro {

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string FileOpenFolder(const std::string& modelPath, const std::string& programFolder)
{
    if (!modelPath.empty()) {
        const std::string folder = FolderOf(plat::NativePath(modelPath));
        if (!folder.empty() && plat::DirectoryExists(folder)) return folder;
    }
    const std::string parent = FolderOf(programFolder);
    if (!parent.empty()) {
        const std::string models = plat::NativePath(parent + "/VUE3D");
        if (plat::DirectoryExists(models)) return models;
    }
    return programFolder;
}

plat::FileChooserRequest FileOpenRequest(uint16_t language, const std::string& folder,
                                         const std::string& modelPath)
{
    static constexpr InterfaceText kText{"talv texte (*.vtx)", "talv text (*.vtx)"};
    static constexpr InterfaceText kSlideShow{"talv diaporama (*.vsh)", "talv slide show (*.vsh)"};
    plat::FileChooserRequest request;
    request.title = kOpenTitle.In(language);
    request.language = language;
    request.start = folder;
    request.filters = {{kBinaryModelFilter.In(language), "*.vxl"},
                       {kText.In(language), "*.vtx"},
                       {kSlideShow.In(language), "*.vsh"},
                       {"All Files (*.*)", "*"}};
    const size_t kinds = request.filters.size() - 1;  // all but "All Files"
    const std::vector<std::string> names =
        modelPath.empty() ? plat::ListFiles(folder) : std::vector<std::string>{};
    auto matches = [&](size_t k) {
        const std::string& pattern = request.filters[k].second;
        if (!modelPath.empty()) return plat::MatchesWildcard(modelPath, pattern);
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return plat::MatchesWildcard(name, pattern); });
    };
    for (size_t k = 0; k < kinds; ++k)
        if (matches(k)) {
            request.filterIndex = static_cast<int32_t>(k);
            break;
        }
    return request;
}

}  // namespace tessaro
