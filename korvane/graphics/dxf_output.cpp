// The current DXF output of the drawing layer.
#include "korvane/graphics/dxf_output.h"

#include <cstdint>
#include <cstring>

#include "korvane/graphics/graphics_state.h"

namespace korvane {

namespace {
DxfOutput* gDxfOutput = nullptr;
}

DxfOutput* CurrentDxfOutput()
{
    return gDxfOutput;
}

DxfOutput* SetDxfOutput(DxfOutput* output)
{
    DxfOutput* previous = gDxfOutput;
    gDxfOutput = output;
    return previous;
}

std::string_view DxfLayerName()
{
    // Asked for every entity of a plan: the blanks that fill the field are
    // passed over eight at a time first.
    const char* layer = gDxfCalqueState.layer;
    size_t n = DxfCalqueState::kNameLength;
    constexpr uint64_t kBlanks = 0x2020202020202020u;
    for (uint64_t word = 0; n >= 8; n -= 8) {
        std::memcpy(&word, layer + n - 8, 8);
        if (word != kBlanks && word != 0) break;
    }
    while (n > 0 && (layer[n - 1] == ' ' || layer[n - 1] == '\0')) --n;
    return std::string_view(layer, n);
}

}  // namespace korvane
