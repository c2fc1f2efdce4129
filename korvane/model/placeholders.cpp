// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/dressing_file.h"
#include "korvane/shell/base/messages.h"
#include "korvane/shell/base/records.h"

namespace korvane {

// Nothing is read yet, and the proposal number says so.
void ReadHabillage(const char*, int32_t)
{
    gPlanIdentity.proposalNumber = 0;
    ShowError("Lecture impossible de la proposition d'habillage", "Cannot read the dressing proposal");
}

}  // namespace korvane
