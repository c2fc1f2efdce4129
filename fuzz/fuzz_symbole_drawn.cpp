// libFuzzer target: a symbol file inserted into the plan and drawn, as the
// title blocks and symbol commands insert them: on the window (captured and
// replayed) and into a DXF file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/plan/symbole_file.h"
#include "korvane/plan/symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::StartDrawing();
    fuzzing::ResetReadState();
    ClearSymboleCache();
    const std::filesystem::path path = fuzzing::Scratch() / "SYMBOLE.SYM";
    fuzzing::WriteInput(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string name = path.string();
    float x = 1000.0f, y = 2000.0f, scale = 1.0f;
    gSortieMode = kSortieEcran;
    InsertSymbole(name.c_str(), static_cast<int32_t>(name.size()), x, y, scale);
    fuzzing::CheckCounts();

    DxfExportFile file;
    gSortieMode = kSortieDxf;
    BeginDxfOutput(file);
    x = 1000.0f, y = 2000.0f, scale = 2.5f;
    InsertSymbole(name.c_str(), static_cast<int32_t>(name.size()), x, y, scale);
    EndDxfOutput();
    gSortieMode = kSortieEcran;
    (void)file.Finish();
    fuzzing::CheckCounts();
    return 0;
}
