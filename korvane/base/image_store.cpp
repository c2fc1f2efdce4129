/*
 * Keeps the plan's pictures in a vector indexed by number and passes them one at a time through
 * gImageArea.current: PutImage copies that record into slot n, GetImage copies slot n back into
 * it.
 */
#include "korvane/base/image_store.h"

#include <vector>

#include "korvane/base/image_files.h"

namespace korvane {

ImageArea gImageArea;

namespace {

// Indexed as the plan code numbers its pictures; entry 0 is not used by it.
std::vector<ImageRecord> gStore;

}  // namespace

int32_t GetImage(int32_t n)
{
    if (n >= 0 && static_cast<size_t>(n) < gStore.size()) {
        gImageArea.current = gStore[static_cast<size_t>(n)];
    } else {
        ClearCurrentImage();
    }
    return 1;
}

int32_t PutImage(int32_t n)
{
    if (n < 0) return 1;
    size_t index = static_cast<size_t>(n);
    // Gaps are filled with zeroed records: storing 5 into an empty store makes six entries.
    if (index >= gStore.size()) gStore.resize(index + 1, ImageRecord{});
    gStore[index] = gImageArea.current;
    return 1;
}

void ClearImages()
{
    gImageArea.count = 0;
    // Swapping with an empty vector frees the memory too.
    std::vector<ImageRecord>().swap(gStore);
    ClearImageCache();
    ClearCurrentImage();
}

void ClearCurrentImage()
{
    gImageArea.current = ImageRecord{};
}

int32_t ImageStoreSize()
{
    return static_cast<int32_t>(gStore.size());
}

}  // namespace korvane
