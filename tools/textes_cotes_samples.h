// The demo plans of texts and dimensions (see demo_textes_cotes.cpp).
#pragma once

#include <filesystem>

// Writes PLANS/Demo textes et cotes.KRD and PLANS/Demo textes russes.KRD under the TALV folder.
void WriteTextesCotesDemo(const std::filesystem::path& talv);
