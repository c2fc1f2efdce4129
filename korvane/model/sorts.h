// In-place sorts of parallel lists with removal of empty keys and merging of
// equal keys. All use the same exchange sort (for i, for j from i: exchange
// when key(i) > key(j)), whose order of equal keys the callers rely on.
//
// Lists are C++ arrays whose entry [0] holds list entry 1; n is updated to the
// number of entries kept. A null list is left out.
#pragma once

#include <cstdint>

namespace korvane {

void SortEntiersUnique3(int32_t& n, int32_t* keys, int32_t* list2, int32_t* list3);
void SortEntiersDedup3(int32_t& n, int32_t* keys, int32_t* list2, int32_t* list3);
void SortReelsUnique(int32_t& n, float* keys, int32_t* list2, int32_t* list3);
void SortEntiers5(int32_t& n, int32_t* l1, int32_t* l2, int32_t* l3, int32_t* l4, int32_t* l5, int32_t merge);
void SortEntiers6(int32_t& n, int32_t* l1, int32_t* l2, int32_t* l3, int32_t* l4, int32_t* l5, int32_t* l6,
                  int32_t merge);
// Sorts points along the direction a: by X after turning them by -a, merging X closer than 0.001.
void SortPointsAlong(int32_t& n, float* x, float* y, int32_t* list3, float a);
void SortMultiCle(int32_t& n, int32_t* key1, int32_t flag1, int32_t* key2, int32_t flag2, int32_t* key3,
                  int32_t flag3, int32_t* key4, int32_t flag4, int32_t* key5, int32_t flag5, int32_t* key6,
                  int32_t flag6);

}  // namespace korvane
