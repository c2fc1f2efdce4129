// libFuzzer target: the phase colours file ("couleursPhases.txt" of the
// program's folder), then every phase's colour and hatch taken by the drawing
// layer as a pen colour and a fill, as the plan drawing does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/phase_couleurs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::StartDrawing();
    fuzzing::WriteInput(fuzzing::Scratch() / "TALV" / "PROG" / "FIC" / "couleursPhases.txt",
                        std::string_view(reinterpret_cast<const char*>(data), size));
    LoadPhaseCouleurs();
    const float xs[4] = {100.0f, 900.0f, 900.0f, 100.0f};
    const float ys[4] = {100.0f, 100.0f, 700.0f, 700.0f};
    for (int32_t phase = -2; phase <= 202; ++phase) {
        int32_t p = phase;
        int32_t colour = 0;
        int32_t fill = 0;
        GetPhaseCouleur(p, colour);
        p = phase;
        GetPhaseHachure(p, fill);
        SetCouleur(colour);
        MovePlume(1, 0.0f, 0.0f);
        MovePlume(2, 500.0f, 500.0f);
        FillZone(4, xs, ys, fill, 0.0f);
        FillZone(4, xs, ys, colour, 0.0f);
    }
    return 0;
}
