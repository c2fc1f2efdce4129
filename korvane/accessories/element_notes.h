// Dimension notes of equipment elements: the length of a post and the two side
// lengths of a panel, written beside the element as it is drawn, straight to
// the drawing layer (no text of the plan is made). A switch of the plan model
// governs them: only the value 1 draws them, and nothing in the viewer sets it.
#pragma once

#include <cstdint>

namespace korvane {

// The note switch: 0 at start; 1 draws the notes.
extern int32_t gElemNoteSwitch;

// The note of element e when the switch is on: posts POSC and POPR get their
// length, panels PANT their two side lengths.
void DrawElemCoteNote(int32_t e);
// 1 when element e's code is POPR or POSC, begins with PAN or TET, or is T360,
// T180 or T090; else 0.
int32_t IsElemAnnote(int32_t e);

}  // namespace korvane
