// What the benchmarks share: their input files in the temporary folder.
#pragma once

#include <filesystem>
#include <string>

#include "fixtures/files.h"

namespace benchfiles {

// Writes bytes to a file of that name in the temporary folder; its path.
inline std::string WriteTemp(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    fixtures::WriteFile(path, bytes);
    return path.string();
}

}  // namespace benchfiles
