// The cell-file readers: the binary layout (settings one to a record, then the
// shared element, dimension and text records of plan files, blocks and pictures
// read past, and the tagged sections "ICOULPHA" and "INFOCALQ") and the older
// fixed-column layout, read through the fixed-column engine of the plan reader.
#include "korvane/model/cell_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/gdi_boxes.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/messages.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"
#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"

namespace korvane {

namespace {

// The seven header bytes that ReadCelluleBytes skips once the "BINAI" prefix is matched; the
// settings records start right after them.
constexpr size_t kHeaderBytes = 7;
constexpr size_t kTagBytes = 8;
// Each picture is read past as one fixed run of 4 + 100 + 16 + 16 + 8 + 10 = 154 bytes, with
// nothing kept.
constexpr size_t kImageBytes = 4 + 100 + 16 + 16 + 8 + 10;

// Only these two text codes stay in the cell; both are compared over four characters.
bool IsCelluleTexteCode(const char* code)
{
    return CodeIs(code, "TBET", 4) || CodeIs(code, "TFIL", 4);
}

// Records 2 to 40 of the binary layout. False when the file ends inside them.
struct CellCounts {
    // The numbers of records that follow the settings, which drive the loops of ReadCellBinary;
    // version is 5 or 0, and only the dimension reader uses it.
    int32_t elems = 0, textes = 0, cotes = 0, blocs = 0, images = 0, calques = 0;
    int32_t version = 0;
};

// The single Has check covers every Take call below, so the sum in kBytes must match the reads one
// for one; a read added without its bytes would no longer be covered.
bool ReadCellSettings(ByteCursor& file, CellCounts& counts)
{
    // Header (7), version (10), title texts (720), ten texts (1,280), four texts
    // (19), the logo (4 + 255), then 39 words, the unit and the 20 words of record 40.
    constexpr size_t kBytes = 10 + 720 + 1280 + 19 + 4 + 255 + 6 * 4 + 2 + 4 + 5 * 4 + 2 * 4 + 4 + 2 * 4 +
                              2 * 4 + 4 + 4 + 4 + 3 * 4 + 4 + 5 * 4 + 20 * 4;
    if (!file.Has(kBytes)) return false;
    PlanSettings& s = gPlanSettings;
    char version[10];
    file.TakeChars(version, 10);
    // Only the first version byte counts: a version text beginning "5" or any higher byte gives 5,
    // and "4" gives 0.
    counts.version = static_cast<unsigned char>(version[0]) >= '5' ? 5 : 0;
    // Passes over the title texts, the ten texts, the four texts and the four bytes before the
    // logo path.
    file.TakeSkip(720 + 1280 + 19 + 4);
    file.TakeChars(gCartoucheFields.logoPath, 255);
    SetPlanLogo();
    s.drawingLanguage = file.TakeInt32();
    s.paperFormat = file.TakeInt32();
    s.scale = file.TakeInt32();
    s.currentScale = file.TakeReal();
    s.titleBlockType = file.TakeInt32();
    s.titleBlockOption = file.TakeInt32();
    file.TakeChars(s.unit, 2);
    gCoteBlock.precision = file.TakeInt32();
    // The file holds plan-state words in the order 1, 4, 2, 5, 3; the k-th word read goes to word
    // kOrder[k].
    static constexpr int32_t kOrder[5] = {1, 4, 2, 5, 3};
    for (int32_t k : kOrder) gPlanState.word[k] = file.TakeInt32();
    file.TakeSkip(8);
    gPlanIdentity.planKind = file.TakeInt32();
    gPlanState.word[6] = file.TakeInt32();
    gPlanState.word[kPlanStateTroisCalques] = file.TakeInt32();
    s.customSheetWidth = file.TakeReal();
    s.customSheetHeight = file.TakeReal();
    gCoteBlock.textHeight = file.TakeReal();
    gPlanFlags.usPaper = file.TakeInt32();
    gCartoucheFields.titleBlockWord = file.TakeInt32();
    gGeneratorState.colisMoveX = file.TakeReal();
    gGeneratorState.colisMoveY = file.TakeReal();
    file.TakeSkip(4);
    SetPointReferenceLength(file.TakeReal());
    counts.elems = file.TakeInt32();
    counts.textes = file.TakeInt32();
    counts.cotes = file.TakeInt32();
    counts.blocs = file.TakeInt32();
    counts.images = file.TakeInt32();
    // Record 40: its words 5 and 6 (indices 4 and 5) become plan-state words 8 and 9, and word 9
    // (index 8) is the calque count.
    int32_t words[20];
    for (int32_t& w : words) w = file.TakeInt32();
    gPlanState.word[8] = words[4];
    gPlanState.word[9] = words[5];
    counts.calques = words[8];
    // The table count is held to 0..kMaxCalques, whatever the file says.
    gCalqueTable.count = std::clamp(words[8], 0, kMaxCalques);
    return true;
}

// The tagged sections, until the end of the file or a read error.
void ReadCellSections(ByteCursor& file, int32_t calques)
{
    // An unknown tag, or "INFOCALQ" when there are no calques, is passed over eight bytes at a
    // time. The loop ends only when eight bytes can no longer be read or a section is cut short.
    for (;;) {
        char tag[kTagBytes];
        if (!file.Chars(tag, kTagBytes)) return;
        if (std::memcmp(tag, "ICOULPHA", kTagBytes) == 0) {
            // Room for every colour word is checked before any is taken, so a short section leaves
            // the colours loaded before untouched.
            if (!file.Has(kPhaseCouleurs, 4)) return;
            for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = file.TakeInt32();
        } else if (std::memcmp(tag, "INFOCALQ", kTagBytes) == 0 && calques >= 1) {
            // The entries are cleared first. A record cut short returns with the earlier calques
            // read and the rest cleared, and the plan settings below are not taken from calque 1.
            ClearCalqueEntries();
            for (int32_t i = 1; i <= calques; ++i) {
                if (!file.Has(kCalqueRecordBytes)) return;
                ReadCalqueRecord(file, i);
            }
            // The plan takes the scale, format and title-block type of calque 1.
            const CalqueTable& t = gCalqueTable;
            gPlanSettings.currentScale = t.scale[1];
            // The integer scale comes from the sanitised real, so a damaged real cannot give an
            // undefined conversion.
            gPlanSettings.scale = static_cast<int32_t>(SaneReal(t.scale[1]));
            gPlanSettings.paperFormat = t.paperFormat[1];
            gPlanSettings.titleBlockType = t.titleBlockType[1];
        }
    }
}

void ReadCellBinary(ByteCursor& file)
{
    // The parts are read in file order: settings, elements, dimensions, texts, blocks, pictures,
    // sections. Any short read returns and keeps what was already read whole.
    CellCounts counts;
    if (!ReadCellSettings(file, counts)) return;

    // Elements: each read into the next free slot and kept there when it is
    // structure, so the kept ones are packed from 1 in file order.
    ElemTable& et = gElemTable;
    for (int32_t n = 1; n <= counts.elems; ++n) {
        // With room, the next slot is count + 1; when the table is full, the record goes to the
        // scratch slot so that it is still consumed and the cursor stays aligned. For example,
        // with count 3 a wall read into slot 4 makes count 4, while a dropped record read into
        // slot 4 leaves count at 3, and the next record overwrites it.
        int32_t slot = et.count < kMaxElems ? et.count + 1 : kScratchElem2;
        if (!ReadElemRecord(file, slot, kReadModePlan)) return;
        // The record reader leaves every per-view word at 0: the element shows in every view.
        if (!IsCelluleElemCode(et.code[slot])) continue;
        if (slot != kScratchElem2)
            et.count = slot;
        else
            NoteTableOverflow(OverflowTable::Elems);
    }
    // Dimensions are all kept, with no code filter; the count follows the number read whole, up to
    // kMaxCotes.
    for (int32_t d = 1; d <= counts.cotes; ++d) {
        int32_t n = d;
        if (!ReadCoteRecord(file, n, kReadModePlan, counts.version)) return;
        gCoteBlock.count = std::min(d, kMaxCotes);
        if (d > kMaxCotes) NoteTableOverflow(OverflowTable::Cotes);
    }
    TexteTable& tt = gTexteTable;
    for (int32_t n = 1; n <= counts.textes; ++n) {
        // Texts follow the same slot rule as elements, with the text scratch slot once the table
        // is full.
        int32_t slot = tt.count < kMaxTextes ? tt.count + 1 : kScratchTexte;
        if (!ReadTexteRecord(file, slot, kReadModePlan)) return;
        if (!IsCelluleTexteCode(tt.code[slot])) continue;
        if (slot != kScratchTexte)
            tt.count = slot;
        else
            NoteTableOverflow(OverflowTable::Textes);
    }
    // Blocks and pictures are read past.
    for (int32_t b = 1; b <= counts.blocs; ++b) {
        int32_t m = 0;
        // A block is a member count m, then m entries of eight bytes. A negative m, or one larger
        // than the bytes left, ends the read before anything is skipped.
        if (!file.Int32(m) || m < 0 || !file.Has(static_cast<size_t>(m), 8)) return;
        file.TakeSkip(static_cast<size_t>(m) * 8);
    }
    for (int32_t i = 1; i <= counts.images; ++i) {
        if (!file.Skip(kImageBytes)) return;
    }
    // calques is the raw count from record 40, not the clamped table count.
    ReadCellSections(file, counts.calques);
}

// The older fixed-column layout.
const FixedFormat& CellTitleFormat()
{
    // In these descriptors, 20X passes over 20 columns and / moves to the next line. The four
    // title texts are read only to move past them.
    static const FixedFormat f("20X A40 / 20X A40 / 20X A16 / 20X A6");
    return f;
}
const FixedFormat& CellSettingsFormat()
{
    // Five integers, the two-character unit, then two lines of two integers and one line of one
    // integer: the five plan-state words.
    static const FixedFormat f(
        "20X I5 / 20X I5 / 20X I5 / 20X I5 / 20X I5 / 20X A2 / 20X 2I5 / 20X 2I5 / 20X I5");
    return f;
}
const FixedFormat& CellSheetFormat()
{
    static const FixedFormat f("20X 2F8.0");
    return f;
}
const FixedFormat& CellCountsFormat()
{
    static const FixedFormat f("20X I5 / 20X I5 / 20X I5 / 20X I5");
    return f;
}
const FixedFormat& CellElemFormat()
{
    // Seven five-column integers, a four-character code, one column passed over and one character.
    static const FixedFormat f("7I5 A4 1X A1");
    return f;
}
const FixedFormat& CellTagFormat()
{
    static const FixedFormat f("A3");
    return f;
}

void ReadCellText(std::string_view bytes)
{
    TextLines lines(bytes);
    char skip[40];
    FormattedRead title(lines, CellTitleFormat());
    // Every title text goes to the same discarded buffer; a failed line ends the whole reading.
    if (!title.Chars(skip, 40).Chars(skip, 40).Chars(skip, 16).Chars(skip, 6).Ok()) return;

    int32_t language = 0, format = 0, scale = 0, titleType = 0, titleOption = 0;
    char unit[2] = {' ', ' '};
    int32_t state[5] = {};  // plan-state words 1, 4, 2, 5, 3 as the file orders them
    FormattedRead settings(lines, CellSettingsFormat());
    settings.Int(language)
        .Int(format)
        .Int(scale)
        .Int(titleType)
        .Int(titleOption)
        .Chars(unit, 2)
        .Ints(state, 5);
    if (!settings.Ok()) return;
    // When the current calque has no view yet, the file's settings become the plan's. Otherwise
    // only plan-state words 1, 4, 5 and 3 are taken, and word 2 and the settings stay as they
    // were.
    const bool noView = gCurrentCalque.vueCount < 1;
    if (noView) {
        PlanSettings& s = gPlanSettings;
        s.drawingLanguage = language;
        s.paperFormat = format;
        s.scale = scale;
        s.titleBlockType = titleType;
        s.titleBlockOption = titleOption;
        std::memcpy(s.unit, unit, 2);
        static constexpr int32_t kOrder[5] = {1, 4, 2, 5, 3};
        for (int k = 0; k < 5; ++k) gPlanState.word[kOrder[k]] = state[k];
        // Plan-state word 2 (state[2]) also gives the point reference length.
        SetPointReferenceLength(static_cast<float>(state[2]));
    } else {
        gPlanState.word[1] = state[0];
        gPlanState.word[4] = state[1];
        gPlanState.word[5] = state[3];
        gPlanState.word[3] = state[4];
    }
    float width = 0, height = 0;
    // The sheet line is always read to move past it, but it is stored only when there is no view.
    if (!FormattedRead(lines, CellSheetFormat()).Real(width).Real(height).Ok()) return;
    if (noView) {
        gPlanSettings.customSheetWidth = width;
        gPlanSettings.customSheetHeight = height;
    }
    int32_t counts[4] = {};
    // Only counts[0], the element count, is used in this layout; the other three are read to move
    // past the line.
    if (!FormattedRead(lines, CellCountsFormat()).Ints(counts, 4).Ok()) return;

    // Elements, from slot 1; the element count becomes the number read whole.
    ElemTable& t = gElemTable;
    std::vector<int32_t> fileVertices;
    // The reserve is held to 0..kMaxElems, so a huge or negative count reserves nothing beyond the
    // table.
    fileVertices.reserve(static_cast<size_t>(std::clamp(counts[0], 0, kMaxElems)));
    for (int32_t e = 1; e <= counts[0]; ++e) {
        // Unlike the binary layout, elements keep their file numbers. Those past kMaxElems go to
        // the scratch slot, and dropped ones stay in place with status 0.
        const int32_t slot = e <= kMaxElems ? e : kScratchElem2;
        int32_t n = 0;
        if (!ReadTextElem(lines, slot, CellElemFormat(), false, n)) return;
        // "ESC" elements are set aside here even though IsCelluleElemCode accepts them.
        if (!IsCelluleElemCode(t.code[slot]) || CodeIs(t.code[slot], "ESC", 3)) t.status[slot] = 0;
        // The number ReadTextElem gives back is kept in element order for ReadTextHeights.
        fileVertices.push_back(n);
        // The count is raised after each whole read, so a failure on element e keeps e - 1
        // elements.
        t.count = std::min(e, kMaxElems);
        if (e > kMaxElems) NoteTableOverflow(OverflowTable::Elems);
    }
    // Then tag lines; "ZPL" brings the third coordinates.
    for (;;) {
        char tag[3];
        if (!FormattedRead(lines, CellTagFormat()).Chars(tag, 3).Ok()) return;
        if (std::memcmp(tag, "ZPL", 3) == 0 && !ReadTextHeights(lines, fileVertices)) return;
    }
}

}  // namespace

bool IsCelluleElemCode(const char* code)
{
    // "MUR", "DAL" and "ESC" match on three characters, so any code beginning with them is kept;
    // the rest need all four.
    return CodeIs(code, "MUR", 3) || CodeIs(code, "DAL", 3) || CodeIs(code, "ESC", 3) ||
           CodeIs(code, "POTO", 4) || CodeIs(code, "OUVM", 4) || CodeIs(code, "OUVD", 4) ||
           CodeIs(code, "POUT", 4) || CodeIs(code, "LBET", 4) || CodeIs(code, "LB3D", 4) ||
           CodeIs(code, "TFIL", 4);
}

void ReadCelluleBytes(std::string_view bytes)
{
    // The tables are emptied before the header is looked at, so a "TEXTE" file or a cut header
    // leaves an empty cell with the phase colours loaded.
    gTexteTable.count = 0;
    gElemTable.count = 0;
    ClearCotes();
    ClearCurrentRecords();
    // Both layouts show their phases in the colours of the colour file; a binary
    // file may bring its own.
    LoadPhaseCouleurs();
    // compare on a view shorter than five bytes never matches, so such a file goes to the
    // fixed-column reader.
    if (bytes.compare(0, 5, "TEXTE") == 0) return;
    if (bytes.compare(0, 5, "BINAI") == 0) {
        ByteCursor file(bytes);
        if (!file.Skip(kHeaderBytes)) return;
        ReadCellBinary(file);
        return;
    }
    ReadCellText(bytes);
}

void ReadCellule(const char* name, int32_t length)
{
    // A zero or negative length returns before the tables are cleared; a missing file still leaves
    // them cleared.
    if (length <= 0) return;
    gTexteTable.count = 0;
    gElemTable.count = 0;
    ClearCotes();
    if (!FileExists(name, length)) return;
    // Mapped, not read whole: only the records the counts describe are read.
    plat::MappedFile file;
    // A file that cannot be mapped within the plan-file size limit leaves the tables empty, with
    // no message.
    if (!file.Open(std::string(name, static_cast<size_t>(length)), kMaxPlanFileBytes)) return;
    try {
        // Allocation can fail inside the reading; the handler then empties the tables so that no
        // part of the cell is kept.
        ReadCelluleBytes(file.Bytes());
    } catch (const std::bad_alloc&) {
        // No room for the cell: it is left out, and the message names it.
        gTexteTable.count = 0;
        gElemTable.count = 0;
        ClearCotes();
        std::string text = "M\xE9moire insuffisante pour la cellule " +
                           MessageFileName(std::string(name, static_cast<size_t>(length)));
        GdiMessage(text.c_str(), static_cast<int32_t>(text.size()));
    }
}

void FindCelluleFile(int32_t study, int32_t cell, int32_t& found)
{
    found = 0;
    // With the filter word at 1, the cell counts as found and no file is opened.
    if (gModeRecord.viewFamilyFilter == 1) {
        found = 1;
        return;
    }
    std::string path;
    int32_t length = 0;
    Bet_Nom2(study, cell, path, length);
    if (!FileExists(path.c_str(), length)) {
        Bet_Nom3(study, cell, path, length);
        if (!FileExists(path.c_str(), length)) return;
    }
    // found is set before the read, so it is 1 even when the file turns out to be unreadable.
    found = 1;
    ReadCellule(path.c_str(), length);
}

void ReadCelluleFromDossier(int32_t v)
{
    if (!IsVueNumber(v)) return;
    const CurrentCalque& c = gCurrentCalque;
    // The stored length is held to 0..kVueNameChars, and the name is then cut at its first NUL;
    // find gives npos when there is none, and min keeps the whole name.
    const int32_t n = std::clamp(c.cellFileLength[v], 0, kVueNameChars);
    std::string name(c.cellFile[v], static_cast<size_t>(n));
    name.resize(std::min(name.find('\0'), name.size()));
    const std::string path = gFolderRecord.studyFolder + "\\BETON\\" + name;
    ReadCellule(path.c_str(), static_cast<int32_t>(path.size()));
}

}  // namespace korvane
