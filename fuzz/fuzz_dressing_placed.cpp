// libFuzzer target: a dressing proposal of the tagged layout read, then the
// equipment of its first views put in place as the cell and phase command does
// (the generated families made again from whatever parameter words the file
// holds), and one view's equipment brought into another.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/dressing_file.h"
#include "korvane/plan/vue_materiel.h"

namespace {

// The whole-plan repaint is another target's work: here only the placing runs.
void NoRepaint() {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::StartDrawing();
    SetPlanRedraw(NoRepaint);
    fuzzing::ReadDressing(ReadHabillageTagsBytes, data, size);
    gPlanIdentity.proposalNumber = 1;
    const int32_t vues = std::min(gCurrentCalque.vueCount, 3);
    for (int32_t v = 1; v <= vues; ++v) {
        gCurrentCalque.current = v;
        DrawVueMateriel(v, 1);
        fuzzing::CheckCounts();
    }
    if (vues >= 2) {
        gCurrentCalque.current = 1;
        DrawVueMateriel(2, -1);
        fuzzing::CheckCounts();
    }
    gPlanIdentity.proposalNumber = 0;
    gCurrentCalque.current = 0;
    return 0;
}
