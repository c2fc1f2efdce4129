#include "tessaro/app/file_open.h"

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
    static constexpr InterfaceText kTitle{"Ouvrir", "Open"};
    static constexpr InterfaceText kText{"talv texte (*.vtx)", "talv text (*.vtx)"};
    static constexpr InterfaceText kSlideShow{"talv diaporama (*.vsh)", "talv slide show (*.vsh)"};
    plat::FileChooserRequest request;
    request.title = kTitle.In(language);
    request.language = language;
    request.start = folder;
    request.filters = {{kBinaryModelFilter.In(language), "*.vxl"},
                       {kText.In(language), "*.vtx"},
                       {kSlideShow.In(language), "*.vsh"},
                       {"All Files (*.*)", "*"}};
    const size_t kinds = request.filters.size() - 1;  // all but "All Files"
    auto matches = [&](size_t k) {
        return modelPath.empty() ? !plat::ListFiles(folder, request.filters[k].second).empty()
                                 : plat::MatchesWildcard(modelPath, request.filters[k].second);
    };
    for (size_t k = 0; k < kinds; ++k)
        if (matches(k)) {
            request.filterIndex = static_cast<int32_t>(k);
            break;
        }
    return request;
}

}  // namespace tessaro
