// libFuzzer target: a motif file of the library's "motifs" folder, read by the
// motif reader and tiled over an area on screen and in a DXF drawing, and the
// same bytes as a dot grid's area.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pattern_hatching.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::StartDrawing();
    gFolderPaths.entry[8] = (fuzzing::Scratch() / "bib").string() + "/";
    fuzzing::WriteInput(fuzzing::Scratch() / "bib" / "motifs" / "512 fuzz.mot",
                        std::string_view(reinterpret_cast<const char*>(data), size));
    ResetMotifState();
    MotifPoints motif;
    float v1 = 0.0f, v2 = 0.0f;
    int32_t ok = 0;
    const std::string name = (fuzzing::Scratch() / "bib" / "motifs" / "512 fuzz.mot").string();
    ReadMotifFile(name.c_str(), static_cast<int32_t>(name.size()), motif, v1, v2, ok);

    const float xs[5] = {100.0f, 300.0f, 300.0f, 100.0f, 100.0f};
    const float ys[5] = {100.0f, 100.0f, 250.0f, 250.0f, 100.0f};
    gSortieMode = kSortieEcran;
    FillMotif(xs, ys, 5, 0.0f, 512, 0);
    FillMotif(xs, ys, 5, 0.0f, 512, 1);
    DxfExportFile file;
    gSortieMode = kSortieDxf;
    BeginDxfOutput(file);
    FillMotif(xs, ys, 5, 0.0f, 512, 0);
    EndDxfOutput();
    gSortieMode = kSortieEcran;

    // The first bytes as an area of reals for the dot grid.
    const size_t n = std::min<size_t>(size / 8, 64);
    std::vector<float> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(&x[i], data + 8 * i, 4);
        std::memcpy(&y[i], data + 8 * i + 4, 4);
    }
    HatchPoints(x.data(), y.data(), static_cast<int32_t>(n), 0.0f, 401);
    return 0;
}
