// Equipment re-placement: a package or block of formwork equipment put at the
// point and angle it has in one view of a dressing proposal. Members are moved
// and turned so that the block's reference element (its first element member)
// takes the new point and direction, shown or hidden by the package's variant
// word in the view on show and recoloured by that view's phase; the families
// whose shape depends on the view (consoles, platforms, generated shoring) are
// rebuilt by their generator at the new place instead.
//
// Members change in place: a later re-placement starts from where the last one
// left them. Placing a package again at the point it already has moves nothing.
#pragma once

#include <cstdint>

namespace korvane {

// Block b moved so that its reference element starts at (x, y) along angle
// (radians); draw 1 draws each moved member. Nothing for an empty block or one
// without an element member.
void PlaceBloc(int32_t b, float x, float y, float angle, int32_t draw);

// Package p put at (x, y) along angle by its family's step or, for the others,
// member by member; nodraw 1 draws nothing, not even what a generator makes
// (the caller repaints the plan). On return (x, y) has advanced along angle by
// the length of the package's "M" members.
void PlaceBlocMateriel(int32_t p, float& x, float& y, float angle, int32_t nodraw);

// The family steps, each drawing what it moves or makes. done is 1 when the
// step handled the package, 0 when it must be moved member by member.
void PlaceP2M1(int32_t p, float x, float y, float angle);
void PlaceConsolePR20(int32_t p, float x, float y, float angle, int32_t& done);
void PlaceConsoleCP3(int32_t p, float x, float y, float angle, int32_t& done);
void PlaceConsoleCPH(int32_t p, float x, float y, float angle);
void PlacePlateformePPF(int32_t p, float x, float y, float angle);
void PlaceSCS(int32_t p, float x, float y, float angle, int32_t& done);
void PlaceEtaiPRM(int32_t p, float x, float y, float angle);

// Refits compensation piece e ("COMP") between the two wall panels ("BCH1")
// that its axis crosses first; unchanged when fewer than two panels cross it.
void AjusteCOMP(int32_t e);

}  // namespace korvane
