// The demo plan of network lines, marked lines and prop lines (see line_type_samples.cpp).
#pragma once

#include <filesystem>

// Writes PLANS/Demo reseaux et etais.KRD under the TALV folder.
void WriteLineTypeSamples(const std::filesystem::path& talv);
