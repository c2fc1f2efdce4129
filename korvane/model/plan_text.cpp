// The text layout of plan files: fixed-column lines, the settings lines each
// starting with a 20-column label, then the elements, dimensions, texts, blocks,
// logo and pictures, and a trailer of 3-character tags.
//
// Two readings of the layout exist for consecutive lists (X and Y values, vertex
// kinds and flags, block member kinds and indices): a writer may continue the
// second list on the line where the first ends, or start it on a line of its
// own. The reader accepts both: when the rest of the line after the first list is
// blank, the second list starts on the next line. An empty vertex list may have
// written blank lines or none; blank lines before the parameter line are passed.
#include "korvane/model/plan_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_forme.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"
#include "platform/files/mapped_file.h"

namespace korvane {

namespace {

using Status = FormattedRead::Status;

const FixedFormat& DrawingStateFormat()
{
    static const FixedFormat f(
        "20X I5 / 20X I5 / 20X I5 F12.3 / 20X I5 / 20X I5 / 20X A2 I5 / 20X 2I5 / 20X 2I5 / 20X 6I5");
    return f;
}

const FixedFormat& SheetFormat()
{
    static const FixedFormat f("20X 3F8.1 2I4 4F14.2");
    return f;
}

const FixedFormat& CountsFormat()
{
    static const FixedFormat f("20X I5 / 20X I5 / 20X I5 / 20X 2I5");
    return f;
}

const FixedFormat& ElemFormat()
{
    static const FixedFormat f("7I5 A4 1X A1 F6.2");
    return f;
}

const FixedFormat& VertexRealsFormat()
{
    static const FixedFormat f("100F10.2");
    return f;
}

const FixedFormat& HundredIntsFormat()
{
    static const FixedFormat f("100I5");
    return f;
}

const FixedFormat& ParamsFormat()
{
    static const FixedFormat f("20I5");
    return f;
}

const FixedFormat& CoteFormat()
{
    static const FixedFormat f("2I5 F10.2 8F10.3 5I5 F10.7 A2 2I2");
    return f;
}

const FixedFormat& TexteCodeFormat()
{
    static const FixedFormat f("1X A4 1X A128");
    return f;
}

const FixedFormat& TexteAttribFormat()
{
    static const FixedFormat f("I5 2F10.2 I5 I2 I5 2F6.2 1X A2 4I5 A1 A1");
    return f;
}

const FixedFormat& IntFormat()
{
    static const FixedFormat f("I5");
    return f;
}

const FixedFormat& LogoFormat()
{
    static const FixedFormat f("A255");
    return f;
}

const FixedFormat& ImageFormat()
{
    static const FixedFormat f("A100 / 4I5 / 100F10.2");
    return f;
}

const FixedFormat& TagFormat()
{
    static const FixedFormat f("A3");
    return f;
}

// Passes at most max blank lines.
void SkipBlankLines(TextLines& lines, int32_t max)
{
    std::string_view line;
    for (int32_t k = 0; k < max && lines.Peek(line) && IsBlankLine(line); ++k) lines.Next(line);
}

// Reads count reals (at most 200) into values[1..count].
void ReadVertexReals(FormattedRead& r, float* values, int32_t count)
{
    r.Reals(values + 1, std::min(count, kMaxElemVertices));
}

void ReadVertexInts(FormattedRead& r, int32_t* values, int32_t count)
{
    r.Ints(values + 1, std::min(count, kMaxElemVertices));
}

// The settings lines (title lines, drawing state, sheet and counts) as the file
// holds them: read whole before anything of them is stored, so that a file
// that is not a plan leaves nothing in the model.
struct TextSettings {
    char client[40], site[40], drawer[16], designation1[40], creationDate[6], planIndex[1], planNumber[4];
    char modificationDate[8], checkedBy[16], designation2[40];
    DrawingState state;
    ReadCounts counts;
    int32_t images = 0;
};

bool ParseSettings(TextLines& lines, TextSettings& t)
{
    FormattedRead title(lines, PlanTitleFormat());
    title.Chars(t.client, 40).Chars(t.site, 40).Chars(t.drawer, 16).Chars(t.designation1, 40);
    title.Chars(t.creationDate, 6).Chars(t.planIndex, 1).Chars(t.planNumber, 4).Chars(t.modificationDate, 8);
    title.Chars(t.checkedBy, 16).Chars(t.designation2, 40);
    if (!title.Ok()) return false;

    DrawingState& s = t.state;
    FormattedRead state(lines, DrawingStateFormat());
    state.Int(s.language).Int(s.paperFormat).Int(s.scale).Real(s.scaleFactor).Int(s.titleType);
    state.Int(s.cellOnShow).Chars(s.unit, 2).Int(s.precision).Ints(s.stateWords, 5);
    state.Int(s.associative).Int(s.dimWord).Int(s.planKind).Int(s.stateWord6).Int(s.stateWord7);
    if (!state.Ok()) return false;

    // Line 14 names three of its four reals: the first two are the move reals, the
    // other two are not used (a line that holds only three reads the same).
    FormattedRead sheet(lines, SheetFormat());
    sheet.Real(s.customWidth).Real(s.customHeight).Real(s.dimTextSize).Int(s.usPaper).Int(s.cartoucheWord);
    sheet.Real(s.moveReals[0]).Real(s.moveReals[1]).SkipReals(2);
    if (!sheet.Ok()) return false;

    ReadCounts& c = t.counts;
    FormattedRead counts(lines, CountsFormat());
    counts.Int(c.elems).Int(c.textes).Int(c.cotes).Int(c.blocs).Int(t.images);
    // A negative count is no plan's.
    return counts.Ok() && c.elems >= 0 && c.textes >= 0 && c.cotes >= 0 && c.blocs >= 0 && t.images >= 0;
}

void StoreSettings(TextSettings& t)
{
    CartoucheFields& c = gCartoucheFields;
    PlanIdentity& id = gPlanIdentity;
    std::memcpy(id.clientName, t.client, 40);
    std::memcpy(id.titleField2, t.site, 40);
    std::memcpy(id.drawer, t.drawer, 16);
    std::memcpy(c.designation1, t.designation1, 40);
    std::memcpy(c.creationDate, t.creationDate, 6);
    std::memcpy(c.planIndex, t.planIndex, 1);
    std::memcpy(c.planNumber, t.planNumber, 4);
    std::memcpy(c.modificationDate, t.modificationDate, 8);
    std::memcpy(id.titleField16, t.checkedBy, 16);
    std::memcpy(c.designation2, t.designation2, 40);
    SetField(c.steelGrade, "S235JR");

    DrawingState& s = t.state;
    if (s.scaleFactor == 0.0f) s.scaleFactor = static_cast<float>(s.scale);
    if (s.planKind == 0) s.planKind = s.titleType == 4 ? 2 : s.titleType == 5 ? 3 : 1;
    if (s.dimTextSize <= 0.0f) s.dimTextSize = 2.5f;
    StoreDrawingState(s);
    SetCustomSheetSize(s.scaleFactor, s.scale);
}

bool ReadSettings(TextLines& lines, ReadCounts& fileCounts, int32_t& imageCount)
{
    TextSettings t{};
    if (!ParseSettings(lines, t)) return false;
    StoreSettings(t);
    fileCounts = t.counts;
    imageCount = t.images;
    return true;
}

}  // namespace

bool ReadTextElem(TextLines& lines, int32_t e, const FixedFormat& head, bool withValue, int32_t& fileVertices)
{
    ElemTable& t = gElemTable;
    ClearElem(e);
    int32_t n = 0;
    FormattedRead r(lines, head);
    r.Int(t.lineType[e]).Int(n).Int(t.phase[e]).Int(t.width[e]).Int(t.colour[e]).Int(t.status[e]);
    r.Int(t.hatch[e]).Chars(t.code[e], 4).Chars(&t.subKind[e], 1);
    if (withValue) r.Real(t.value[e]);
    // More vertices than an element holds: a damaged line, refused.
    if (!r.Ok() || n < 0 || n > kMaxElemVertices) return false;
    fileVertices = n;
    if (n == 0) {
        SkipBlankLines(lines, 4);
    } else {
        FormattedRead xy(lines, VertexRealsFormat());
        // The rows hold n vertices before they are filled.
        ReadVertexReals(xy, t.x[e].Reserve(n), n);
        xy.NewLineIfRestBlank();
        ReadVertexReals(xy, t.y[e].Reserve(n), n);
        if (!xy.Ok()) return false;
        FormattedRead kf(lines, HundredIntsFormat());
        ReadVertexInts(kf, t.kind[e].Reserve(n), n);
        kf.NewLineIfRestBlank();
        ReadVertexInts(kf, t.flag[e].Reserve(n), n);
        if (!kf.Ok()) return false;
    }
    t.vertexCount[e] = n;
    FormattedRead params(lines, ParamsFormat());
    params.Ints(t.params[e] + 1, kElemParamWords);
    if (!params.Ok()) return false;
    if (CodeIs(t.code[e], "OUVM", 4)) BuildElemForme(t.params[e][1], e);
    return true;
}

bool ReadTextHeights(TextLines& lines, const std::vector<int32_t>& fileVertices)
{
    for (size_t k = 0; k < fileVertices.size(); ++k) {
        int32_t n = fileVertices[k];
        if (n < 1) continue;
        int32_t e = static_cast<int32_t>(k) + 1;
        float* z = gElemTable.z[e <= kMaxElems ? e : kScratchElem2].Reserve(n);
        FormattedRead zr(lines, VertexRealsFormat());
        ReadVertexReals(zr, z, n);
        if (!zr.Ok()) return false;
    }
    return true;
}

namespace {

// One element into slot e. fileVertices receives the vertex count of the file.
bool ReadElem(TextLines& lines, int32_t e, int32_t& fileVertices)
{
    if (!ReadTextElem(lines, e, ElemFormat(), true, fileVertices)) return false;
    if (IsStructureCode(gElemTable.code[e])) gElemTable.status[e] = 2;
    return true;
}

// One dimension; false only when the file ends.
bool ReadCote(TextLines& lines, int32_t d)
{
    ResetCote();
    CoteRecord& c = gCoteBlock.current;
    char precision[2];
    FormattedRead r(lines, CoteFormat());
    r.Int(c.kind).Int(c.status).Real(c.value).Reals(c.x, 4).Reals(c.y, 4).Int(c.style);
    r.Int(c.attach1Elem).Int(c.attach1Vertex).Int(c.attach2Elem).Int(c.attach2Vertex);
    r.Real(c.sizeFactor).Chars(precision, 2).Int(c.emphasis).Int(c.reserve);
    if (r.GetStatus() == Status::EndOfFile) return false;
    if (!r.Ok()) {
        c.status = 0;
    } else if (precision[0] == ' ' && precision[1] == ' ') {
        c.decimals = gCoteBlock.precision;
    } else if (!ParseIntField(std::string_view(precision, 2), c.decimals)) {
        c.status = 0;
    }
    if (c.sizeFactor < 0.001f) c.sizeFactor = 1.0f;
    if (d <= kMaxCotes) PutCote(d);
    return true;
}

// One text into slot i; false only when the file ends.
bool ReadTexte(TextLines& lines, int32_t i)
{
    TexteTable& t = gTexteTable;
    FormattedRead code(lines, TexteCodeFormat());
    code.Chars(t.code[i], 4).Chars(t.text[i], kTexteChars);
    if (code.GetStatus() == Status::EndOfFile) return false;
    int32_t count = 0;
    FormattedRead r(lines, TexteAttribFormat());
    r.Int(count).Real(t.x[i]).Real(t.y[i]).Int(t.angle[i]).Int(t.style[i]).Int(t.frame[i]);
    r.Real(t.height[i]).Real(t.width[i]).Chars(t.anchor[i], 2).Int(t.status[i]).Int(t.lineWidth[i]);
    r.Int(t.colour[i]).Int(t.view[i]).Chars(&t.flag1[i], 1).Chars(&t.flag2[i], 1);
    if (r.GetStatus() == Status::EndOfFile) return false;
    t.length[i] = std::clamp(count, 0, kTexteChars);
    std::memset(t.text[i] + t.length[i], ' ', static_cast<size_t>(kTexteChars - t.length[i]));
    t.extra[i] = 0;
    if (!r.Ok()) t.status[i] = 0;
    t.angleReal[i] = static_cast<float>(t.angle[i]);
    return true;
}

bool ReadBloc(TextLines& lines, int32_t b, bool last, const ReadCounts& read, int32_t blocs)
{
    int32_t m = 0;
    // More members than a block holds: a damaged line, refused.
    if (!FormattedRead(lines, IntFormat()).Int(m).Ok() || m < 0 || m > kMaxBlocMembres) return false;
    const bool stored = b <= kMaxBlocs;
    if (m == 0) {
        // One blank line for an empty list; a second only where a count line must follow.
        SkipBlankLines(lines, last ? 1 : 2);
        if (stored) gBlocTable.memberCount[b] = 0;
        return true;
    }
    const int32_t kept = m;
    static int32_t kinds[kMaxBlocMembres + 1];
    static int32_t indices[kMaxBlocMembres + 1];
    FormattedRead r(lines, HundredIntsFormat());
    r.Ints(kinds + 1, kept).NewLineIfRestBlank().Ints(indices + 1, kept);
    if (!r.Ok()) return false;
    if (!stored) return true;
    int32_t count = 0;
    for (int32_t k = 1; k <= kept; ++k) {
        if (!IsReadBlocMember(kinds[k], indices[k], read, blocs)) continue;
        ++count;
        gBlocTable.memberKind[b][count] = kinds[k];
        gBlocTable.memberIndex[b][count] = indices[k];
    }
    gBlocTable.memberCount[b] = count;
    return true;
}

bool ReadImage(TextLines& lines, int32_t i)
{
    ImageRecord& r = gImageArea.current;
    int32_t ignored = 0;
    FormattedRead f(lines, ImageFormat());
    f.Chars(r.fileName, kImageNameChars).Int(r.calque).Int(r.frameFlag).Int(ignored).Int(r.state);
    f.Real(r.x1).Real(r.y1).Real(r.x2).Real(r.y2);
    if (!f.Ok()) return false;
    PutImage(i);
    return true;
}

// The trailer tags; false after a read or conversion error.
bool ReadTrailer(TextLines& lines, const std::vector<int32_t>& fileVertices)
{
    for (;;) {
        char tag[3];
        FormattedRead r(lines, TagFormat());
        r.Chars(tag, 3);
        if (!r.Ok()) return true;  // the end of the file
        if (std::memcmp(tag, "ZPL", 3) == 0) {
            if (!ReadTextHeights(lines, fileVertices)) return false;
        } else if (std::memcmp(tag, "IOR", 3) == 0) {
            gPlanIdentity.titleBlockWord = 10;
        } else {
            return true;
        }
    }
}

bool ReadBody(TextLines& lines, ReadCounts& read)
{
    ReadCounts fileCounts;
    int32_t imageCount = 0;
    NotePlanReadPlace("en-t\xEAte");
    if (!ReadSettings(lines, fileCounts, imageCount)) return false;
    ReadCounts& whole = gPlanReadPlace.whole;
    gPlanReadPlace.announced = fileCounts;
    gPlanReadPlace.announced.images = imageCount;

    std::vector<int32_t> fileVertices;
    fileVertices.reserve(static_cast<size_t>(std::clamp(fileCounts.elems, 0, kMaxElems)));
    for (int32_t e = 1; e <= fileCounts.elems; ++e) {
        NotePlanReadPlace("\xE9l\xE9ments", e, fileCounts.elems);
        int32_t n = 0;
        if (!ReadElem(lines, e <= kMaxElems ? e : kScratchElem2, n)) return false;
        fileVertices.push_back(n);
        NoteRecordRead(OverflowTable::Elems, e, kMaxElems, read.elems, whole.elems);
    }
    for (int32_t d = 1; d <= fileCounts.cotes; ++d) {
        NotePlanReadPlace("cotes", d, fileCounts.cotes);
        if (!ReadCote(lines, d)) return false;
        NoteRecordRead(OverflowTable::Cotes, d, kMaxCotes, read.cotes, whole.cotes);
        gCoteBlock.count = read.cotes;
    }
    for (int32_t t = 1; t <= fileCounts.textes; ++t) {
        NotePlanReadPlace("textes", t, fileCounts.textes);
        if (!ReadTexte(lines, t <= kMaxTextes ? t : kScratchTexte)) return false;
        NoteRecordRead(OverflowTable::Textes, t, kMaxTextes, read.textes, whole.textes);
    }

    // The block section repeats the block count; its own count tells how many
    // block records follow it, so that count governs the loop.
    int32_t blocCount = 0;
    NotePlanReadPlace("blocs");
    if (!FormattedRead(lines, IntFormat()).Int(blocCount).Ok()) return false;
    const int32_t blocs = std::min(blocCount, kMaxBlocs);
    for (int32_t b = 1; b <= blocCount; ++b) {
        NotePlanReadPlace("blocs", b, blocCount);
        if (!ReadBloc(lines, b, b == blocCount, read, blocs)) return false;
        NoteRecordRead(OverflowTable::Blocs, b, kMaxBlocs, read.blocs, whole.blocs);
    }

    NotePlanReadPlace("logo");
    if (!FormattedRead(lines, LogoFormat()).Chars(gCartoucheFields.logoPath, 255).Ok()) return false;
    SetPlanLogo();

    for (int32_t i = 1; i <= imageCount; ++i) {
        NotePlanReadPlace("images", i, imageCount);
        if (!ReadImage(lines, i)) return false;
        read.images = i;
        whole.images = i;
    }
    NotePlanReadPlace("fin de fichier");
    return ReadTrailer(lines, fileVertices);
}

}  // namespace

void ReadPlanTexteBytes(std::string_view bytes, int32_t& ok, size_t* stop)
{
    TextLines lines(bytes);
    ReadCounts read;
    StartPlanReadPlace();
    ok = ReadBody(lines, read) ? 1 : 0;
    if (stop != nullptr) *stop = lines.Position();
    FinishPlanCounts(read);
}

bool IsPlanTexteHead(std::string_view bytes)
{
    TextLines lines(bytes);
    TextSettings settings{};
    return ParseSettings(lines, settings);
}

void ReadPlanTexte(const char* name, int32_t length, int32_t& ok)
{
    ok = 0;
    plat::MappedFile file;
    if (length <= 0 || !file.Open(std::string(name, static_cast<size_t>(length)), kMaxPlanFileBytes)) return;
    ReadPlanTexteBytes(file.Bytes(), ok);
}

}  // namespace korvane
