// Measures of the panels of a package, read when the equipment of one view is
// placed again in another so that panel packages keep the spacing of their
// panels: the gap at the corner of a run of wall panels, and the spacings of
// the first three "P2M1" panels.
#pragma once

#include <cstdint>

namespace korvane {

// The gap between the two middle "BCH1"/"COFB" panels of package p when the
// run of panels changes direction; 0 when it runs straight, holds fewer than
// two panels or holds an element coded "AN..".
void MeasureBlocBCH1(int32_t p, float& d);
// The distances between the first points of the first and second and of the
// second and third "P2M1" panels of package p; 0 for a distance without its points.
void GetBlocP2M1Offset(int32_t p, float& d1, float& d2);

}  // namespace korvane
