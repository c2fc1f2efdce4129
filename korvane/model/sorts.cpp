// Sorts of parallel lists.
#include "korvane/model/sorts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "korvane/model/elem_geometry.h"

namespace korvane {

namespace {

// A set of parallel lists rearranged together by an order of old positions.
class ListSet {
   public:
    // A null list is skipped, so callers may pass null for lists they do not have; the key list is
    // added like any other and is rearranged with the rest.
    void Add(int32_t* list)
    {
        if (list) ints_.push_back(list);
    }
    void Add(float* list)
    {
        if (list) floats_.push_back(list);
    }
    // Entry k of every list takes old entry order[k].
    void Apply(const std::vector<int32_t>& order)
    {
        for (int32_t* l : ints_) Reorder(l, order);
        for (float* l : floats_) Reorder(l, order);
    }

   private:
    template <typename T>
    static void Reorder(T* list, const std::vector<int32_t>& order)
    {
        // Only old entries 0 up to the largest position named in order are copied, because removal
        // and merging can leave order shorter than the list; entries past the new count are not
        // written.
        std::vector<T> old(list, list + MaxIndex(order));
        for (size_t k = 0; k < order.size(); ++k) list[k] = old[static_cast<size_t>(order[k])];
    }
    static size_t MaxIndex(const std::vector<int32_t>& order)
    {
        size_t m = 0;
        // The largest old position plus one, and 0 for an empty order: order {2, 0} gives 3.
        for (int32_t v : order) m = std::max(m, static_cast<size_t>(v) + 1);
        return m;
    }
    std::vector<int32_t*> ints_;
    std::vector<float*> floats_;
};

std::vector<int32_t> Identity(int32_t n)
{
    // A negative n gives an empty order.
    std::vector<int32_t> order(static_cast<size_t>(std::max(n, 0)));
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int32_t>(k);
    return order;
}

// The exchange sort on an order: `greater(a, b)` compares the entries at old positions a and b.
template <typename Greater>
void ExchangeSort(std::vector<int32_t>& order, Greater greater)
{
    // After pass i the smallest remaining key sits at i. Keys 3, 1, 2 take the order {0,1,2} to
    // {1,0,2} and then {1,2,0}, ascending. Equal keys are never swapped with each other, but a
    // swap across them can change their order, and that order decides which one MergeEqual keeps.
    // The sort takes n² comparisons.
    size_t n = order.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i; j < n; ++j)
            if (greater(order[i], order[j])) std::swap(order[i], order[j]);
}

template <typename Empty>
void RemoveEmpty(std::vector<int32_t>& order, Empty empty)
{
    std::vector<int32_t> kept;
    for (int32_t k : order)
        if (!empty(k)) kept.push_back(k);
    order.swap(kept);
}

// Keeps the last entry of each run of equal keys.
template <typename Differ>
void MergeEqual(std::vector<int32_t>& order, Differ differ)
{
    // Each entry is compared with the one just before it, not with the first of its run, so a
    // chain of small steps merges into a single entry.
    if (order.size() < 2) return;
    std::vector<int32_t> kept;
    for (size_t i = 1; i < order.size(); ++i)
        if (differ(order[i], order[i - 1])) kept.push_back(order[i - 1]);
    kept.push_back(order.back());
    order.swap(kept);
}

void SortIntLists(int32_t& n, int32_t* keys, ListSet& lists, bool removeEmpty, bool merge)
{
    // Null keys or n ≤ 0 leave n and every list untouched. The steps run as sort, then dropping
    // keys equal to 0, then merging equal keys, and only then are the lists rearranged, once.
    if (keys == nullptr || n <= 0) return;
    std::vector<int32_t> order = Identity(n);
    ExchangeSort(order, [&](int32_t a, int32_t b) { return keys[a] > keys[b]; });
    if (removeEmpty) RemoveEmpty(order, [&](int32_t k) { return keys[k] == 0; });
    if (merge) MergeEqual(order, [&](int32_t a, int32_t b) { return keys[a] != keys[b]; });
    lists.Apply(order);
    n = static_cast<int32_t>(order.size());
}

}  // namespace

namespace {

void SortThreeLists(int32_t& n, int32_t* keys, int32_t* list2, int32_t* list3, bool removeEmpty)
{
    ListSet lists;
    lists.Add(keys);
    lists.Add(list2);
    lists.Add(list3);
    SortIntLists(n, keys, lists, removeEmpty, true);
}

}  // namespace

void SortEntiersUnique3(int32_t& n, int32_t* keys, int32_t* list2, int32_t* list3)
{
    // Drops zero keys and merges equal keys.
    SortThreeLists(n, keys, list2, list3, true);
}

void SortEntiersDedup3(int32_t& n, int32_t* keys, int32_t* list2, int32_t* list3)
{
    // Keeps zero keys but still merges equal keys.
    SortThreeLists(n, keys, list2, list3, false);
}

