// The counts of generated strokes per element and per whole-plan drawing.
#include "korvane/graphics/stroke_budget.h"

#include "korvane/graphics/contour_refusals.h"

namespace korvane {

namespace {

// elem and plan hold strokes already taken. planDepth counts the PlanStrokes objects alive, so
// with nesting only the outermost one resets the counts and reports.
struct Counts {
    int64_t elem = 0;
    int64_t plan = 0;
    int32_t planDepth = 0;
    bool cut = false;  // the whole-plan drawing left strokes out
};

Counts gCounts;

}  // namespace

void BeginElemStrokes()
{
    gCounts.elem = 0;
}

PlanStrokes::PlanStrokes()
{
    // The comma operator puts both resets under the if. An inner PlanStrokes joins the running
    // plan count instead of restarting it.
    if (gCounts.planDepth++ == 0) gCounts.plan = 0, gCounts.cut = false;
}

PlanStrokes::~PlanStrokes()
{
    // The notice appears once, when the outermost scope ends, and only if a refusal happened
    // during it. cut stays set afterwards, so PlanStrokesCut still answers for the last drawing.
    if (--gCounts.planDepth == 0 && gCounts.cut)
        ReportDrawingNotice(
            "Hachures coup\xE9"
            "es : ce plan demande plus de traits qu'un dessin n'en trace ; une partie de "
            "ses hachures, pointill\xE9s ou motifs n'est pas dessin\xE9"
            "e.",
            "Hatching cut: this plan asks for more strokes than a drawing traces; part of its hatching, "
            "dashes or patterns is not drawn.");
}

namespace {

// Notes a refusal inside a whole-plan drawing.
bool Refused()
{
    // Outside a whole-plan drawing a refusal records nothing; the caller still gets false.
    if (gCounts.planDepth > 0) gCounts.cut = true;
    return false;
}

}  // namespace

bool TakeStrokes(int64_t count)
{
    // All or nothing: with elem at 249990, a request for 20 is refused entirely even though 10
    // would still fit.
    if (gCounts.elem + count > kMaxElemStrokes) return Refused();
    if (gCounts.planDepth > 0 && gCounts.plan + count > kMaxPlanStrokes) return Refused();
    gCounts.elem += count;
    // plan also grows outside a whole-plan drawing. The next outermost PlanStrokes resets it to 0.
    gCounts.plan += count;
    return true;
}

bool StrokesLeft()
{
    if (gCounts.elem < kMaxElemStrokes && (gCounts.planDepth == 0 || gCounts.plan < kMaxPlanStrokes))
        return true;
    return Refused();
}

int64_t PlanStrokesTaken()
{
    return gCounts.plan;
}

bool PlanStrokesCut()
{
    return gCounts.cut;
}

}  // namespace korvane
