// The phase display of elements: the phased display (every wall, post, beam,
// sill, lintel, slab and stair in the colour and fill of its own phase) and the
// cell display (elements judged against the phase of the view on show; a slab
// shows by a pattern which of its stages fall in that phase).
#pragma once

#include <cstdint>

namespace korvane {

// The phased display and the cell display: may change the pen colour c and the
// fill code h of element e (ph is the phase the drawing works with) and select
// the pen; false when the element is not to be drawn.
bool ApplyElemPhaseRules(int32_t e, int32_t ph, int32_t& c, int32_t& h);

// Pen colour c and fill code h of element e in the phased display; written
// only when ph is not 0.
void GetElemPhaseCouleur(int32_t e, int32_t ph, int32_t& c, int32_t& h);

// The fill code h of slab e for phase p by the phases of its stages, and a
// state: 2 when p comes before the slab's first stage or it has no stage
// phases, 1 when the slab is finished before p or a stage pattern was chosen,
// 0 when no stage matched.
void GetDalleHachure(int32_t e, int32_t p, int32_t& h, int32_t& state);

}  // namespace korvane
