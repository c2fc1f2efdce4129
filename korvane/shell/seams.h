// The seams of Korvane: the routines by which a lower layer calls an upper one
// (the model erases and redraws through the plan drawing, the capture redraws
// the whole plan, the support library inserts symbols...). Each lower layer owns
// its seam, a routine it calls through a pointer; InstallKorvaneSeams fills them
// all with the upper layers' routines. It lives in the shell, the one layer that
// sees every filler. The program's start, the tests, the benchmarks and the fuzz
// targets call it once before anything else; until then every seam does nothing
// (see ARCHITECTURE.md for the list).
#pragma once

namespace korvane {

void InstallKorvaneSeams();

}  // namespace korvane
