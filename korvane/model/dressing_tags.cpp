// The tagged layout of dressing files ("HABI1", "HABE1"): a little-endian byte
// stream of fixed groups (title, settings, sheet, counts, generator settings,
// per-view lists, packages, compositions, pictures, blocks, block contents,
// loose objects), then tagged sections, then the text-zone trailer.
//
// The settings group is given as 46 bytes while its fields add up to 42. Both
// are read: a file is taken with the 42 bytes of its fields when the sheet and
// count groups that follow read as a sheet and counts there, else with a
// further word after them when they read so 4 bytes on (HabillageSettingsBytes).
//
// The sections are read "until the end of the file", but the text-zone trailer
// follows them: the reader finds the trailer first and stops before it, so a
// file without "FIN_FICH" never walks the trailer as tags.
#include "korvane/model/dressing_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_shared.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/panel_widths.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

constexpr size_t kSignatureBytes = 5;
constexpr size_t kVersionBytes = 10;
constexpr size_t kTitleBytes = 616 + 6 + 2 + 255 + 3 * 128 + 8 + 120 + 6 * 128;
constexpr size_t kGroup3Offset = kSignatureBytes + kVersionBytes + kTitleBytes;
constexpr size_t kSettingsFieldBytes = 42;
constexpr size_t kSheetBytes = 20;
constexpr size_t kCountsBytes = 16;
constexpr size_t kGeneratorBytes = 164;
constexpr size_t kGroup8Bytes = 80;
constexpr size_t kGroup9Bytes = 40;
constexpr size_t kImageBytes = 160;
constexpr size_t kTagBytes = 8;
// The least an element, text or dimension record takes: a count of objects
// beyond what the bytes left can hold is damage.
constexpr size_t kLeastRecordBytes = 8;

struct Counts {
    int32_t vues = 0, colis = 0, blocs = 0, images = 0, compositions = 0;
};

bool PlausibleReal(float r)
{
    return std::isfinite(r) && std::fabs(r) < 1.0e7f && (r == 0.0f || std::fabs(r) >= 1.0e-3f);
}

// Whether the sheet and count groups read as such at offset at.
bool SheetAndCountsAt(std::string_view bytes, size_t at)
{
    ByteCursor c(bytes);
    if (!c.Skip(at) || !c.Has(kSheetBytes + kCountsBytes)) return false;
    const float w = c.TakeReal(), h = c.TakeReal(), text = c.TakeReal();
    const int32_t us = c.TakeInt32();
    c.TakeSkip(4);
    const int32_t v = c.TakeInt32(), p = c.TakeInt32(), b = c.TakeInt32(), i = c.TakeInt32();
    return PlausibleReal(w) && PlausibleReal(h) && PlausibleReal(text) && (us == 0 || us == 1) && v >= 0 &&
           v <= kMaxVues && p >= 0 && p <= kMaxColis && b >= 0 && b <= kMaxBlocs && i >= 0;
}

// Group 2: the title.
void ReadTitle(ByteCursor& file)
{
    CartoucheFields& c = gCartoucheFields;
    PlanIdentity& id = gPlanIdentity;
    file.TakeChars(c.designation1, 40);
    file.TakeSkip(88);
    file.TakeChars(c.designation2, 40);
    file.TakeSkip(88);
    file.TakeChars(id.clientName, 40);
    file.TakeSkip(88);
    file.TakeChars(id.titleField2, 40);
    file.TakeSkip(88);
    file.TakeChars(id.drawer, 16);
    file.TakeSkip(88);
    file.TakeChars(c.creationDate, 6);
    file.TakeChars(c.planIndex, 2);
    file.TakeChars(c.logoPath, 255);
    SetPlanLogo();
    file.TakeSkip(40);  // site line 1: the site name stands for it
    file.TakeChars(c.siteLine2, 40);
    file.TakeChars(c.siteLine3, 40);
    file.TakeSkip(8);
    for (auto& line : c.clientLine) file.TakeChars(line, 40);
    file.TakeSkip(8);
    for (auto& line : c.thirdGroup) file.TakeChars(line, 40);
    file.TakeSkip(8);
    file.TakeChars(c.modificationDate, 8);
    file.TakeSkip(120 + 6 * 128);
}

