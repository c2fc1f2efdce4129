#include "korvane/model/plan_records.h"

namespace korvane {

PlanStateWords gPlanState;
CartoucheFields gCartoucheFields;
CompositionTable gCompositionTable;
CadreSymbolPaths gCadreSymbolPaths;
PickNumberBases gPickNumberBases;

}  // namespace korvane
