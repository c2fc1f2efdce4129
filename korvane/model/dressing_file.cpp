// The dressing reader's entry and what its two layouts share.
#include "korvane/model/dressing_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/support.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_shared.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/panel_widths.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/model/record_readers.h"
#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"

namespace korvane {

namespace {

// Set by SetHabillageNewDrawing; DressingNewDrawing does nothing until it is set.
NewDrawingRoutine gNewDrawing = nullptr;
// The file ReadHabillage reads, which its error box names (empty: bytes given
// without a file).
std::string gReadingFile;

// Names the file read in the error boxes while it lives.
class ReadingFile {
   public:
    // The destructor empties the name, so error boxes shown after the reading name no file.
    explicit ReadingFile(std::string name) { gReadingFile = std::move(name); }
    ~ReadingFile() { gReadingFile.clear(); }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
};

// Nested blocks (members of kind 4) that would close a cycle are dropped: a walk
// from each block down its nested blocks, in colours.
void DropCyclicNesting()
{
    BlocTable& t = gBlocTable;
    const int32_t count = std::clamp(t.count, 0, kMaxBlocs);
    // Colour 1 marks the blocks on the current walk, so a nested block of colour 1 closes a cycle.
    // A block of colour 2 is already finished, and a second link to it is kept.
    std::vector<uint8_t> colour(static_cast<size_t>(count) + 1, 0);  // 0 new, 1 on the walk, 2 done
    struct Step {
        int32_t b, k;
    };
    std::vector<Step> walk;
    for (int32_t root = 1; root <= count; ++root) {
        if (colour[static_cast<size_t>(root)] != 0) continue;
        walk.push_back({root, 0});
        colour[static_cast<size_t>(root)] = 1;
        while (!walk.empty()) {
            // For example, when block 1 holds block 2 and block 2 holds block 1, the walk from 1
            // reaches 2, finds 1 still at colour 1, and drops that member of block 2; block 1
            // keeps block 2.
            Step& s = walk.back();
            const int32_t b = s.b;
            if (++s.k > std::clamp(t.memberCount[b], 0, kMaxBlocMembres)) {
                colour[static_cast<size_t>(b)] = 2;
                walk.pop_back();
                continue;
            }
            if (t.memberKind[b][s.k] != kMembreBloc) continue;
            const int32_t c = t.memberIndex[b][s.k];
            // A block holding itself is at colour 1 as well, so it is dropped; a number outside
            // 1..count is also dropped.
            if (c < 1 || c > count || colour[static_cast<size_t>(c)] == 1) {
                t.memberKind[b][s.k] = 0;  // marked, removed below
                continue;
            }
            if (colour[static_cast<size_t>(c)] == 0) {
                colour[static_cast<size_t>(c)] = 1;
                walk.push_back({c, 0});
            }
        }
    }
    // Packs the members left in each block, in their order, over the members marked with kind 0.
    for (int32_t b = 1; b <= count; ++b) {
        int32_t kept = 0;
        const int32_t m = std::clamp(t.memberCount[b], 0, kMaxBlocMembres);
        for (int32_t k = 1; k <= m; ++k) {
            if (t.memberKind[b][k] == 0) continue;
            ++kept;
            t.memberKind[b][kept] = t.memberKind[b][k];
            t.memberIndex[b][kept] = t.memberIndex[b][k];
        }
        t.memberCount[b] = kept;
    }
}

}  // namespace

NewDrawingRoutine SetHabillageNewDrawing(NewDrawingRoutine newDrawing)
{
    return std::exchange(gNewDrawing, newDrawing);
}

void DressingNewDrawing()
{
    if (gNewDrawing != nullptr) gNewDrawing();
}

void DressingNothingRead()
{
    gPlanIdentity.proposalNumber = 0;
}

void ShowDressingError(std::string_view text, std::string_view cause)
{
    std::string message;
    if (!gReadingFile.empty()) {
        message = NamedMessage(text, gReadingFile, cause);
    } else {
        // With no file named, the cause follows the text after a blank line.
        message = text;
        if (!cause.empty()) message.append("\n\n").append(cause);
    }
    ShowError(message.c_str());
}

bool StoreDressingSettings(const int32_t* words, const int32_t* list1, const int32_t* list2)
{
    DressingSettings& d = gDressingSettings;
    // Every word and both lists are stored before the check, so a rejected set still leaves them
    // in gDressingSettings. words must hold 32 entries and reach index 20 + kMaxLargeursBanche;
    // each list must hold 6.
    std::copy(words, words + 32, d.words);
    std::copy(list1, list1 + 6, d.list1);
    std::copy(list2, list2 + 6, d.list2);
    // Word 9 (compositions) must lie in 0..kMaxCompositions, and word 20 (widths) in
    // 0..kMaxLargeursBanche.
    if (words[9] < 0 || words[9] > kMaxCompositions || words[20] < 0 || words[20] > kMaxLargeursBanche)
        return false;
    SetSystemeBanche(words[1]);
    gGeneratorState.familyWord1 = words[4];
    gGeneratorState.familyWord2 = words[5];
    gPlanIdentity.offsetWord = words[7];
    // Words 13 to 16 are the first four words of the mode record; the fourth is the
    // program mode, fixed for the run, which no file changes.
    gModeRecord.walkwayFill = words[13];
    gModeRecord.wallFill = words[14];
    gModeRecord.walkwayFill2 = words[15];
    gLargeurBancheTable.count = words[20];
    // Every width slot is copied from words 21 on, including the slots past the count.
    for (int32_t k = 1; k <= kMaxLargeursBanche; ++k) gLargeurBancheTable.width[k] = words[20 + k];
    return true;
}

void LookupDressingStudy()
{
    // In folder mode the study lookup is left out.
    if (gModeRecord.folderMode == 1) return;
    PlanIdentity& id = gPlanIdentity;
    char client[40];
    char site[40];
    int32_t found = 0;
    LookupEtude("\\talv\\etudes", 12, id.studyNumber, client, site, found);
    // The client and site names change only when the study is found.
    if (!found) return;
    std::memcpy(id.clientName, client, 40);
    std::memcpy(id.titleField2, site, 40);
}

void StoreCoteExtraWords(int32_t d, const int32_t* words)
{
    if (d < 1 || d > gCoteBlock.count) return;
    // The dimension is loaded into the current record, and its words are replaced before PutCote
    // writes it back.
    GetCote(d);
    CoteRecord& r = gCoteBlock.current;
    r.movedText = words[0];
    float* reals[4] = {&r.mainOffsetX, &r.mainOffsetY, &r.secondOffsetX, &r.secondOffsetY};
    for (int k = 0; k < 4; ++k) {
        // Stored as they stand in the file; made safe like every real read.
        std::memcpy(reals[k], &words[k + 1], 4);
        *reals[k] = SaneReal(*reals[k]);
    }
    PutCote(d);
}

void FinishDressing(bool complete, const std::vector<int32_t>& numbers)
{
    BlocTable& bt = gBlocTable;
    ColisTable& ct = gColisTable;
    bt.count = std::clamp(bt.count, 0, kMaxBlocs);
    ct.count = std::clamp(ct.count, 0, kMaxColis);
    for (int32_t p = 1; p <= ct.count; ++p)
        if (ct.block[p] < 1 || ct.block[p] > bt.count) ct.block[p] = 0;
    DropCyclicNesting();
    // The readers write the tables directly, so the reverse index must be rebuilt.
    InvalidateBlocIndex();
    if (!complete || numbers.empty() || ct.count == 0) return;
    IgnoreMessage("_Conversion des num\xe9ros de colis_", "_Convert numbers of packs");
    // numbers[p] gives the text of package p, and numbers[0] is not used; with three numbers, only
    // packages 1 and 2 are renamed.
    for (int32_t p = 1; p <= ct.count && static_cast<size_t>(p) < numbers.size(); ++p) {
        char text[16];
        int32_t length = 0;
        IntToText(numbers[static_cast<size_t>(p)], text, 16, length);
        SetField(ct.text[p], kColisTextChars, text, length);
    }
}

void MarkLooseHalfWalls()
{
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t e = 1; e <= count; ++e) {
        if (!CodeIs(gElemTable.code[e], "1/2V", 4)) continue;
        const int32_t b = static_cast<int32_t>(FindBlocOfElemReal(e));
        // The real from FindColisOfBloc is at least 1.0 only when a package owns the block; such
        // half walls keep their code.
        if (b >= 1 && FindColisOfBloc(b) >= 1.0f) continue;
        // Only the first four characters of the code are replaced.
        std::memcpy(gElemTable.code[e], "COUP", 4);
    }
}

