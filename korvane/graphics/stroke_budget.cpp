// The counts of generated strokes per element and per whole-plan drawing.
#include "korvane/graphics/stroke_budget.h"

namespace korvane {

namespace {

struct Counts {
    int64_t elem = 0;
    int64_t plan = 0;
    int32_t planDepth = 0;
};

Counts gCounts;

}  // namespace

void BeginElemStrokes()
{
    gCounts.elem = 0;
}

PlanStrokes::PlanStrokes()
{
    if (gCounts.planDepth++ == 0) gCounts.plan = 0;
}

PlanStrokes::~PlanStrokes()
{
    --gCounts.planDepth;
}

bool TakeStrokes(int64_t count)
{
    if (gCounts.elem + count > kMaxElemStrokes) return false;
    if (gCounts.planDepth > 0 && gCounts.plan + count > kMaxPlanStrokes) return false;
    gCounts.elem += count;
    gCounts.plan += count;
    return true;
}

bool StrokesLeft()
{
    return gCounts.elem < kMaxElemStrokes && (gCounts.planDepth == 0 || gCounts.plan < kMaxPlanStrokes);
}

int64_t PlanStrokesTaken()
{
    return gCounts.plan;
}

}  // namespace korvane
