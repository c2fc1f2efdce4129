// Openings and the point-in-polygon test. Openings are elements of their own
// ("OUVM" in walls, "OUVD" in slabs) with no stored link to their host: the
// host is found geometrically, an opening belonging to the wall or slab whose
// outline holds its vertices.
//
// During a drawing pass (OuverturePass) the openings are indexed by their
// bounding boxes, so that finding the openings of every wall and slab of a plan
// does not test every opening against every host; the answers, their order
// and their caps are those of the plain search.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/model/geometry.h"  // LocatePointPolygone

namespace korvane {

inline constexpr int32_t kMaxOuverturesMur = 100;
inline constexpr int32_t kMaxOuverturesDalle = 500;

// Mode 1: the openings of wall (slab) e, in table order, at most 100 (500).
// Mode 2: in host, the first wall (slab) that holds opening o, or 0. Both
// outputs are emptied on entry.
void FindOuverturesMur(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host);
void FindOuverturesDalle(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host);
// FindOuverturesMur, then in mode 1 only the openings whose height range meets the wall's.
void FindOuverturesMurNiveau(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host);

// A wall opening ("OUVM") or slab opening ("OUVD") takes the phase of the wall
// or slab that holds it (0 when none does); a slab opening also loses its fill code.
void TakeOuvertureHostPhase(int32_t o);

// Turns the first n vertices of opening o in the table so that its first side
// is the longer one (RotateVertexList). An opening whose vertex n + 1 closed its
// outline on vertex 1 is closed again on the new vertex 1. An opening with more
// vertices (diagonals, door swing, centre line after its outline) is left as it
// is: those vertices are laid out on its corners as they stand.
void RotateOuvertureCorners(int32_t o, int32_t n);

// Removes entry i (1-based) of the first n entries of list and lowers n.
void RemoveListeItem(int32_t i, int32_t* list, int32_t& n);

// While one lives, the opening searches use an index of the openings built
// when the outermost pass began; elements added later are searched plainly.
class OuverturePass {
   public:
    OuverturePass();
    ~OuverturePass();
    OuverturePass(const OuverturePass&) = delete;
    OuverturePass& operator=(const OuverturePass&) = delete;
};

}  // namespace korvane