// Groups 3 to 10. False when the file ends inside them or a count is beyond its table.
bool ReadSettings(ByteCursor& file, size_t settingsBytes, Counts& n)
{
    if (!file.Has(settingsBytes + kSheetBytes + kCountsBytes)) return false;
    PlanSettings& s = gPlanSettings;
    s.drawingLanguage = file.TakeInt32();
    s.paperFormat = file.TakeInt32();
    s.scale = file.TakeInt32();
    float factor = file.TakeReal();
    s.titleBlockType = file.TakeInt32();
    s.cellOnShow = file.TakeInt32();
    file.TakeChars(s.unit, 2);
    gCoteBlock.precision = file.TakeInt32();
    int32_t stateWords[3];
    for (int32_t& w : stateWords) w = file.TakeInt32();
    file.TakeSkip(settingsBytes - kSettingsFieldBytes);
    s.customSheetWidth = file.TakeReal();
    s.customSheetHeight = file.TakeReal();
    gCoteBlock.textHeight = file.TakeReal();
    gPlanFlags.usPaper = file.TakeInt32();
    file.TakeSkip(4);
    if (factor == 0.0f) factor = static_cast<float>(s.scale);
    s.currentScale = factor;
    s.currentScaleCopy = factor;
    SetCustomSheetSize(factor, s.scale);

    n.vues = file.TakeInt32();
    n.colis = file.TakeInt32();
    n.blocs = file.TakeInt32();
    n.images = file.TakeInt32();
    // Packages beyond the table are read past (the first 500 are kept).
    if (n.vues < 0 || n.vues > kMaxVues || n.colis < 0 || n.blocs < 0 || n.blocs > kMaxBlocs ||
        n.images < 0 || !file.Has(static_cast<size_t>(n.images), kImageBytes))
        return false;
    gCurrentCalque.vueCount = n.vues;

    if (!file.Has(kGeneratorBytes + kGroup8Bytes + kGroup9Bytes)) return false;
    int32_t words[32] = {};
    int32_t list1[6] = {}, list2[6] = {};
    for (int32_t k = 1; k <= 31; ++k) words[k] = file.TakeInt32();
    for (int32_t k = 1; k <= 5; ++k) list1[k] = file.TakeInt32();
    for (int32_t k = 1; k <= 5; ++k) list2[k] = file.TakeInt32();
    if (!StoreDressingSettings(words, list1, list2)) return false;
    n.compositions = words[9];

    gCoteBlock.zeroTrim = file.TakeInt32();
    gModeRecord.viewFamilyFilter = file.TakeInt32();
    file.TakeSkip(4 + 17 * 4 + kGroup9Bytes);
    if (gModeRecord.viewFamilyFilter == 1)
        for (int32_t k = 0; k < 3; ++k) gPlanState.word[k + 1] = stateWords[k];

    // Group 10: eight lists of V words.
    const int32_t v = n.vues;
    if (!file.Has(static_cast<size_t>(v) * 8, 4)) return false;
    CurrentCalque& c = gCurrentCalque;
    VueTable& t = gVueTable;
    for (int32_t i = 1; i <= v; ++i) c.cell[i] = file.TakeInt32();
    for (int32_t i = 1; i <= v; ++i) c.phase[i] = file.TakeInt32();
    for (int32_t i = 1; i <= v; ++i) t.scale[i] = file.TakeInt32();
    for (int32_t i = 1; i <= v; ++i) t.paperFormat[i] = file.TakeInt32();
    for (int32_t i = 1; i <= v; ++i) t.redraw[i] = file.TakeInt32();
    for (int32_t i = 1; i <= v; ++i) t.originX[i] = file.TakeReal();
    for (int32_t i = 1; i <= v; ++i) t.originY[i] = file.TakeReal();
    file.TakeSkip(static_cast<size_t>(v) * 4);  // a further word per view, not used
    return true;
}

