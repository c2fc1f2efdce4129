// The records of the drawing layer's state.
#include "korvane/graphics/graphics_state.h"

#include <cstring>

#include "korvane/base/records.h"

namespace korvane {

int32_t gSortieMode = kSortieEcran;
int32_t gColourOutputFlag = 1;
int32_t gOffScalePrintFlag = 0;
TransfoTable gTransfoTable;
PeripheriqueBlock gPeripheriqueBlock;
PlumeState gPlumeState;
TexteAttribs gTexteAttribs;
// The first byte is a blank and the rest are zero bytes, which DxfLayerName trims to an empty
// name.
DxfCalqueState gDxfCalqueState = {{' '}, 0};

int32_t ThinLinesFlag()
{
    return gPlanSettings.widthOverride;
}

void SetDxfCalque(const char* name)
{
    // The field is blank-filled and the name is copied without its terminator, cut to the field's
    // length. A null name leaves the field all blanks.
    std::memset(gDxfCalqueState.layer, ' ', sizeof gDxfCalqueState.layer);
    if (!name) return;
    const size_t n = std::min(std::strlen(name), sizeof gDxfCalqueState.layer);
    std::memcpy(gDxfCalqueState.layer, name, n);
}

}  // namespace korvane
