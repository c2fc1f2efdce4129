// The current DXF output of the drawing layer.
#include "korvane/graphics/dxf_output.h"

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
    size_t n = DxfCalqueState::kNameLength;
    while (n > 0 && (gDxfCalqueState.layer[n - 1] == ' ' || gDxfCalqueState.layer[n - 1] == '\0')) --n;
    return std::string_view(gDxfCalqueState.layer, n);
}

}  // namespace korvane