// The packages the table keeps of the file's count.
int32_t KeptColis(const Counts& n)
{
    return std::min(n.colis, kMaxColis);
}

// A list of one word per package: the kept packages' words into values[1..],
// the others read past.
template <typename T>
void TakeColisList(ByteCursor& file, const Counts& n, T* values)
{
    const auto kept = static_cast<size_t>(KeptColis(n));
    if constexpr (std::is_same_v<T, float>)
        file.TakeReals(values + 1, kept);
    else
        file.TakeInt32s(values + 1, kept);
    file.TakeSkip((static_cast<size_t>(n.colis) - kept) * 4);
}

// Group 11: the packages; their numbers kept for the package texts.
bool ReadColis(ByteCursor& file, const Counts& n, std::vector<int32_t>& numbers)
{
    const int32_t p = n.colis;
    if (p == 0) return true;
    if (!file.Has(static_cast<size_t>(p) * (2 + 5 * static_cast<size_t>(n.vues)), 4)) return false;
    ColisTable& t = gColisTable;
    numbers.assign(static_cast<size_t>(KeptColis(n)) + 1, 0);
    TakeColisList(file, n, numbers.data());
    TakeColisList(file, n, t.block);
    for (int32_t v = 1; v <= n.vues; ++v) {
        TakeColisList(file, n, t.presence[v]);
        TakeColisList(file, n, t.variant[v]);
        TakeColisList(file, n, t.placeX[v]);
        TakeColisList(file, n, t.placeY[v]);
        TakeColisList(file, n, t.placeAngle[v]);
    }
    t.count = KeptColis(n);
    if (p > t.count) NoteTableOverflow(OverflowTable::Colis, p - t.count);
    return true;
}

// Group 12: the compositions.
bool ReadCompositions(ByteCursor& file, int32_t l)
{
    if (l <= 0) return true;
    CompositionTable& t = gCompositionTable;
    if (!file.Has(static_cast<size_t>(l), 4)) return false;
    for (int32_t k = 1; k <= l; ++k) t.wordCount[k] = file.TakeInt32();
    for (int32_t k = 1; k <= l; ++k) {
        const int32_t c = t.wordCount[k];
        if (c < 0 || c > kCompositionWords || !file.Has(static_cast<size_t>(c) * 2, 4)) return false;
        for (int32_t j = 1; j <= c; ++j) t.list1[k][j] = file.TakeInt32();
        for (int32_t j = 1; j <= c; ++j) t.heights[k][j] = file.TakeInt32();
        t.count = k;
    }
    return true;
}

// Group 13: the pictures, hidden until a view shows them.
bool ReadImages(ByteCursor& file, int32_t count)
{
    if (!file.Has(static_cast<size_t>(count), kImageBytes)) return false;
    for (int32_t i = 1; i <= count; ++i) {
        ImageRecord& r = gImageArea.current;
        ReadImageRecordFields(file, r);
        r.state = HiddenWord(r.state);
        file.TakeSkip(6 * 4);
        PutImage(i);
        gImageArea.count = i;
    }
    return true;
}

// Group 14: the blocks' per-view data (their member lists come with group 15).
bool ReadBlocViews(ByteCursor& file, const Counts& n)
{
    BlocTable& t = gBlocTable;
    for (int32_t b = 1; b <= n.blocs; ++b) {
        int32_t m = 0;
        if (!file.Int32(m) || m < 0 || m > kMaxBlocMembres) return false;
        if (!file.Has(static_cast<size_t>(m) * 2 + static_cast<size_t>(n.vues) * 5, 4)) return false;
        file.TakeSkip(static_cast<size_t>(m) * 8);
        ClearBloc(b);
        for (int32_t v = 1; v <= n.vues; ++v) {
            for (int32_t k = 1; k <= kBlocExtraWords; ++k) t.extra[b][k][v] = file.TakeReal();
            t.plane[b][1][v] = file.TakeInt32();
        }
    }
    return true;
}

