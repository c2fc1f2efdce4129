// The binary layout of plan files: a plain little-endian byte stream of
// fixed-width groups (version, title record, title settings, drawing state,
// plan state, elements, dimensions, texts, blocks, pictures), then up to five
// tagged sections in a fixed order.
#include "korvane/model/plan_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/dressing_shared.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/numbers.h"
#include "korvane/model/panel_widths.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

// Each group's width in bytes. The assert ties the five head groups to kPlanBinaireHeadBytes,
// which the opener checks the file against before reading, so each head group's own size check
// passes for any file that opener accepts.
constexpr size_t kVersionBytes = 10;
constexpr size_t kTitleBytes = 1232;
constexpr size_t kTitleSettingsBytes = 1046;
constexpr size_t kDrawingStateBytes = 130;
constexpr size_t kPlanStateBytes = 76;
constexpr size_t kImageBytes = 154;
constexpr size_t kTagBytes = 8;
constexpr size_t kHeadBytes = kPlanBinaireHeadBytes;
static_assert(kHeadBytes ==
              kVersionBytes + kTitleBytes + kTitleSettingsBytes + kDrawingStateBytes + kPlanStateBytes);
void TakeField(ByteCursor& file, char* field, size_t n)
{
    file.TakeChars(field, n);
}

// Group 3: the title record.
void ReadTitleRecord(ByteCursor& file)
{
    // Each title field is followed by padding that is skipped. A 40-byte field plus 88 skipped
    // bytes takes 128 bytes per slot.
    CartoucheFields& c = gCartoucheFields;
    PlanIdentity& id = gPlanIdentity;
    TakeField(file, c.designation1, 40);
    file.TakeSkip(88);
    TakeField(file, c.designation2, 40);
    file.TakeSkip(88);
    TakeField(file, id.clientName, 40);
    file.TakeSkip(88);
    TakeField(file, id.titleField2, 40);  // the site name
    file.TakeSkip(88);
    TakeField(file, id.drawer, 16);
    file.TakeSkip(88);
    TakeField(file, id.titleField16, 16);  // checked by
    file.TakeSkip(88);
    file.TakeSkip(40);  // site line 1: the site name stands for it
    TakeField(file, c.siteLine2, 40);
    TakeField(file, c.siteLine3, 40);
    file.TakeSkip(8);
    for (auto& line : c.clientLine) TakeField(file, line, 40);
    file.TakeSkip(8);
    for (auto& line : c.thirdGroup) TakeField(file, line, 40);
    file.TakeSkip(8);
    TakeField(file, c.steelGrade, 20);
    file.TakeSkip(108);
    // Only the first five characters are tested. A grade that begins with five blanks is given the
    // default grade.
    if (std::memcmp(c.steelGrade, "     ", 5) == 0) SetField(c.steelGrade, "S235JR");
}

// Group 4: the title settings.
void ReadTitleSettings(ByteCursor& file)
{
    CartoucheFields& c = gCartoucheFields;
    // 6×128 skipped, then 6+8+1+4 field bytes, 4 skipped and 255 path bytes make the 1046 bytes of
    // kTitleSettingsBytes.
    file.TakeSkip(6 * 128);
    TakeField(file, c.creationDate, 6);
    TakeField(file, c.modificationDate, 8);
    TakeField(file, c.planIndex, 1);
    TakeField(file, c.planNumber, 4);
    file.TakeSkip(4);  // the length word: recomputed from the path
    TakeField(file, c.logoPath, 255);
    SetPlanLogo();
}

