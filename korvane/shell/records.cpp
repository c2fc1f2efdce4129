/*
 * Defines the single program-wide instances of the shell's settings and state records, each
 * default-constructed.
 */
#include "korvane/shell/records.h"

namespace korvane {

ModeRecord gModeRecord;
FolderRecord gFolderRecord;
FolderPaths gFolderPaths;
PlanSettings gPlanSettings;
PlanFlags gPlanFlags;
PlanIdentity gPlanIdentity;
LibraryPaths gLibraryPaths;
ZoomState gZoomState;
CartoucheFormatTable gCartoucheFormatTable;
IniSettings gIniSettings;
SlideSettings gSlideSettings;

}  // namespace korvane
