// PLACEHOLDER: temporary bodies of routines that other parts of the program will
// provide (the point input), so
// that the plan file readers link and run. Each goes away when the real one lands.
#include "korvane/model/pending.h"

namespace korvane {

void SetPointReferenceLength(float) {}

}  // namespace korvane