// One element, text or dimension record of groups 15 and 16, appended to its
// table (read past when the table is full); its new number in number. False
// after a read error (the reader has reported it).
bool ReadObject(ByteCursor& file, int32_t kind, bool skipByte, int32_t version, int32_t& number)
{
    if (skipByte && !file.Skip(1)) return false;
    number = 0;
    if (kind == kMembreElem) {
        int32_t slot = gElemTable.count < kMaxElems ? gElemTable.count + 1 : kScratchElem2;
        if (!ReadElemRecord(file, slot, kReadModeDressing)) return false;
        if (slot != kScratchElem2)
            number = gElemTable.count = slot;
        else
            NoteTableOverflow(OverflowTable::Elems);
        return true;
    }
    if (kind == kMembreTexte) {
        int32_t slot = gTexteTable.count < kMaxTextes ? gTexteTable.count + 1 : kScratchTexte;
        if (!ReadTexteRecord(file, slot, kReadModeDressing)) return false;
        if (slot != kScratchTexte)
            number = gTexteTable.count = slot;
        else
            NoteTableOverflow(OverflowTable::Textes);
        return true;
    }
    int32_t d = gCoteBlock.count + 1;
    if (!ReadCoteRecord(file, d, kReadModeDressing, version)) return false;
    if (d <= kMaxCotes)
        number = gCoteBlock.count = d;
    else
        NoteTableOverflow(OverflowTable::Cotes);
    return true;
}

// Group 15: the members of each block, reading the objects they hold.
bool ReadBlocContents(ByteCursor& file, const Counts& n, bool skipByte, int32_t version, int32_t& blocsRead)
{
    BlocTable& t = gBlocTable;
    for (int32_t b = 1; b <= n.blocs; ++b) {
        int32_t m = 0;
        if (!file.Skip(4) || !file.Int32(m) || m < 0 || m > kMaxBlocMembres) return false;
        int32_t kept = 0;
        for (int32_t j = 1; j <= m; ++j) {
            int32_t kind = 0;
            if (!file.Int32(kind)) return false;
            int32_t number = 0;
            if (kind == kMembreBloc) {
                if (!file.Int32(number)) return false;
                if (number < 1 || number > n.blocs) number = 0;
            } else if (kind >= kMembreElem && kind <= kMembreCote) {
                if (!ReadObject(file, kind, skipByte, version, number)) return false;
            }
            if (number == 0) continue;  // an object dropped, or a reference to no block of the file
            ++kept;
            t.memberKind[b][kept] = kind;
            t.memberIndex[b][kept] = number;
            t.memberCount[b] = kept;
        }
        t.memberCount[b] = kept;
        blocsRead = b;
    }
    return true;
}

// Group 16: loose elements, texts and dimensions.
bool ReadLoose(ByteCursor& file, bool skipByte, int32_t version)
{
    for (int32_t kind : {kMembreElem, kMembreTexte, kMembreCote}) {
        int32_t count = 0;
        if (!file.Int32(count) || count < 0 || !file.Has(static_cast<size_t>(count), kLeastRecordBytes))
            return false;
        for (int32_t k = 1; k <= count; ++k) {
            int32_t number = 0;
            if (!ReadObject(file, kind, skipByte, version, number)) return false;
        }
    }
    return true;
}

struct Sections {
    bool folderMarker = false;
    bool colisTexts = false;
    bool lastBlocWords = false;
};