void SortReelsUnique(int32_t& n, float* keys, int32_t* list2, int32_t* list3)
{
    if (keys == nullptr || n <= 0) return;
    ListSet lists;
    lists.Add(keys);
    lists.Add(list2);
    lists.Add(list3);
    std::vector<int32_t> order = Identity(n);
    ExchangeSort(order, [&](int32_t a, int32_t b) { return keys[a] > keys[b]; });
    // A key counts as empty when its magnitude is at most 0.001, or when it is NaN, since the
    // comparison is false for NaN.
    RemoveEmpty(order, [&](int32_t k) { return !(std::fabs(keys[k]) > 0.001f); });
    // Sorted ascending, so the difference is never negative. Keys 1.0, 1.0008 and 1.0016 differ by
    // 0.0008 step by step, and only the entry holding 1.0016 is kept.
    MergeEqual(order, [&](int32_t a, int32_t b) { return keys[a] - keys[b] > 0.001f; });
    lists.Apply(order);
    n = static_cast<int32_t>(order.size());
}

void SortEntiers5(int32_t& n, int32_t* l1, int32_t* l2, int32_t* l3, int32_t* l4, int32_t* l5, int32_t merge)
{
    SortEntiers6(n, l1, l2, l3, l4, l5, nullptr, merge);
}

void SortEntiers6(int32_t& n, int32_t* l1, int32_t* l2, int32_t* l3, int32_t* l4, int32_t* l5, int32_t* l6,
                  int32_t merge)
{
    ListSet lists;
    for (int32_t* l : {l1, l2, l3, l4, l5, l6}) lists.Add(l);
    // l1 is the key. Zero keys are always dropped; equal keys are merged only when merge is
    // non-zero.
    SortIntLists(n, l1, lists, true, merge != 0);
}

void SortPointsAlong(int32_t& n, float* x, float* y, int32_t* list3, float a)
{
    if (x == nullptr || y == nullptr || n <= 0) return;
    // Points are turned about the origin by -a so that direction a lies along X; after sorting and
    // merging, the kept points are turned back by a.
    for (int32_t k = 0; k < n; ++k) RotatePoint(0.0f, 0.0f, x[k], y[k], -a, x[k], y[k]);
    ListSet lists;
    lists.Add(x);
    lists.Add(y);
    lists.Add(list3);
    std::vector<int32_t> order = Identity(n);
    ExchangeSort(order, [&](int32_t p, int32_t q) { return x[p] > x[q]; });
    // Nothing is dropped as empty here. A point whose turned X lies within 0.001 of the previous
    // one is merged with it, and the last of such a run is kept.
    MergeEqual(order, [&](int32_t p, int32_t q) { return x[p] - x[q] > 0.001f; });
    lists.Apply(order);
    n = static_cast<int32_t>(order.size());
    for (int32_t k = 0; k < n; ++k) RotatePoint(0.0f, 0.0f, x[k], y[k], a, x[k], y[k]);
}

void SortMultiCle(int32_t& n, int32_t* key1, int32_t flag1, int32_t* key2, int32_t flag2, int32_t* key3,
                  int32_t flag3, int32_t* key4, int32_t flag4, int32_t* key5, int32_t flag5, int32_t* key6,
                  int32_t flag6)
{
    // Nothing is done unless flag1 is 1 and key1 is present. Every non-null key list is
    // rearranged, also those whose flag stops the passes.
    if (flag1 != 1 || key1 == nullptr || n <= 0) return;
    int32_t* keys[6] = {key1, key2, key3, key4, key5, key6};
    int32_t flags[6] = {flag1, flag2, flag3, flag4, flag5, flag6};
    ListSet lists;
    for (int32_t* k : keys) lists.Add(k);
    std::vector<int32_t> order = Identity(n);
    ExchangeSort(order, [&](int32_t a, int32_t b) { return key1[a] > key1[b]; });
    // Pass p sorts key p among entries whose earlier keys are all equal.
    for (int p = 1; p < 6 && flags[p] == 1 && keys[p] != nullptr; ++p) {
        // The comparator answers false across entries whose earlier keys differ, so swaps happen
        // only inside a group. The earlier passes made each group contiguous, and swapping within
        // a group keeps it in place.
        ExchangeSort(order, [&](int32_t a, int32_t b) {
            for (int q = 0; q < p; ++q)
                if (keys[q][a] != keys[q][b]) return false;
            return keys[p][a] > keys[p][b];
        });
    }
    // Only entries whose first key is 0 are dropped; equal keys are not merged.
    RemoveEmpty(order, [&](int32_t k) { return key1[k] == 0; });
    lists.Apply(order);
    n = static_cast<int32_t>(order.size());
}

}  // namespace korvane