void ReadHabillageTags(const char* name, int32_t length, int32_t& ok)
{
    ok = 0;
    // The length is held at zero or above, so a negative one cannot give the string a huge size.
    const std::string fileName(name, static_cast<size_t>(std::max<int32_t>(length, 0)));
    const ReadingFile reading(fileName);
    plat::MappedFile file;
    if (length <= 0 || !file.Open(fileName, kMaxPlanFileBytes)) {
        std::string why;
        // The system cause is added only when a name was given.
        if (length > 0) AppendSystemError(why);
        ShowDressingError(kDressingReadError, why);
        return;
    }
    ReadHabillageTagsBytes(file.Bytes(), ok);
}

void ReadHabillageBytes(std::string_view bytes)
{
    int32_t ok = 0;
    ClearCurrentRecords();
    // Headers "HABI" and "HABE" go to the tagged reader, and every other file to the older one;
    // the ok answer is not used here.
    if (bytes.compare(0, 4, "HABI") == 0 || bytes.compare(0, 4, "HABE") == 0)
        ReadHabillageTagsBytes(bytes, ok);
    else
        ReadHabillageOldBytes(bytes, ok);
}

void ReadHabillage(const char* name, int32_t length)
{
    if (length < 1 || !FileExists(name, length)) return;
    CheckHabillageName(name, length);
    // Every box of a reading that fails names the file, with the cause.
    const std::string fileName(name, static_cast<size_t>(length));
    const ReadingFile reading(fileName);
    // Mapped, not read whole: only the records the counts describe are read.
    plat::MappedFile file;
    if (!file.Open(fileName, kMaxPlanFileBytes)) {
        std::string why;
        AppendSystemError(why);
        ShowDressingError(kDressingReadError, why);
        // Only a file that cannot be opened zeroes the proposal number; an allocation failure
        // during the reading does not.
        DressingNothingRead();
        return;
    }
    try {
        ReadHabillageBytes(file.Bytes());
    } catch (const std::bad_alloc&) {
        ShowDressingError(kDressingReadError, "m\xE9moire insuffisante");
    }
}

}  // namespace korvane
