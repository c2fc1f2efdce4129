// The classic scheme's system colours.
#include "platform/gdi/system_colours.h"

namespace plat {

// Each colour is a fixed triple; BtnFace and Light3d give the same colour.
ColorRef GetSysColour(SysColour colour)
{
    switch (colour) {
        case SysColour::BtnFace:
            return MakeColorRef(212, 208, 200);
        case SysColour::BtnShadow:
            return MakeColorRef(128, 128, 128);
        case SysColour::BtnHighlight:
            return MakeColorRef(255, 255, 255);
        case SysColour::BtnText:
            return MakeColorRef(0, 0, 0);
        case SysColour::Light3d:
            return MakeColorRef(212, 208, 200);
        case SysColour::DkShadow3d:
            return MakeColorRef(64, 64, 64);
        case SysColour::Highlight:
            return MakeColorRef(10, 36, 106);
    }
    // Reached only by a value that matches no case, such as an integer cast to SysColour; it
    // yields 0.
    return 0;
}

}  // namespace plat
