// The growable store of dimension records and the dimension count.
#include "korvane/base/cote_store.h"

#include <algorithm>
#include <vector>

#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"

namespace korvane {

CoteBlock gCoteBlock;

namespace {

// Entries by index; std::vector grows its room geometrically, so storing the
// dimensions of a plan one after the other costs amortised constant time.
std::vector<CoteRecord>& Store()
{
    static std::vector<CoteRecord> store;
    return store;
}

}  // namespace

int32_t GetCote(int32_t n)
{
    std::vector<CoteRecord>& s = Store();
    if (n >= 0 && static_cast<size_t>(n) < s.size()) {
        gCoteBlock.current = s[static_cast<size_t>(n)];
        return 1;
    }
    gCoteBlock.current.status = 0;
    return 0;
}

int32_t PutCote(int32_t n)
{
    if (n < 0 || n > kLastCoteSlot) return 0;
    std::vector<CoteRecord>& s = Store();
    size_t index = static_cast<size_t>(n);
    if (index >= s.size()) s.resize(index + 1, CoteRecord{});
    s[index] = gCoteBlock.current;
    return 1;
}

void ClearCotes()
{
    gCoteBlock.count = 0;
    std::vector<CoteRecord>().swap(Store());
    ClearCurrentCote();
}

namespace {

void RaiseCount()
{
    if (RaiseSlotCount(gCoteBlock.count, kMaxCotes)) IgnoreMessage("!Trop de cotes!", "!Too many cotations!");
}

}  // namespace

void AddCote()
{
    RaiseCount();
    InitCote(gCoteBlock.count);
}

void IncCoteCount()
{
    RaiseCount();
}

void DecCoteCount()
{
    gCoteBlock.count = std::max(gCoteBlock.count - 1, 0);
}

int32_t CoteStoreSize()
{
    return static_cast<int32_t>(Store().size());
}

int32_t CoteStoreCapacity()
{
    return static_cast<int32_t>(Store().capacity());
}

}  // namespace korvane
