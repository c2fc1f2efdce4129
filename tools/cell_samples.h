// The demo cell and dressing proposal of samples/TALV (see cell_samples.cpp).
#pragma once

#include <filesystem>

void WriteCellSamples(const std::filesystem::path& talv);
