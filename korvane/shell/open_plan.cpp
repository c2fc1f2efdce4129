// Opening one plan file: the model is reset and filled by the plan reader, the
// identity of the plan on show is taken from its name, then the calque and the
// paper format of the plan are applied.
#include "korvane/shell/plan_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "korvane/base/calques.h"
#include "korvane/base/gdi_boxes.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/shell/calque_choice.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "platform/files/codepage.h"

namespace korvane {

// The name is built into the message by NamedMessage and shown through the drawing layer's message
// box with an explicit length.
void TellMissingFile(const std::string& name)
{
    const std::string message = NamedMessage("Ce fichier n existe pas", name);
    GdiMessage(message.data(), static_cast<int32_t>(message.size()));
}

// Returns whether the file existed; a null name or a non-positive length returns true and leaves
// the model untouched. The name is cut at its first NUL within length and at 255 characters, and
// that copy is used everywhere below. Both branches reset the plan first, so a missing file leaves
// the reset sheet on paper format 3 with zero study and cell numbers.
bool OpenPlan(const char* name, int32_t length, int32_t phased, int32_t calque)
{
    if (name == nullptr || length <= 0) return true;
    constexpr int32_t kWorkField = 255;
    const int32_t used =
        std::min<int32_t>(length, static_cast<int32_t>(strnlen(name, static_cast<size_t>(length))));
    const std::string work(name, static_cast<size_t>(std::min(used, kWorkField)));
    const int32_t n = static_cast<int32_t>(work.size());
    // Cleared so the plan is not taken as a proposal: ScaleObjectTexts and ChangeEchelle test this
    // number.
    gPlanIdentity.proposalNumber = 0;

    const bool there = FileExists(work.data(), n) != 0;
    if (there) {
        ResetPlan();
        ReadPlanFile(work.data(), n);
        StringToPaddedText(plat::TextFromFileName(work), gPlanIdentity.fileName,
                           static_cast<int32_t>(sizeof gPlanIdentity.fileName));
        gLibraryPaths.plansFolder.replace(0, std::min(work.size(), gLibraryPaths.plansFolder.size()), work);
        // Outside folder mode the study and cell numbers come from the file name;
        // studyNumberFromName below is taken in every mode.
        if (gModeRecord.folderMode != 1) {
            StudyNumberFromName(work.data(), n, gPlanIdentity.studyNumber);
            IndexFromName(work.data(), n, gPlanIdentity.cellNumber);
        }
        StudyNumberFromName(work.data(), n, gPlanIdentity.studyNumberFromName);
        const std::string title = MessageFileName(work);
        SetTitreFenetre(title.data(), static_cast<int32_t>(title.size()));
    } else {
        ResetPlan();
        gPlanIdentity.studyNumber = 0;
        gPlanIdentity.cellNumber = 0;
        gPlanSettings.paperFormat = 3;
        TellMissingFile(work);
    }

    int32_t calques = 0;
    CountCalques(calques);
    // With more than one calque and a calque asked for (1-based, hence calque - 1), SelectCalque
    // sets the display; otherwise the phased flag and format are set here.
    if (calques > 1 && calque >= 1) {
        SelectCalque(CurrentVue(), calque - 1, phased);
    } else {
        gPlanFlags.phasedDisplay = phased;
        // phased -1 means choose: phased display when the three-calque state word is set and there
        // is at most one calque or view 2 is on show.
        if (phased == -1) {
            gPlanFlags.phasedDisplay =
                gPlanState.word[kPlanStateTroisCalques] != 0 && (calques <= 1 || CurrentVue() == 2) ? 1 : 0;
        }
        SetFormat(gPlanSettings.paperFormat);
    }
    // Over the plan as drawn: what its tables could not hold.
    ShowTableOverflows(work);
    return there;
}

}  // namespace korvane