// Group 5: the drawing state.
ReadCounts ReadDrawingState(ByteCursor& file)
{
    DrawingState s;
    // Fields are taken in file order, and the order must match the writer's. A missing or extra
    // take shifts every later field and every later group.
    s.language = file.TakeInt32();
    s.paperFormat = file.TakeInt32();
    s.scale = file.TakeInt32();
    s.scaleFactor = file.TakeReal();
    s.titleType = file.TakeInt32();
    s.cellOnShow = file.TakeInt32();
    file.TakeChars(s.unit, 2);
    s.precision = file.TakeInt32();
    for (int32_t& w : s.stateWords) w = file.TakeInt32();
    s.associative = file.TakeInt32();
    s.dimWord = file.TakeInt32();
    s.planKind = file.TakeInt32();
    s.stateWord6 = file.TakeInt32();
    s.stateWord7 = file.TakeInt32();
    s.customWidth = file.TakeReal();
    s.customHeight = file.TakeReal();
    s.dimTextSize = file.TakeReal();
    s.usPaper = file.TakeInt32();
    s.cartoucheWord = file.TakeInt32();
    for (float& r : s.moveReals) r = file.TakeReal();
    StoreDrawingState(s);
    SetPointReferenceLength(file.TakeReal());
    ReadCounts counts;
    counts.elems = file.TakeInt32();
    counts.textes = file.TakeInt32();
    counts.cotes = file.TakeInt32();
    counts.blocs = file.TakeInt32();
    counts.images = file.TakeInt32();
    // The word is still taken so that the cursor stays aligned; the overwrite follows.
    gPlanIdentity.proposalNumber = file.TakeInt32();
    gPlanIdentity.proposalNumber = 0;  // a plan file names no proposal
    SetCustomSheetSize(s.scaleFactor, s.scale);
    return counts;
}

// Group 6: the plan state. Answers the calque count of the file.
int32_t ReadPlanState(ByteCursor& file)
{
    gGeneratorState.settingsWord = file.TakeInt32();
    SetSystemeBanche(file.TakeInt32());
    gModeRecord.generatorMode = file.TakeInt32();
    // Nine words, one real and the nine skipped words make the 76 bytes of kPlanStateBytes.
    gPlanState.word[8] = file.TakeInt32();
    gPlanState.word[9] = file.TakeInt32();
    gPlanIdentity.titleBlockWord = file.TakeInt32();
    gCurrentCalque.current = file.TakeInt32();
    int32_t calques = file.TakeInt32();
    // The table keeps at most kMaxCalques. The raw count is still returned because it sizes the
    // INFOCALQ section body.
    gCalqueTable.count = std::clamp(calques, 0, kMaxCalques);
    gCoteBlock.zeroTrim = file.TakeInt32();
    gPlanState.word[11] = TruncateReal(file.TakeReal());
    file.TakeSkip(9 * 4);
    // This only turns phased display on; a file whose current calque is not 2 leaves the flag as
    // it was.
    if (gCurrentCalque.current == 2) gPlanFlags.phasedDisplay = 1;
    return calques;
}

// One block: member count, the kinds, then the indices. False on a read error.
bool ReadBloc(ByteCursor& file, int32_t b, const ReadCounts& read, int32_t blocs)
{
    int32_t m = 0;
    // More members than a block holds: a damaged record, refused.
    if (!file.Int32(m) || m < 0 || m > kMaxBlocMembres || !file.Has(static_cast<size_t>(m), 8)) return false;
    // Blocks past kMaxBlocs are still consumed so that later records stay aligned, but nothing of
    // them is stored.
    const bool stored = b <= kMaxBlocs;
    const int32_t kept = m;
    // Indexed from 1, so it holds kMaxBlocMembres+1 entries. It is static, so the block reader is
    // not reentrant.
    static int32_t kinds[kMaxBlocMembres + 1];
    for (int32_t k = 1; k <= kept; ++k) kinds[k] = file.TakeInt32();
    int32_t count = 0;
    // Members rejected by IsReadBlocMember are dropped and the rest compacted. Example: with 3
    // members and the second refused, slots 1 and 2 hold the first and third, and memberCount is
    // 2.
    for (int32_t k = 1; k <= kept; ++k) {
        int32_t index = file.TakeInt32();
        if (!stored || !IsReadBlocMember(kinds[k], index, read, blocs)) continue;
        ++count;
        gBlocTable.memberKind[b][count] = kinds[k];
        gBlocTable.memberIndex[b][count] = index;
    }
    if (stored) gBlocTable.memberCount[b] = count;
    return true;
}