// Group 18. False after a checked body failed; an unchecked one that fails
// ends the sections quietly.
bool ReadSections(ByteCursor& file, const Counts& n, int32_t firstCote, Sections& seen)
{
    CurrentCalque& c = gCurrentCalque;
    for (int32_t v = 1; v <= n.vues; ++v) {
        std::memcpy(c.title1[v], gCartoucheFields.designation1, kVueTitleChars);
        std::memcpy(c.title2[v], gCartoucheFields.designation2, kVueTitleChars);
    }
    BlocTable& bt = gBlocTable;
    const size_t perBlocView = static_cast<size_t>(n.blocs) * static_cast<size_t>(n.vues);
    for (;;) {
        char tag[kTagBytes];
        if (!file.Chars(tag, kTagBytes)) return true;
        auto is = [&](const char* name) { return std::memcmp(tag, name, kTagBytes) == 0; };
        if (is("FIN_FICH")) return true;
        if (is("IPARBLOC") || is("IPARBLO2")) {
            const int32_t first = is("IPARBLOC") ? 2 : 7;
            if (!file.Has(perBlocView * 5, 4)) return false;
            for (int32_t b = 1; b <= n.blocs; ++b)
                for (int32_t v = 1; v <= n.vues; ++v)
                    for (int32_t k = 0; k < 5; ++k) bt.plane[b][first + k][v] = file.TakeInt32();
            if (first == 7) seen.lastBlocWords = true;
        } else if (is("IDOSSIER")) {
            seen.folderMarker = true;
            if (gModeRecord.folderMode != 1) continue;
            for (int32_t v = 1; v <= n.vues; ++v) {
                int32_t length = 0;
                if (!file.Int32(length) || length < 0 || length >= kVueNameChars ||
                    !file.Has(static_cast<size_t>(length)))
                    return true;
                std::memset(c.cellFile[v], 0, kVueNameChars);
                file.TakeChars(c.cellFile[v], static_cast<size_t>(length));
                c.cellFileLength[v] = length;
            }
        } else if (is("IHABINUM")) {
            if (!file.Has(static_cast<size_t>(n.vues), 4)) return false;
            for (int32_t v = 1; v <= n.vues; ++v) c.titleOption[v] = file.TakeInt32();
        } else if (is("VUEDESIG") || is("VUEDESAN")) {
            if (!file.Has(static_cast<size_t>(n.vues), kVueTitleChars)) return false;
            const bool first = is("VUEDESIG");
            for (int32_t v = 1; v <= n.vues; ++v)
                file.TakeChars(first ? c.title1[v] : c.title2[v], kVueTitleChars);
        } else if (is("VERCOLIS")) {
            if (!file.Has(static_cast<size_t>(n.colis), 4)) return true;
            TakeColisList(file, n, gColisTable.generated);
        } else if (is("REPCOLIS")) {
            if (!file.Has(static_cast<size_t>(n.colis), kColisTextChars)) return true;
            for (int32_t p = 1; p <= KeptColis(n); ++p) file.TakeChars(gColisTable.text[p], kColisTextChars);
            file.TakeSkip(static_cast<size_t>(n.colis - KeptColis(n)) * kColisTextChars);
            seen.colisTexts = true;
        } else if (is("BLOCDECZ")) {
            if (!file.Has(perBlocView, 4)) return false;
            for (int32_t b = 1; b <= n.blocs; ++b)
                for (int32_t v = 1; v <= n.vues; ++v) bt.plane[b][kBlocPlanes][v] = file.TakeInt32();
        } else if (is("INFOCOT2")) {
            const int32_t cotes = std::max(gCoteBlock.count - firstCote, 0);
            if (!file.Has(2) || (file.Remaining() - 2) / 20 < static_cast<size_t>(cotes)) return false;
            file.TakeChars(gCoteBlock.secondUnit, 2);
            for (int32_t d = firstCote + 1; d <= firstCote + cotes; ++d) {
                int32_t words[5];
                for (int32_t& w : words) w = file.TakeInt32();
                StoreCoteExtraWords(d, words);
            }
        } else if (is("INFOCART")) {
            if (!file.Has(6, 255)) return false;
            for (std::string& path : gCartoucheFormatTable.planEntry) {
                char field[255];
                file.TakeChars(field, 255);
                path.assign(field, 255);
            }
        }
        // Any other tag is passed over without a body.
    }
}

}  // namespace

