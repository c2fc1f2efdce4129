// The current device of the Gdi calls and the words of the drawing layer that the
// device layer reads.
#include "platform/gdi/gdi.h"

#include "platform/gdi/cairo_device.h"

namespace plat {

namespace {

GdiDevice* gCurrentDevice = nullptr;
const int32_t* gBackgroundIndexWord = nullptr;
const int32_t* gCapturingWord = nullptr;

}  // namespace

GdiDevice& CurrentGdiDevice()
{
    if (gCurrentDevice) return *gCurrentDevice;
    return TheCairoGdiDevice();
}

GdiDevice* SetGdiDevice(GdiDevice* device)
{
    GdiDevice* previous = gCurrentDevice ? gCurrentDevice : &TheCairoGdiDevice();
    gCurrentDevice = device;
    return previous;
}

void GdiBindStateWords(const int32_t* backgroundIndex, const int32_t* capturing)
{
    gBackgroundIndexWord = backgroundIndex;
    gCapturingWord = capturing;
}

int32_t GdiBackgroundIndex()
{
    return gBackgroundIndexWord ? *gBackgroundIndexWord : 1;
}

bool GdiCapturing()
{
    return gCapturingWord && *gCapturingWord != 0;
}

}  // namespace plat
