/*
 * Defines the single instances of the stroke and outline font tables.
 */
#include "korvane/graphics/vector_font_tables.h"

namespace korvane {

PoliceTraitTable gPoliceTrait;
PoliceContourTable gPoliceContour;

}  // namespace korvane
