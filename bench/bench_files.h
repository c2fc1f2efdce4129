// What the benchmarks share: the run's own folder for their input and output
// files, so that runs at the same time never read or overwrite each other's.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "fixtures/files.h"

namespace benchfiles {

// The folder of this run under the temporary folder, made with a name of its
// own on first use and removed with everything in it when the run ends.
inline const std::filesystem::path& RunFolder()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::string name = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
            if (::mkdtemp(name.data()) == nullptr)
                throw std::filesystem::filesystem_error("cannot make the run's folder", name,
                                                        std::error_code(errno, std::generic_category()));
            path = name;
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// The path of a file of that name in the run's folder.
inline std::string RunPath(const std::string& name)
{
    return (RunFolder() / name).string();
}

// Writes bytes to a file of that name in the run's folder; its path.
inline std::string WriteTemp(const std::string& name, const std::string& bytes)
{
    const std::string path = RunPath(name);
    fixtures::WriteFile(path, bytes);
    return path;
}

}  // namespace benchfiles
