// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/shell/base/messages.h"

namespace korvane {

void ShowMessageEntier(const char* /*text*/, int32_t /*n*/, int32_t /*value*/) {}

}  // namespace korvane
