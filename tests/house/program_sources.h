// The C++ sources of the programs and of their platform layer, as the checks
// of the tree read them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace house {

struct SourceFile {
    std::string path;            // from the top of the tree, with forward slashes
    std::filesystem::path file;  // where it is
};

// Every .cpp and .h file under platform/, korvane/, tessaro/ and start/.
inline std::vector<SourceFile> ProgramSources()
{
    const std::filesystem::path top = KORVANE_SOURCE_DIR;
    std::vector<SourceFile> sources;
    for (const char* root : {"platform", "korvane", "tessaro", "start"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top / root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            sources.push_back({std::filesystem::relative(entry.path(), top).generic_string(), entry.path()});
        }
    }
    return sources;
}

}  // namespace house
