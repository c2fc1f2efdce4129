// Routines of other parts of the program that the plan file readers call but
// that are not written yet. Each is declared under the name it will have; its
// temporary body lives in pending_stubs.cpp and goes away when the real one lands.
#pragma once

#include <cstdint>

#include "korvane/graphics/gdi_boxes.h"

namespace korvane {

// The reference length of the point input (a real of the drawing layer's input block).
void SetPointReferenceLength(float length);

}  // namespace korvane
