// The demo proposal of formwork equipment placed view by view (see equipment_samples.cpp).
#pragma once

#include <filesystem>

// Writes HABI/H010042_02.HAB under the TALV folder.
void WriteEquipmentSamples(const std::filesystem::path& talv);
