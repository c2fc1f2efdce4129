// Boxes of the plan model that need only its tables: the box of one element
// from its vertices and the box of the concrete structure. The boxes of the
// drawn outlines, of the whole drawing and the re-centring on the sheet are
// built over them by the plan drawing and the shell.
//
// Every search starts from 1.0e7 for the minima and -1.0e7 for the maxima
// (1.0e6 and -1.0e6 for the structure); a search that finds nothing leaves them.
#pragma once

#include <cstdint>

namespace korvane {

// Box of element e from its vertices: a first vertex of kind 3 or 5 gives the box
// of that circle or ellipse (the larger half-axis both ways); a vertex of kind 4
// adds the box of the circle through the next vertex about it.
void GetElemExtents(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax);

// Box of the concrete structure: elements of status 1..9 coded MUR or DAL (first
// three letters), POTO, OUVM, OUVD or POUT, over their vertices that are neither
// circle nor arc centres.
void GetStructureExtents(float& xmin, float& ymin, float& xmax, float& ymax);

}  // namespace korvane
