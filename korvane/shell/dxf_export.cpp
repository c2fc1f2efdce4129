// The DXF export commands and the export of one plan.
#include "korvane/shell/dxf_export.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/drawing_start.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/file_commands.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/presentation.h"
#include "korvane/shell/settings.h"
#include "platform/app/cursor.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/ui/save_dialog.h"

namespace korvane {
namespace {

constexpr int32_t kCadreDxfColour = 10;  // frame colour code of the title block in the DXF file

bool EndsWithDxf(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    UpperCase(end.data(), static_cast<int32_t>(end.size()));
    return end == ".DXF";
}

void ReportWriteFailure(const std::string& name, int error)
{
    std::string french =
        "Le fichier DXF n'a pas pu \xEAtre \xE9"
        "crit :\n" +
        MessageFileName(name);
    std::string english = "The DXF file could not be written:\n" + MessageFileName(name);
    errno = error;
    AppendSystemError(french);
    errno = error;
    AppendSystemError(english);
    ShowError(french.c_str(), english.c_str());
}

}  // namespace

std::string WithDxfExtension(std::string name)
{
    if (!EndsWithDxf(name)) name += ".DXF";
    return name;
}

namespace {

// The drawing of the plan on show, streamed into the file; the system's error
// number of a failure, 0 when the file is in place.
int WriteDxfDrawing(const std::string& fileName)
{
    DxfExportFile file;
    if (!file.StreamTo(fileName)) return file.Error();
    BeginDxfOutput(file);
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    file.Pair(0, "SECTION");
    file.Pair(2, "ENTITIES");
    ResetDrawingState();
    if (gPlanSettings.titleBlockType != -1) {
        SetDxfCalque("CARTOUCHE");
        gDxfCalqueState.colour = 0;
        DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, gPlanSettings.currentScale,
                      gPlanSettings.paperFormat, gPlanSettings.titleBlockType, gPlanIdentity.planKind,
                      gPlanIdentity.studyNumber, kCadreDxfColour, gPlanSettings.drawingLanguage);
    }
    DrawPlanObjets(0, 0);
    file.Pair(0, "ENDSEC");
    file.Pair(0, "EOF");
    EndDxfOutput();
    if (file.Commit()) return 0;
    return file.Error() != 0 ? file.Error() : EIO;
}

}  // namespace

int32_t ExportDxf(const char* name, int32_t length)
{
    const std::string fileName(name, static_cast<size_t>(std::max<int32_t>(0, length)));
    int error = 0;
    {
        plat::WaitCursor wait;  // a large plan takes seconds
        error = WriteDxfDrawing(fileName);
    }
    if (error != 0) {
        ReportWriteFailure(fileName, error);
        return 0;
    }
    return 1;
}

void ExportDxfCurrent()
{
    if (RefuseDxfOfUnreadEntry()) return;
    const std::string proposed = gFolderRecord.dataRoot + "\\TALV\\" + ShownPlanName() + ".DXF";
    plat::SaveFileRequest request;
    request.title =
        "Nom du fichier DXF \xC3\xA0 cr\xC3\xA9"
        "er...";
    request.filterName = "Plans DXF";
    request.pattern = "*.DXF";
    request.initialPath = plat::NativePath(proposed);
    const std::optional<std::string> chosen = plat::AskSaveFileName(MainWindow(), request);
    if (!chosen) return;
    // The dialog asked about the name as typed; the completed name may be another file.
    const std::optional<std::string> name = ConfirmCompletedName(*chosen, WithDxfExtension(*chosen));
    if (!name) return;
    ExportDxf(name->c_str(), static_cast<int32_t>(name->size()));
}

void ExportDxfList()
{
    std::string folder = gFolderRecord.dataRoot + "\\TALV";
    BrowseSettingsFolder(folder, MainWindow(), 1);
    if (folder.empty()) return;
    const int32_t selection = ListSelection();
    const int32_t count = gFileList.shownCount;
    for (int32_t i = 0; i < count; ++i) {
        plat::WaitCursor wait;
        // A plan or view whose file has gone was told so: no drawing stands for it.
        if (!OpenListEntry(i)) continue;
        const std::string name = folder + ListEntryName(i) + ".DXF";
        // After a failure (a full disk, a folder gone) the other plans would fail
        // the same way: one message is enough.
        if (ExportDxf(name.c_str(), static_cast<int32_t>(name.size())) == 0) break;
    }
    OpenListEntry(selection);
    InitGraphics();
}

}  // namespace korvane
