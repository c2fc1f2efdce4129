// Placeholders for the routines of modules still being built; each goes when
// its module lands.
#include "korvane/shell/messages.h"
#include "korvane/shell/startup_calls.h"
#include "platform/app/loop.h"

namespace korvane {

void SetCursorSizeWord(int16_t) {}
int32_t ShowOptionsDialog()
{
    return 1;
}
void ClearPlaylist() {}

}  // namespace korvane
