/*
 * Defines the one global instance of each shared plan-model record, including generator and
 * dressing state. Each instance is default-constructed in static storage.
 */
#include "korvane/base/records.h"

#include "korvane/base/generator_state.h"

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
GeneratorState gGeneratorState;
DressingSettings gDressingSettings;

}  // namespace korvane
