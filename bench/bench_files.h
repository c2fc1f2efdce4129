// What the benchmarks share: their input files in the temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace benchfiles {

// Writes bytes to a file of that name in the temporary folder; its path.
inline std::string WriteTemp(const std::string& name, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace benchfiles
