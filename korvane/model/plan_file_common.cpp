/*
 * Holds what both plan layouts share: the calque and picture record readers of the binary layout,
 * the store of the drawing state, the default logo, the custom sheet size, the block member check,
 * the final counts and the damage message in French or English. Readers call NotePlanReadPlace as
 * they move through a file and fill the announced and whole counts of gPlanReadPlace.
 * DescribePlanReadPlace joins that place with the model's table counts as they stand when it is
 * called.
 */
#include "korvane/model/plan_file_common.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// One place for the whole program, reset by StartPlanReadPlace at each reading, so only the last
// reading's place is left for the message.
PlanReadPlace gPlanReadPlace;

// With 4-byte reals the fields read come to 130 bytes, and the closing skip of 54 completes the
// 184. The cursor therefore ends at the next record whether the entry is stored or passed.
void ReadCalqueRecord(ByteCursor& file, int32_t c)
{
    if (c > kMaxCalques) {
        file.TakeSkip(kCalqueRecordBytes);
        return;
    }
    CalqueTable& t = gCalqueTable;
    // The two origins go to the view table, not to the calque table.
    gVueTable.originX[c] = file.TakeReal();
    gVueTable.originY[c] = file.TakeReal();
    file.TakeChars(t.name[c], 20);
    file.TakeChars(t.title1[c], 40);
    file.TakeChars(t.title2[c], 40);
    file.TakeChars(t.code2[c], 2);
    t.titleOption[c] = file.TakeInt32();
    t.titleBlockType[c] = file.TakeInt32();
    t.scale[c] = file.TakeReal();
    t.paperFormat[c] = file.TakeInt32();
    t.unlisted[c] = file.TakeInt32();
    file.TakeSkip(6 * 4 + 3 * 10);
}

// Two unnamed words are passed: one before the file name and one between the frame flag and the
// state. Reading stops after the corners, so the cursor is left at the layout's own tail.
void ReadImageRecordFields(ByteCursor& file, ImageRecord& r)
{
    file.TakeSkip(4);
    file.TakeChars(r.fileName, kImageNameChars);
    r.calque = file.TakeInt32();
    r.frameFlag = file.TakeInt32();
    file.TakeSkip(4);
    r.state = file.TakeInt32();
    r.x1 = file.TakeReal();
    r.y1 = file.TakeReal();
    r.x2 = file.TakeReal();
    r.y2 = file.TakeReal();
}

namespace {

// The English name of a section the readers note in French.
const char* EnglishSection(std::string_view french)
{
    // Names are compared as the cp1252 bytes that NotePlanReadPlace receives. An unlisted section
    // gives null, and the caller then keeps the French text.
    static const std::pair<const char*, const char*> kNames[] = {
        {"en-t\xEAte", "header"}, {"\xE9l\xE9ments", "elements"},
        {"cotes", "dimensions"},  {"textes", "texts"},
        {"blocs", "blocks"},      {"logo", "logo"},
        {"images", "pictures"},   {"fin de fichier", "end of file"},
    };
    for (const auto& [fr, en] : kNames)
        if (french == fr) return en;
    return nullptr;  // a tag: the same in both languages
}

// "15 éléments" / "15 elements": a count and its noun, singular for 0 and 1 in
// French, for 1 in English.
std::string Counted(int32_t n, const char* singular, const char* plural, bool english)
{
    // French takes the singular for zero ("0 cote"); English takes the plural ("0 dimensions").
    const bool one = english ? n == 1 : n <= 1;
    return std::to_string(n) + " " + (one ? singular : plural);
}

struct CountNames {
    int32_t ReadCounts::*count;
    const char *frSingular, *frPlural, *enSingular, *enPlural;
};
// The order of this table is the order of the kinds in the message. Each entry reaches its count
// through a member pointer, so one loop serves all five kinds.
constexpr CountNames kCountNames[] = {
    {&ReadCounts::elems, "\xE9l\xE9ment", "\xE9l\xE9ments", "element", "elements"},
    {&ReadCounts::cotes, "cote", "cotes", "dimension", "dimensions"},
    {&ReadCounts::textes, "texte", "textes", "text", "texts"},
    {&ReadCounts::blocs, "bloc", "blocs", "block", "blocks"},
    {&ReadCounts::images, "image", "images", "picture", "pictures"},
};

}  // namespace