void ReadImage(ByteCursor& file)
{
    // The caller has already checked that kImageBytes remain. This relies on the fields plus the
    // 18 skipped bytes filling exactly that width.
    ReadImageRecordFields(file, gImageArea.current);
    file.TakeSkip(8 + 10);
}

bool ReadSectionBody(ByteCursor& file, int32_t section, int32_t calques, int32_t cotes)
{
    switch (section) {
        case 0:  // "ICOULPHA"
            if (!file.Has(kPhaseCouleurs, 4)) return false;
            for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = file.TakeInt32();
            return true;
        case 1:  // "INFOCALQ": entry by entry, so that a cut section keeps the whole entries
            for (int32_t c = 1; c <= calques; ++c) {
                if (!file.Has(kCalqueRecordBytes)) return false;
                ReadCalqueRecord(file, c);
            }
            return true;
        case 2:  // "INFOCOTE": the 16-bit word, then five extra words per dimension
            // Each dimension takes 5 words of 4 bytes, so 20 bytes. Example: 3 dimensions need 2 +
            // 60 = 62 bytes. The count used is the announced one, not the number kept.
            if (!file.Has(2) || (file.Remaining() - 2) / 20 < static_cast<size_t>(cotes)) return false;
            file.TakeChars(gCoteBlock.secondUnit, 2);
            for (int32_t d = 1; d <= cotes; ++d) {
                int32_t words[5];
                for (int32_t& w : words) w = file.TakeInt32();
                StoreCoteExtraWords(d, words);
            }
            return true;
        case 3:  // "INFOMOYE"
            if (!file.Has(4, 4)) return false;
            for (int32_t k = 12; k <= 15; ++k) gPlanState.word[k] = file.TakeInt32();
            return true;
        default:  // "INFOCART"
            if (!file.Has(6, 255)) return false;
            for (std::string& path : gCartoucheFormatTable.planEntry) {
                char field[255];
                file.TakeChars(field, 255);
                // All 255 bytes are kept, trailing padding included.
                path.assign(field, 255);
            }
            return true;
    }
}

// The tagged sections, each expected in its turn. False after a damaged body.
bool ReadTaggedSections(ByteCursor& file, int32_t calques, int32_t cotes)
{
    static const char* const kTags[] = {"ICOULPHA", "INFOCALQ", "INFOCOTE", "INFOMOYE", "INFOCART"};
    for (int32_t section = 0; section < 5; ++section) {
        char tag[kTagBytes];
        // A file ending between sections, or a short tag, ends reading with success. The sections
        // are optional.
        if (file.AtEnd() || !file.Chars(tag, kTagBytes)) return true;
        // A tag is compared only with the one expected in its turn. A tag that does not match is
        // consumed anyway, and the next turn reads the following 8 bytes as its tag.
        if (std::memcmp(tag, kTags[section], kTagBytes) != 0) continue;  // passed over, no body
        // With no calques announced, the INFOCALQ tag is consumed but no body is read.
        if (section == 1 && calques <= 0) continue;
        NotePlanReadPlace(kTags[section]);
        if (!ReadSectionBody(file, section, calques, cotes)) return false;
    }
    return true;
}

}  // namespace

