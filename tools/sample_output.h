// How the sample generators put their files into the data tree: each written
// whole (its folders made) and its path printed, so a run lists what it made.
#pragma once

#include <filesystem>
#include <string_view>

void WriteSample(const std::filesystem::path& path, std::string_view bytes);
