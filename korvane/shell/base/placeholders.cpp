// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/shell/base/image_store.h"
#include "korvane/shell/base/messages.h"

namespace korvane {

void ShowMessageEntier(const char* /*text*/, int32_t /*n*/, int32_t /*value*/) {}

// Pictures: picture files and resource bitmaps draw nothing yet.
void DrawImageFile(const char* /*name*/, int32_t /*length*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                   int32_t /*height*/, int32_t& loaded)
{
    loaded = 0;
}
void LoadBitmapResOk(const char* /*name*/, int32_t /*length*/, int32_t& loaded)
{
    loaded = 0;
}
void DrawBitmapRes(int32_t /*x*/, int32_t /*y*/) {}
void FreeBitmapRes() {}
void FreeImage() {}

}  // namespace korvane