int32_t HabillageSettingsBytes(std::string_view bytes)
{
    const size_t at = kGroup3Offset + kSettingsFieldBytes;
    if (SheetAndCountsAt(bytes, at)) return 42;
    if (SheetAndCountsAt(bytes, at + 4)) return 46;
    return 42;
}

void ReadHabillageTagsBytes(std::string_view whole, int32_t& ok)
{
    ok = 0;
    // The sections end where the text-zone trailer begins.
    const std::string_view bytes = whole.substr(0, ZoneTrailerStart(whole));
    ByteCursor file(bytes);
    gCoteBlock.associative = 0;
    gCoteBlock.extensionLines = 0;

    char signature[kSignatureBytes] = {};
    if (!file.Chars(signature, kSignatureBytes) ||
        (std::memcmp(signature, "HABI1", 5) != 0 && std::memcmp(signature, "HABE1", 5) != 0)) {
        ShowDressingError("Le format du fichier d'habillage n'est pas connu.");
        DressingNewDrawing();
        return;
    }
    const bool skipByte = signature[3] == 'E';

    // The blocks, packages and pictures of the plan are replaced.
    gBlocTable.count = 0;
    gColisTable.count = 0;
    gImageArea.count = 0;
    gCompositionTable.count = 0;
    InvalidateBlocIndex();

    Counts n;
    bool settings = file.Has(kVersionBytes + kTitleBytes);
    if (settings) {
        file.TakeChars(gPlanSettings.version, kVersionBytes);
        ReadTitle(file);
        settings = ReadSettings(file, static_cast<size_t>(HabillageSettingsBytes(whole)), n);
    }
    if (!settings) {
        ShowDressingError(kDressingReadError, "Erreur lecture Datas");
        FinishDressing(false, {});
        DressingNothingRead();
        return;
    }
    const int32_t version = static_cast<unsigned char>(gPlanSettings.version[0]) >= '5' ? 5 : 0;
    LookupDressingStudy();

    // A record that cannot be read is the cause the one box about the file gives.
    const RecordFailureKept recordFailure;
    const int32_t firstCote = gCoteBlock.count;
    std::vector<int32_t> numbers;
    int32_t blocsRead = 0;
    bool read = ReadColis(file, n, numbers) && ReadCompositions(file, n.compositions);
    read = read && ReadImages(file, n.images) && ReadBlocViews(file, n) &&
           ReadBlocContents(file, n, skipByte, version, blocsRead);
    gBlocTable.count = blocsRead;
    read = read && ReadLoose(file, skipByte, version);
    Sections seen;
    read = read && ReadSections(file, n, firstCote, seen);
    if (!read) {
        ShowDressingError(kDressingReadError, recordFailure.Text());
        FinishDressing(false, {});
        return;
    }
    gBlocTable.count = n.blocs;
    ReadZonesTexteBytes(whole);
    if (seen.folderMarker != (gModeRecord.folderMode == 1)) {
        ShowDressingError(
            "Vous essayez de lire un habillage qui n'est pas compatible avec le mode dans lequel vous "
            "\xeates "
            "actuellement (habillage / habillage en mode gestion par dossier)");
        // The tables stay consistent until the new drawing replaces them.
        FinishDressing(false, {});
        DressingNewDrawing();
        return;
    }
    FinishDressing(true, seen.colisTexts ? std::vector<int32_t>() : numbers);
    if (!seen.lastBlocWords) {
        for (int32_t b = 1; b <= n.blocs; ++b)
            for (int32_t v = 1; v <= n.vues; ++v)
                gBlocTable.plane[b][kBlocPlanes][v] = gBlocTable.plane[b][4][v];
    }
    MarkLooseHalfWalls();
    ok = 1;
}

}  // namespace korvane
