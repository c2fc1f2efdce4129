// libFuzzer target: a plan of either layout read and then drawn as the viewer
// does after opening it: the paper format applied (which captures the drawing
// and replays it on the window), and the DXF export into a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/paper_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::StartDrawing();
    fuzzing::ResetReadState();
    InvalidatePlanMetafile();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int32_t ok = 0;
    if (bytes.substr(0, 5) == "BINAI") {
        ByteCursor file(bytes);
        file.Skip(7);
        ReadPlanBinaire(file, ok);
    } else {
        ReadPlanTexteBytes(bytes, ok);
    }
    if (ok) ReadZonesTexteBytes(bytes);
    if (gCalqueTable.count == 0) CreateDefaultCalques();
    fuzzing::CheckCounts();

    SetFormat(gPlanSettings.paperFormat);
    const std::string dxf = (fuzzing::Scratch() / "plan.dxf").string();
    ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size()));
    fuzzing::CheckCounts();
    return 0;
}