std::string DescribeKeptAndMissing(const ReadCounts& kept, const ReadCounts& announced,
                                   const ReadCounts& whole, bool english)
{
    std::string keptText;
    std::string missingText;
    for (const CountNames& c : kCountNames) {
        // A negative count is taken as 0. Missing is announced minus whole, not minus kept:
        // records read whole past a table's capacity are dropped, not missing. Example: 10
        // elements announced, 7 read whole and 5 kept give "5 elements" kept and "3 elements of
        // 10" missing.
        const int32_t had = std::max(announced.*c.count, 0);
        const int32_t n = std::max(kept.*c.count, 0);
        const int32_t missing = std::max(had - std::max(whole.*c.count, 0), 0);
        const char* singular = english ? c.enSingular : c.frSingular;
        const char* plural = english ? c.enPlural : c.frPlural;
        // A kind the file did not announce is left out of both lists.
        if (had > 0) keptText += (keptText.empty() ? "" : ", ") + Counted(n, singular, plural, english);
        if (missing > 0) {
            missingText += (missingText.empty() ? "" : ", ") + Counted(missing, singular, plural, english) +
                           (english ? " of " : " sur ") + std::to_string(had);
        }
    }
    if (keptText.empty()) keptText = english ? "nothing" : "rien";
    std::string text = (english ? "Kept: " : "Conserv\xE9 : ") + keptText;
    if (!missingText.empty()) text += (english ? "\nMissing: " : "\nManquent : ") + missingText;
    return text;
}

std::string DescribePlanReadPlace(std::string_view bytes, size_t offset, bool textLayout, bool english)
{
    const PlanReadPlace& p = gPlanReadPlace;
    // Falls back to the French name when no English one is listed.
    const char* section = english && EnglishSection(p.section) ? EnglishSection(p.section) : p.section;
    std::string text = std::string(english ? "Section: " : "Section : ") + section;
    // Record 0 stands for the section as a whole, so no record part is added.
    if (p.record > 0) {
        text += (english ? ", record " : ", enregistrement ") + std::to_string(p.record) +
                (english ? " of " : " sur ") + std::to_string(p.count);
    }
    // Clamped so that the newline count never runs past the bytes given.
    offset = std::min(offset, bytes.size());
    if (textLayout) {
        // The offset is that of the line after the last one read.
        const auto line =
            std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        text += (english ? ", line " : ", ligne ") + std::to_string(std::max<std::ptrdiff_t>(line, 1));
    } else {
        text += (english ? ", byte " : ", octet ") + std::to_string(offset);
    }
    // The field order follows ReadCounts: elements, texts, dimensions, blocks, pictures.
    const ReadCounts kept{gElemTable.count, gTexteTable.count, gCoteBlock.count, gBlocTable.count,
                          gImageArea.count};
    return text + "\n" + DescribeKeptAndMissing(kept, p.announced, p.whole, english);
}

