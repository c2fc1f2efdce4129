/*
 * Custom texture loads are kept once per path, in first-named order, each stamped by the Add that
 * last named it; InOrder sorts by those stamps.
 */
#include "tessaro/scene/model_contents.h"

#include <algorithm>
#include <numeric>

namespace tessaro {

void CustomTextureLoads::Add(const std::string& path, bool withFallback)
{
    const auto [at, added] = index_.try_emplace(path, loads_.size());
    if (added) {
        loads_.push_back({path, withFallback});
        lastNamed_.push_back(added_++);
        return;
    }
    loads_[at->second].withFallback = withFallback;
    lastNamed_[at->second] = added_++;
}

std::vector<CustomTextureLoad> CustomTextureLoads::InOrder() const
{
    std::vector<size_t> order(loads_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stamps never repeat, so the order is total: Add(a), Add(b), Add(a) stamps a with 2 and b
    // with 1, giving b and then a.
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return lastNamed_[a] < lastNamed_[b]; });
    std::vector<CustomTextureLoad> loads;
    loads.reserve(order.size());
    for (size_t i : order) loads.push_back(loads_[i]);
    return loads;
}

}  // namespace tessaro
