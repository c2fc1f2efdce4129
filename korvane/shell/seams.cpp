#include "korvane/shell/seams.h"

#include "korvane/base/point_input.h"
#include "korvane/base/support.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/dressing_file.h"
#include "korvane/plan/motif_outlines.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbole_file.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/point_request.h"
#include "korvane/shell/presentation.h"
#include "korvane/view/plan_view.h"
#include "korvane/view/printing.h"

namespace korvane {

void InstallKorvaneSeams()
{
    // base: the point requests of the plan code, and the symbol insertion of the support library.
    SetPointInputRoutine(AwaitInput);
    SetSymbolInsertion(InsertSymbole);
    // model: the drawing of single objects (erasing by drawing, the generators'
    // output, the re-placement of equipment) and the refresh and pick highlight;
    // and the new empty drawing of the dressing reader.
    SetModelDrawingHooks({DrawElem, RefreshPlan, HighlightObjet, DrawTexte, DrawCote});
    SetHabillageNewDrawing(NewDrawing);
    // graphics: the whole-plan drawing of the capture, the paper format that
    // InitGraphics sets, the shell's windows the input loops serve, and the
    // motif reader's outlines and symbol layout.
    SetPlanRedraw(RedrawPlan);
    SetFormatRoutine(SetFormatWhereShown);
    SetLoopWindowsSource(ShellLoopWindows);
    SetMotifReaderHooks({GetMotifElemOutline, ReadMotifSymbolLayout});
    // view: the name a print of the plan on show bears, as the print of its
    // list names its page.
    SetShownPlanNaming(ShownPlanName);
}

}  // namespace korvane