void StoreDrawingState(const DrawingState& s)
{
    gPlanSettings.drawingLanguage = s.language;
    gPlanSettings.paperFormat = s.paperFormat;
    gPlanSettings.scale = s.scale;
    gPlanSettings.currentScale = s.scaleFactor;
    // The scale factor fills both the current scale and its copy.
    gPlanSettings.currentScaleCopy = s.scaleFactor;
    gPlanSettings.titleBlockType = s.titleType;
    gPlanSettings.cellOnShow = s.cellOnShow;
    std::memcpy(gPlanSettings.unit, s.unit, 2);
    gCoteBlock.precision = s.precision;
    // The file orders the five plan-state words first, fourth, second, fifth, third.
    static constexpr int32_t kOrder[5] = {1, 4, 2, 5, 3};
    // Example: the file's second word goes to word 4, and its third goes to word 2.
    for (int k = 0; k < 5; ++k) gPlanState.word[kOrder[k]] = s.stateWords[k];
    gCoteBlock.associative = s.associative;
    gCoteBlock.extensionLines = s.dimWord;
    gPlanIdentity.planKind = s.planKind;
    gPlanState.word[6] = s.stateWord6;
    gPlanState.word[7] = s.stateWord7;
    gPlanSettings.customSheetWidth = s.customWidth;
    gPlanSettings.customSheetHeight = s.customHeight;
    gCoteBlock.textHeight = s.dimTextSize;
    gPlanFlags.usPaper = s.usPaper;
    gCartoucheFields.titleBlockWord = s.cartoucheWord;
    // The package-move pair takes the first two move reals; the third is not used.
    gGeneratorState.colisMoveX = s.moveReals[0];
    gGeneratorState.colisMoveY = s.moveReals[1];
}

void SetPlanLogo()
{
    CartoucheFields& c = gCartoucheFields;
    // Only a blank first character brings in the default; any other path read from the file is
    // kept as it stands.
    if (c.logoPath[0] == ' ') {
        std::string path = gFolderRecord.installRoot + "\\talv\\symb\\logos\\logobramalex";
        SetField(c.logoPath, 255, path.c_str());
    }
    c.logoPathLength = GetLongueurUtile(c.logoPath, 255);
}

void SetCustomSheetSize(float scaleFactor, int32_t scale)
{
    // Only format 99 has a custom size; every other format keeps its sheet size.
    if (gPlanSettings.paperFormat != 99) return;
    float divisor = scaleFactor > 0.0f ? scaleFactor : static_cast<float>(scale);
    // The negated test also stops on NaN. Example: a custom width of 840 with factor 0 and scale
    // 20 gives a sheet width of 42.
    if (!(divisor > 0.0f)) return;
    gPlanFlags.sheetWidth = gPlanSettings.customSheetWidth / divisor;
    gPlanFlags.sheetHeight = gPlanSettings.customSheetHeight / divisor;
}

// An index below 1 fails for every kind. Elements, texts and dimensions must already have been
// read. A block may name any index up to the capped block count, including a block read after it.
bool IsReadBlocMember(int32_t kind, int32_t index, const ReadCounts& read, int32_t blocs)
{
    switch (kind) {
        case kMembreElem:
            return index >= 1 && index <= read.elems;
        case kMembreTexte:
            return index >= 1 && index <= read.textes;
        case kMembreCote:
            return index >= 1 && index <= read.cotes;
        case kMembreBloc:
            return index >= 1 && index <= blocs;
        default:
            return false;
    }
}

const FixedFormat& PlanTitleFormat()
{
    // Four lines, each field after a 20-column label. The ten fields fill the title slots in the
    // order ParseSettings reads them.
    static const FixedFormat f("20X A40 / 20X A40 / 20X A16 1X A40 / 20X A6 1X A1 1X A4 1X A8 1X A16 A40");
    return f;
}

void FinishPlanCounts(const ReadCounts& counts)
{
    // These are the counts of the records kept, not those announced.
    gElemTable.count = counts.elems;
    gTexteTable.count = counts.textes;
    gCoteBlock.count = counts.cotes;
    gBlocTable.count = counts.blocs;
    InvalidateBlocIndex();
    gImageArea.count = counts.images;
    // A current calque must index the calque table; otherwise it falls back to calque 0.
    if (gCurrentCalque.current < 0 || gCurrentCalque.current >= gCalqueTable.count)
        gCurrentCalque.current = 0;
}

}  // namespace korvane
