// The launcher program.
#include "start/start_app.h"

#include "platform/files/paths.h"
#include "start/launch.h"
#include "start/start_dlg.h"

namespace start {

bool TessaroMissing(const std::string& folder)
{
    // With no program folder known there is nowhere to look, so Tessaro counts as present and the
    // flag passed to the dialog stays false.
    if (folder.empty()) return false;
    return FindViewer(folder, "Tessaro").empty();
}

int CStartApp::InitInstance()
{
    const std::string folder = plat::ProgramFolder();
    CStartDlg dialog(folder);
    dialog.DoModalWithFlag(TessaroMissing(folder));
    return 0;
}

}  // namespace start
