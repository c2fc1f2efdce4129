// Prop lines: an element drawn in a prop-line type stands for a row of props
// under a slab or beam. The generators below turn such a source element into
// ordinary plan elements: the line joining the props, the prop heads and, for
// one type, rail sections with their bases. Each generated element is drawn as
// soon as it is made. Nothing here looks for elements generated earlier: the
// caller takes the source element out of the drawing (status 0) before it asks
// for its props, so they are made once.
//
// A full element table stops a generator: what no longer fits is dropped, and
// no slot of another element is overwritten.
#pragma once

#include <cstdint>
#include <vector>

namespace korvane {

// The path of one generator call: the source element's points with its circles
// and arcs walked in chords of the prop spacing.
struct PropLinePath {
    std::vector<float> x, y;

    int32_t Count() const { return static_cast<int32_t>(x.size()); }
};

// The head size of the two generators at the plan's scale: the larger of 50
// and half the scale denominator, and the larger of 100 and the scale
// denominator. A plan without a usable scale takes the minimum.
float GetPropHeadSize();
float GetPropHeadSizeParam();

// Builds the path of element e for the given spacing (rebuilt from empty).
void BuildPropLinePath(int32_t e, float spacing, PropLinePath& path);

// The props of element e: spacing between props, head type 1..25 (types 6, 7
// and 9 to 25 make no heads) and line variant (7: rail sections with bases).
void GenEtaisLigne(int32_t e, float spacing, int32_t type, int32_t variant);
// The props of element e from its own parameters: the first prop at first from
// the start of each segment, then one every spacing.
void GenEtaisLigneParam(int32_t e, int32_t first, int32_t spacing);

// One head of type 1..8 at (x, y) for a line of direction angle, moved by
// offset along it; other types make nothing.
void GenTeteEtai(int32_t type, float size, float x, float y, float angle, int32_t offset);
// The line of one path segment P1P2: one line element coded after the variant
// (CLO1 to CLO9, CLO* above 9), or rail sections with bases for variant 7.
void GenSocle(const char* code, float x1, float y1, float x2, float y2, int32_t variant);

// The head builders, each with the element code given.
void GenTeteCarree(const char* code, float size, float x, float y, float angle, int32_t offset);
void GenTeteRonde(const char* code, float size, float x, float y, float angle, int32_t offset);
void GenTeteLaterale(const char* code, float size, float x, float y, float angle, int32_t offset);
void GenTeteCarreeDouble(const char* code, float size, float x, float y, float angle);
void GenTeteRondeDouble(const char* code, float size, float x, float y, float angle);

}  // namespace korvane
