// Copy and move of plan objects: an element, text or dimension copied into
// another slot with a shift (and, for some, a turn), the whole plan moved, and
// a block repeated along a step.
#pragma once

#include <cstdint>

namespace korvane {

// Copies element n into slot p moved by (dx, dy), per-view words of the plan's
// views included; with n = p the element moves in place.
void CopyElem(int32_t n, int32_t p, float dx, float dy);
void CopyTexte(int32_t n, int32_t p, float dx, float dy);
// Copies dimension n as dimension q, moved (point 1 of a marker stays); detach
// not 0 clears both element attachments. Nothing for n or q below 1.
void CopyCote(int32_t n, int32_t q, float dx, float dy, int32_t detach);
// Turns every vertex of element p by a (radians) about (x0, y0), in place.
void TurnElem(int32_t p, float x0, float y0, float a);
void CopyElemRotation(int32_t n, int32_t p, float x0, float y0, float dx, float dy, float a);
void CopyElem3D(int32_t n, int32_t p, float dx, float dy, float dz);
void CopyElemRotationPropre(int32_t n, int32_t p, float dx, float dy, float a);
void CopyTexteRotation(int32_t n, int32_t p, float x0, float y0, float dx, float dy, float a);
void CopyCoteRotation(int32_t n, int32_t q, float x0, float y0, float dx, float dy, float a);
// Makes count copies of block b at steps (k dx, k dy), each turned by a about its source object.
void RepeatBloc(int32_t b, int32_t count, float dx, float dy, float a);

// Moves the objects of the view on show by (dx, dy) and redraws; mode 1 leaves
// out objects whose status is above 200. A zero shift is designated by the user
// with a point before and a point after the move (the pictures of the view on
// show move too); a cancel moves nothing and redraws nothing.
void MovePlan(float dx, float dy, int32_t mode);

}  // namespace korvane
