// The calque table and its default calques.
#include "korvane/base/calques.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"

namespace korvane {

CalqueTable gCalqueTable;

// Indices outside 1..10 are ignored, so entry 0 is never touched. The origin is kept in gVueTable
// at the same index.
void ResetCalqueEntry(int32_t i)
{
    if (i < 1 || i > kMaxCalques) return;
    CalqueTable& t = gCalqueTable;
    gVueTable.originX[i] = 0.0f;
    gVueTable.originY[i] = 0.0f;
    t.scale[i] = static_cast<float>(kCalqueUnset);
    t.paperFormat[i] = kCalqueUnset;
    std::memset(t.code2[i], ' ', 2);
    t.titleOption[i] = 0;
    t.titleBlockType[i] = kCalqueUnset;
    t.unlisted[i] = 1;
    BlankField(t.name[i]);
    BlankField(t.title1[i]);
    BlankField(t.title2[i]);
}

void ClearCalqueEntries()
{
    for (int32_t i = 1; i <= kMaxCalques; ++i) ResetCalqueEntry(i);
}

void CreateDefaultCalques()
{
    CalqueTable& t = gCalqueTable;
    // The capacity is clamped to 0..10 so that the loop never indexes past the arrays. Entries 1
    // to 3 are written below even when the capacity is 0.
    int32_t capacity = std::clamp(t.capacity, 0, kMaxCalques);
    for (int32_t i = 1; i <= capacity; ++i) ResetCalqueEntry(i);
    // Only entry 1 takes the plan's scale, paper format and title-block type. Entries 2 and 3 keep
    // the unset values and get only names.
    t.scale[1] = gPlanSettings.currentScale;
    t.paperFormat[1] = gPlanSettings.paperFormat;
    t.titleBlockType[1] = gPlanSettings.titleBlockType;
    t.count = 3;
    // Interface language 1 chooses the French names and any other value the English ones.
    // "Structure" is the same in both.
    bool french = gPlanSettings.interfaceLanguage == 1;
    SetField(t.name[1], "Structure");
    SetField(t.name[2], french ? "Ouvertures" : "Openings");
    SetField(t.name[3], french ? "Phasage" : "Phasing");
}

}  // namespace korvane