void ReadPlanBinaire(ByteCursor& file, int32_t& ok)
{
    // Set first so that every early return reports failure. FinishPlanCounts(read) on each exit
    // records only what was actually read.
    ok = 0;
    ReadCounts read;
    StartPlanReadPlace();
    ReadCounts& whole = gPlanReadPlace.whole;

    // Groups 2 to 6: version, titles, drawing state, plan state, each read whole.
    ReadCounts counts;
    int32_t calques = 0;
    int32_t versionNumber = 0;
    NotePlanReadPlace("en-t\xEAte");
    // Each group is read only after checking that its full width remains. The first short group
    // stops the chain before anything of it is taken.
    bool settings = file.Has(kVersionBytes);
    if (settings) {
        file.TakeChars(gPlanSettings.version, kVersionBytes);
        // A first version character of '5' or above gives 5, otherwise 0. Example: "6..." gives 5.
        // The value only steers how dimension records are read.
        versionNumber = static_cast<unsigned char>(gPlanSettings.version[0]) >= '5' ? 5 : 0;
        settings = file.Has(kTitleBytes);
    }
    if (settings) {
        ReadTitleRecord(file);
        settings = file.Has(kTitleSettingsBytes);
    }
    if (settings) {
        ReadTitleSettings(file);
        settings = file.Has(kDrawingStateBytes);
    }
    if (settings) {
        counts = ReadDrawingState(file);
        settings = file.Has(kPlanStateBytes);
    }
    if (!settings) {
        ShowErrorText("Erreur lecture Datas", 20);
        FinishPlanCounts(read);
        return;
    }
    calques = ReadPlanState(file);
    gPlanReadPlace.announced = counts;

    // Elements, dimensions and texts; those beyond a table's capacity are read
    // into scratch storage and dropped.
    for (int32_t e = 1; e <= counts.elems; ++e) {
        NotePlanReadPlace("\xE9l\xE9ments", e, counts.elems);
        // Elements past kMaxElems go through the scratch slot so the cursor advances;
        // NoteRecordRead counts them in whole but not in read.
        int32_t slot = e <= kMaxElems ? e : kScratchElem2;
        if (!ReadElemRecord(file, slot, kReadModePlan)) {
            FinishPlanCounts(read);
            return;
        }
        NoteRecordRead(OverflowTable::Elems, e, kMaxElems, read.elems, whole.elems);
    }
    for (int32_t d = 1; d <= counts.cotes; ++d) {
        NotePlanReadPlace("cotes", d, counts.cotes);
        int32_t n = d;
        if (!ReadCoteRecord(file, n, kReadModePlan, versionNumber)) {
            FinishPlanCounts(read);
            return;
        }
        NoteRecordRead(OverflowTable::Cotes, d, kMaxCotes, read.cotes, whole.cotes);
        // Updated after every dimension, so a read that fails midway still leaves the count of
        // dimensions kept.
        gCoteBlock.count = read.cotes;
    }
    for (int32_t t = 1; t <= counts.textes; ++t) {
        NotePlanReadPlace("textes", t, counts.textes);
        int32_t slot = t <= kMaxTextes ? t : kScratchTexte;
        if (!ReadTexteRecord(file, slot, kReadModePlan)) {
            FinishPlanCounts(read);
            return;
        }
        NoteRecordRead(OverflowTable::Textes, t, kMaxTextes, read.textes, whole.textes);
    }

    // Blocks.
    const int32_t blocs = std::min(counts.blocs, kMaxBlocs);
    for (int32_t b = 1; b <= counts.blocs; ++b) {
        NotePlanReadPlace("blocs", b, counts.blocs);
        if (!ReadBloc(file, b, read, blocs)) {
            // A failed block may have been partly filled, so its member count is zeroed before
            // leaving.
            if (b <= kMaxBlocs) gBlocTable.memberCount[b] = 0;
            ShowErrorText("Erreur lecture blocs", 20);
            FinishPlanCounts(read);
            return;
        }
        NoteRecordRead(OverflowTable::Blocs, b, kMaxBlocs, read.blocs, whole.blocs);
    }

    // Pictures.
    for (int32_t i = 1; i <= counts.images; ++i) {
        NotePlanReadPlace("images", i, counts.images);
        if (!file.Has(kImageBytes)) {
            ShowErrorText("Erreur lecture images", 21);
            FinishPlanCounts(read);
            return;
        }
        ReadImage(file);
        PutImage(i);
        // Pictures have no capacity check here; both counts simply follow the loop.
        read.images = i;
        whole.images = i;
    }

    // Set again so that a plan with no dimensions also gets its count.
    gCoteBlock.count = read.cotes;
    // The announced dimension count is passed, since the INFOCOTE body holds one entry per
    // announced dimension.
    ok = ReadTaggedSections(file, calques, counts.cotes) ? 1 : 0;
    FinishPlanCounts(read);
}

}  // namespace korvane
