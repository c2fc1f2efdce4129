// The heap's trim threshold and its number of heaps (glibc).
#include "platform/memory/heap_policy.h"

#include <malloc.h>

#include <algorithm>
#include <climits>

namespace plat {

void KeepFreedHeapTop(size_t bytes)
{
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<size_t>(bytes, INT_MAX)));
}

void LimitThreadHeaps(int count)
{
    mallopt(M_ARENA_MAX, std::max(count, 1));
}

}  // namespace plat
