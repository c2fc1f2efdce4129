// Panel width models (see panel_widths.h).
#include "korvane/model/panel_widths.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/sorts.h"
#include "platform/files/paths.h"

namespace korvane {

// Namespace-scope storage starts at zero, so system 0 is in force until SetSystemeBanche is
// called.
int32_t gSystemeBanche;
// Zero-initialised too; a count of 0 makes the first decomposition or lookup call
// LoadModelesBanches.
LargeurBancheTable gLargeurBancheTable;

namespace {

// Stores widths from index 1 on and sets count to the number given, so every entry listed counts,
// zeros included.
void SetWidths(std::initializer_list<int32_t> widths)
{
    int32_t k = 0;
    for (int32_t w : widths) gLargeurBancheTable.width[++k] = w;
    gLargeurBancheTable.count = k;
}

// The widths of one system in the model file; false when the file is missing
// or a line does not read.
bool ReadModelFile(int32_t system)
{
    // The model file sits under the install root; a missing file leaves the table untouched.
    const std::string path = gFolderRecord.installRoot + "\\TALV\\prog\\fic\\ModelesBanches.txt";
    if (FileExists(path) == 0) return false;
    std::ifstream in(plat::NativePath(path), std::ios::binary);
    if (!in) return false;
    // Widths of the system as they come; beyond this many the file is not a
    // width model (a system has a handful), and the rest is not read.
    constexpr int32_t kMaxListed = 1000;
    int32_t found[kMaxListed];
    int32_t n = 0;
    std::string line;
    // Stops after kMaxListed matching widths so the fixed array found cannot overflow.
    while (n < kMaxListed && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Pads short lines with spaces to 9 columns so both fixed fields can be read: system
        // number in columns 1-3, width in columns 5-9.
        line.resize(std::max<size_t>(line.size(), 9), ' ');
        int32_t number = 0, width = 0;
        // A single unreadable line aborts the whole load and keeps the old table, even if widths
        // were already collected.
        if (!ReadFixedInt(line.data(), 3, number) || !ReadFixedInt(line.data() + 4, 5, width)) return false;
        if (number == system) found[n++] = width;
    }
    // Sorted, then reversed so that the order is the header's largest first.
    SortEntiersUnique3(n, found, nullptr, nullptr);
    ReverseEntiers(found, n);
    // Keeps at most kMaxLargeursBanche widths, the largest ones after the reversal.
    n = std::min(n, kMaxLargeursBanche);
    std::copy(found, found + n, gLargeurBancheTable.width + 1);
    gLargeurBancheTable.count = n;
    return true;
}

void LoadWhenEmpty()
{
    if (gLargeurBancheTable.count == 0) LoadModelesBanches(gSystemeBanche);
}

// Clamped because the dressing reader may store any count; loops then stay inside
// width[1..kMaxLargeursBanche].
int32_t TableCount()
{
    return std::clamp(gLargeurBancheTable.count, 0, kMaxLargeursBanche);
}

}  // namespace

void SetSystemeBanche(int32_t number)
{
    gSystemeBanche = number;
}

void LoadModelesBanches(int32_t system)
{
    // Systems 9, 13 to 15, 18 to 50 and above 59 match no case and leave the table as it was.
    if (system < 9) {
        SetWidths({2500, 1250, 625});
    } else if (system >= 10 && system <= 12) {
        SetWidths({2500, 1250, 900, 600, 300});
    } else if (system == 16) {
        // Eight widths are written but count is reset to 4, so only 2500, 1250, 625 and 300 are
        // used.
        SetWidths({2500, 1250, 625, 300, 0, 0, 0, 0});
        gLargeurBancheTable.count = 4;
    } else if (system == 17) {
        SetWidths({2400, 1200, 600, 300, 150});
    } else if (system >= 51 && system <= 59) {
        ReadModelFile(system);
    }
}

// Greedy, largest first: length 3000 with 2500, 1250, 625 takes one 2500 and then, with no width
// fitting the 500 left, ends with a 500 piece.
void DecomposeLongueurBanches(int32_t length, int32_t& count, int32_t* widths, int32_t capacity)
{
    count = 0;
    LoadWhenEmpty();
    // total + rest always equals length; total is what the pieces placed so far cover.
    int64_t rest = length, total = 0;
    for (int32_t k = 1; k <= TableCount(); ++k) {
        const int64_t w = gLargeurBancheTable.width[k];
        if (w <= 0) continue;  // a width of 0 holds no panel
        // n is rest divided by w, rounded up; rest 0 still gives n = 1, which the next check
        // undoes.
        int64_t n = (rest - 1) / w + 1;
        total += n * w;
        // Rounding up can overshoot by less than one width, so one decrement is enough to bring
        // total back to length or below.
        if (total > length) --n, total -= w;
        rest -= n * w;
        for (int64_t j = 0; j < n && count < capacity; ++j) widths[count++] = static_cast<int32_t>(w);
    }
    // The remainder piece is added only when the widths did not reach length exactly.
    if (total < length && count < capacity) widths[count++] = static_cast<int32_t>(length - total);
}

// Scans downward without stopping, so the last match kept is the lowest index.
int32_t FindLargeurBanche(int32_t w)
{
    LoadWhenEmpty();
    int32_t found = 0;
    for (int32_t k = TableCount(); k >= 1; --k)
        if (gLargeurBancheTable.width[k] == w) found = k;
    return found;
}

}  // namespace korvane
