// The demo plan of wide lines and roads (see outline_samples.cpp).
#pragma once

#include <filesystem>

// Writes PLANS/Demo contours.KRD under the TALV folder.
void WriteOutlineSamples(const std::filesystem::path& talv);
