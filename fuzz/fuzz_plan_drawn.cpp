// libFuzzer target: a plan of either layout read and then drawn as the viewer
// does after opening it: the paper format applied (which captures the drawing
// and replays it on the window), and the DXF export into a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/paper_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::ReadPlanToDraw(std::string_view(reinterpret_cast<const char*>(data), size));

    SetFormat(gPlanSettings.paperFormat);
    const std::string dxf = (fuzzing::Scratch() / "plan.dxf").string();
    ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size()));
    fuzzing::CheckCounts();
    return 0;
}
