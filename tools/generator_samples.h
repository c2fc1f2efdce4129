// The demo plan of formwork equipment: one object of each generated family.
#pragma once

#include <filesystem>

// Writes "PLANS/Demo equipement.KRD" under the TALV folder.
void WriteGeneratorSamples(const std::filesystem::path& talv);
