// The system colours of buttons, edges and selections, as the classic Windows
// scheme gives them; the programs draw their own controls with these.
#pragma once

#include "platform/gdi/gdi.h"

namespace plat {

enum class SysColour {
    BtnFace,       // face of buttons and dialogs
    BtnShadow,     // the darker edge of a raised surface
    BtnHighlight,  // the lit edge of a raised surface
    BtnText,       // text on buttons
    Light3d,       // inner lit edge
    DkShadow3d,    // outer dark edge
    Highlight,     // background of selected items
};

ColorRef GetSysColour(SysColour colour);

}  // namespace plat
