// libFuzzer target: a cell and a dressing proposal read and shown as the cell
// and phase command shows them (the cell's structure at the view's phase, the
// view's equipment), then exported as a DXF file. The input is a phase byte,
// the cell's length (4 bytes, little-endian, taken modulo what is left), the
// cell file, and the dressing file after it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/dxf_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    if (size < 5) return 0;
    fuzzing::StartDrawing();
    fuzzing::ResetReadState();
    const int32_t phase = data[0] % 5;
    uint32_t cellLength = 0;
    std::memcpy(&cellLength, data + 1, 4);
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const size_t split = rest.empty() ? 0 : cellLength % (rest.size() + 1);
    const std::filesystem::path& root = fuzzing::Scratch();
    fuzzing::WriteInput(root / "TALV" / "BETON" / "B000012_01.KRD", rest.substr(0, split));
    const std::filesystem::path dressing = root / "TALV" / "HABI" / "H000012_01.HAB";
    fuzzing::WriteInput(dressing, rest.substr(split));

    gFolderRecord.dataRoot = root.string();
    gPlanIdentity.studyNumber = 12;
    gPlanIdentity.proposalNumber = 1;
    StringToPaddedText(dressing.string(), gPlanIdentity.fileName,
                       static_cast<int32_t>(sizeof gPlanIdentity.fileName));
    gVueTable.requestedCell = 1;
    gVueTable.requestedPhase = phase;
    ShowCellPhase(3, 0);
    fuzzing::CheckCounts();
    fuzzing::CheckDressing();

    const std::string dxf = (root / "cell.dxf").string();
    ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size()));
    fuzzing::CheckCounts();
    return 0;
}
