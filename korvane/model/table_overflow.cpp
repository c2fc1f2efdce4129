/*
 * Keeps, in the global gTableOverflows, how many objects each of the five plan tables had to drop,
 * and turns those counts into the notice shown about an opened plan. Readers and slot routines add
 * to the counts through NoteTableOverflow and NoteRecordRead. ClearTableOverflows wipes the counts
 * and the told flag together. TableOverflowCounts and TableOverflowText read the counts back,
 * pairing each with its table's capacity and names from kTables, whose order must follow
 * OverflowTable.
 */
#include "korvane/model/table_overflow.h"

#include <algorithm>

#include "korvane/base/cote_store.h"
#include "korvane/base/messages.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

namespace korvane {

TableOverflows gTableOverflows;

namespace {

struct TableNames {
    int32_t capacity;
    const char *french, *english;
};

// In the order of OverflowTable.
constexpr TableNames kTables[kOverflowTables] = {
    {kMaxElems, "\xE9l\xE9ments", "elements"}, {kMaxTextes, "textes", "texts"},
    {kMaxCotes, "cotes", "dimensions"},        {kMaxBlocs, "blocs", "blocks"},
    {kMaxColis, "colis", "packages"},
};

}  // namespace

void NoteTableOverflow(OverflowTable table, int64_t dropped)
{
    int64_t& n = gTableOverflows.dropped[static_cast<int32_t>(table)];
    // Negative amounts add nothing, and the total stops at INT32_MAX so that repeated notes cannot
    // grow without bound.
    n = std::min<int64_t>(n + std::max<int64_t>(dropped, 0), INT32_MAX);
}

void NoteRecordRead(OverflowTable table, int32_t n, int32_t capacity, int32_t& read, int32_t& whole)
{
    // With capacity 4,000, record 4,001 gives read 4,000 and whole 4,001 and counts one text as
    // dropped; each later record counts one more.
    read = std::min(n, capacity);
    whole = n;
    if (n > capacity) NoteTableOverflow(table);
}

void ClearTableOverflows()
{
    // Resets the told flag as well, so the next plan's overflow is said again.
    gTableOverflows = TableOverflows{};
}

bool AnyTableOverflow()
{
    return std::any_of(std::begin(gTableOverflows.dropped), std::end(gTableOverflows.dropped),
                       [](int64_t n) { return n > 0; });
}

std::string TableOverflowCounts(bool english, std::string_view separator)
{
    std::string counts;
    for (int32_t k = 0; k < kOverflowTables; ++k) {
        const int64_t dropped = gTableOverflows.dropped[k];
        if (dropped <= 0) continue;
        const TableNames& t = kTables[k];
        // The file's total is capacity plus dropped: 50,000 elements with 150,000 dropped read
        // "200000 éléments, 50000 affichés".
        const std::string held = std::to_string(t.capacity + dropped);
        const std::string shown = std::to_string(t.capacity);
        // The separator goes only between two tables' entries, never before the first.
        if (!counts.empty()) counts += separator;
        counts += english ? held + " " + t.english + ", " + shown + " shown"
                          : held + " " + t.french + ", " + shown + " affich\xE9s";
    }
    return counts;
}

std::string TableOverflowText(std::string_view fileName, bool english)
{
    const std::string counts = TableOverflowCounts(english, "\n");
    // A plan with no overflow gives an empty notice rather than an introduction with no counts.
    if (counts.empty()) return {};
    const char* intro =
        english ? "This plan holds more than Korvane can show: what lies beyond its tables is not shown, "
                  "printed or exported."
                : "Ce plan contient plus que Korvane ne peut en montrer : ce qui d\xE9passe ses tables n'est "
                  "ni affich\xE9, ni imprim\xE9, ni export\xE9.";
    return NamedMessage(intro, fileName, counts);
}

}  // namespace korvane
