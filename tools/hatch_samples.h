// The demo plan of hatch patterns and pouring phases, with its motif files (see
// make_hatch_samples.cpp).
#pragma once

#include <filesystem>

// Writes PLANS/Demo hachures et phases.KRD and two motifs of BIB/motifs under the TALV folder.
void WriteHatchSamples(const std::filesystem::path& talv);
