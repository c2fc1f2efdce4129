/*
 * Defines the plan-on-show records that the readers fill, and clears the current dimension and
 * picture before each file's reading.
 */
#include "korvane/model/plan_records.h"

#include "korvane/base/cote_record.h"
#include "korvane/base/image_store.h"

namespace korvane {

PlanStateWords gPlanState;
CartoucheFields gCartoucheFields;
CompositionTable gCompositionTable;
CadreSymbolPaths gCadreSymbolPaths;
PickNumberBases gPickNumberBases;

void ClearCurrentRecords()
{
    ClearCurrentCote();
    ClearCurrentImage();
}

}  // namespace korvane
