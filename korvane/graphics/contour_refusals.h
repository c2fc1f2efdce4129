// The messages of the outline builders when they refuse an element (an ellipse
// they cannot outline), and the notices of a whole drawing (strokes cut at the
// bound). A refusal is told once per element and plan, a drawing's notice once
// per plan on screen and once per print or export; neither is told during the
// unattended show of a presentation, nor from inside the drawing: they wait in
// a short queue, and the main window shows them when its message
// kMsgContourRefus arrives, after the drawing that found them has ended.
#pragma once

#include <cstdint>

#include "platform/app/message.h"

namespace korvane {

inline constexpr plat::MessageId kMsgContourRefus = plat::kMsgUser + 20;

// Notes the refusal of element e (its vertex list as it stands names it, so a
// scratch copy of an element is the same element) with its French and English
// texts (static strings).
void ReportContourRefus(int32_t e, const char* french, const char* english);
// Notes a notice of the drawing in progress (static strings): on screen the
// first of a plan is kept, on paper and in DXF every one (a notice already
// waiting is not kept twice).
void ReportDrawingNotice(const char* french, const char* english);
// Shows the waiting refusals and notices, one box each (ShowMessageLangue); does nothing
// when called again from one of its own boxes, and waits while the plan is being
// captured. While the boxes show, no new capture is made: their loops repaint
// the window from the last one.
void ShowPendingContourRefus();
// The number of refusals waiting.
int32_t PendingContourRefusCount();
// Forgets which elements were told (a new plan).
void ForgetContourRefus();

}  // namespace korvane
