// The older layout of dressing files: fixed-column lines read through the
// engine of the plan reader's text layout. Lists such as 500I5 take up to 500
// fields of 5 columns a line and go on on the next; the lists that one step
// reads follow each other over the same lines.
//
// Every count is checked against its table before use (views, packages, blocks,
// members, compositions, vertices); a count beyond its table is a read error.
// A read error shows "Une erreur est survenue lors de la lecture", sets the
// creation date to "999999" and leaves the counts of the whole objects read.
// The loose elements and dimensions raise a status above 0 by 100 as the block
// members do; a status of 0 stays 0 (a free slot that is never drawn).
#include "korvane/model/dressing_file.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_shared.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

using Status = FormattedRead::Status;

// Returns the compiled format for a list text and compiles it on first use. Entries match by the
// characters of the list, not by pointer, so two equal literals share one entry. The search is
// linear over every format compiled so far.
const FixedFormat& Format(const char* list)
{
    // The formats of this layout, compiled once each.
    struct Entry {
        const char* list;
        FixedFormat format;
    };
    static std::deque<Entry> formats;  // stays where it is as it grows
    for (const Entry& e : formats)
        if (std::strcmp(e.list, list) == 0) return e.format;
    formats.push_back({list, FixedFormat(list)});
    return formats.back().format;
}

// kInts and kReals take up to 500 fields of five or ten columns. kElemLine is an element's
// attribute line. kTexteCode is a text's code and characters, and kTexteAttrib is the attribute
// line that follows it.
constexpr const char* kInts = "500I5";
constexpr const char* kReals = "500F10.2";
constexpr const char* kElemLine = "7I5 A4 1X A1 I5";
constexpr const char* kTexteCode = "1X A4 1X A128";
constexpr const char* kTexteAttrib = "I5 2F10.2 I5 I2 I5 2F6.2 1X A2 4I5 A1 A1";

// The head's counts, carried to the later steps. Views and packages size the per-view and
// per-package lists, and blocks and images drive the loops. The compositions count is the ninth
// generator word.
struct Counts {
    int32_t vues = 0, colis = 0, blocs = 0, images = 0, compositions = 0;
};

// Reads the head in file order: title, settings, sheet, counts, the 51 generator words and the
// per-view lists. Each read takes lines from the shared cursor, so the steps cannot be reordered.
// A false return leaves in the globals whatever fields converted before it, and the caller then
// calls DressingNothingRead.
bool ReadHead(TextLines& lines, Counts& n)
{
    CartoucheFields& c = gCartoucheFields;
    PlanIdentity& id = gPlanIdentity;
    FormattedRead title(lines, Format("20X A40 / 20X A40 / 20X A16 / 20X A6 1X A40 A2"));
    title.Chars(id.clientName, 40).Chars(id.titleField2, 40).Chars(id.drawer, 16);
    title.Chars(c.creationDate, 6).Chars(c.designation1, 40).Chars(c.planIndex, 2);
    if (!title.Ok()) return false;
    LookupDressingStudy();

    PlanSettings& s = gPlanSettings;
    float factor = 0;
    int32_t cell = 0, ignored[3];
    FormattedRead settings(
        lines,
        Format("20X I5 / 20X I5 / 20X I5 F12.2 / 20X I5 / 20X I5 / 20X A2 I5 / 20X I5 / 20X I5 / 20X I5"));
    // The settings form one list over nine lines. They are language, paper, then scale with its
    // factor, title-block type, cell, then unit with dimension precision, and last three words
    // read and thrown away.
    settings.Int(s.drawingLanguage).Int(s.paperFormat).Int(s.scale).Real(factor).Int(s.titleBlockType);
    settings.Int(cell).Chars(s.unit, 2).Int(gCoteBlock.precision).Ints(ignored, 3);
    if (!settings.Ok()) return false;
    s.cellOnShow = cell;
    // A factor of 0 falls back to the scale. For example, scale 50 with factor 0 gives 50.0 in
    // both current-scale words, and SetCustomSheetSize then uses that factor.
    if (factor == 0.0f) factor = static_cast<float>(s.scale);
    s.currentScale = factor;
    s.currentScaleCopy = factor;

    FormattedRead sheet(lines, Format("20X 3F8.0 I4"));
    sheet.Real(s.customSheetWidth)
        .Real(s.customSheetHeight)
        .Real(gCoteBlock.textHeight)
        .Int(gPlanFlags.usPaper);
    if (!sheet.Ok()) return false;
    SetCustomSheetSize(factor, s.scale);

    FormattedRead counts(lines, Format("20X I5 / 20X I5 / 20X 2I5"));
    // The counts take three lines: views, packages, then blocks and images side by side.
    counts.Int(n.vues).Int(n.colis).Int(n.blocs).Int(n.images);
    // Packages beyond the table are read past (the first 500 are kept).
    if (!counts.Ok() || n.vues < 0 || n.vues > kMaxVues || n.colis < 0 || n.blocs < 0 ||
        n.blocs > kMaxBlocs || n.images < 0)
        return false;
    gCurrentCalque.vueCount = n.vues;

    // words[1..51] by file position: 1..31 are the settings words, 32..36 list1, 37..41 list2,
    // 42..50 the nine further words and 51 the package number switch. Index 0 stays unused to
    // match the 1-based tables, so words[32] lands in list1[1].
    int32_t words[52] = {};
    if (!FormattedRead(lines, Format(kInts)).Ints(words + 1, 51).Ok()) return false;
    int32_t settingsWords[32] = {}, list1[6] = {}, list2[6] = {};
    std::copy(words + 1, words + 32, settingsWords + 1);
    std::copy(words + 32, words + 37, list1 + 1);
    std::copy(words + 37, words + 42, list2 + 1);
    if (!StoreDressingSettings(settingsWords, list1, list2)) return false;
    std::copy(words + 42, words + 51, gDressingSettings.further + 1);
    gColisTable.numberSwitch = words[51];
    n.compositions = settingsWords[9];

    const int32_t v = n.vues;
    CurrentCalque& c2 = gCurrentCalque;
    VueTable& t = gVueTable;
    // Cell and redraw share one list read, so redraw's V fields follow cell's on the same lines.
    // Phase, scale and paper format likewise share the next read, while each origin list is a read
    // of its own.
    if (!FormattedRead(lines, Format(kInts)).Ints(c2.cell + 1, v).Ints(t.redraw + 1, v).Ok()) return false;
    if (!FormattedRead(lines, Format(kInts))
             .Ints(c2.phase + 1, v)
             .Ints(t.scale + 1, v)
             .Ints(t.paperFormat + 1, v)
             .Ok())
        return false;
    if (!FormattedRead(lines, Format(kReals)).Reals(t.originX + 1, v).Ok()) return false;
    return FormattedRead(lines, Format(kReals)).Reals(t.originY + 1, v).Ok();
}

// The attribute line and lists of an element into the next element slot; its
// number in number (0 when the table is full). lastWord: the line's last integer.
bool ReadElem(TextLines& lines, int32_t vues, int32_t& number, int32_t& lastWord)
{
    ElemTable& t = gElemTable;
    // When the table is full, the record is still read into the scratch slot so the lines stay in
    // step. number then comes back 0, and callers drop it.
    const int32_t e = t.count < kMaxElems ? t.count + 1 : kScratchElem2;
    ClearElem(e);
    int32_t n = 0;
    FormattedRead head(lines, Format(kElemLine));
    head.Int(t.lineType[e]).Int(n).Int(t.phase[e]).Int(t.width[e]).Int(t.colour[e]).Int(t.status[e]);
    head.Int(t.hatch[e]).Chars(t.code[e], 4).Chars(&t.subKind[e], 1).Int(lastWord);
    // A vertex count beyond kMaxElemVertices is a read error, not a cut.
    if (!head.Ok() || n < 0 || n > kMaxElemVertices) return false;
    if (t.status[e] > 0) t.status[e] = HiddenWord(t.status[e]);
    if (n > 0) {
        // A value that does not convert in the coordinate lists is passed over.
        FormattedRead x(lines, Format(kReals));
        x.Reals(t.x[e].Reserve(n) + 1, n);
        // Only the end of the file fails the coordinate reads. The kinds and flags below must
        // convert fully.
        if (x.GetStatus() == Status::EndOfFile) return false;
        FormattedRead y(lines, Format(kReals));
        y.Reals(t.y[e].Reserve(n) + 1, n);
        if (y.GetStatus() == Status::EndOfFile) return false;
        if (!FormattedRead(lines, Format(kInts)).Ints(t.kind[e].Reserve(n) + 1, n).Ok()) return false;
        if (!FormattedRead(lines, Format(kInts)).Ints(t.flag[e].Reserve(n) + 1, n).Ok()) return false;
    }
    t.vertexCount[e] = n;
    // words[1..V] take the view words that follow the kElemParamWords parameters in the same list,
    // and each goes to SetElemVueWord for its view.
    int32_t words[kMaxVues + 1] = {};
    FormattedRead params(lines, Format(kInts));
    params.Ints(t.params[e] + 1, kElemParamWords).Ints(words + 1, vues);
    if (!params.Ok()) return false;
    for (int32_t v = vues; v >= 1; --v) SetElemVueWord(e, v, words[v]);
    // The count advances only on success. A failing element leaves the table count where it was,
    // though slot e has been cleared and partly filled.
    number = e == kScratchElem2 ? 0 : (t.count = e);
    if (number == 0) NoteTableOverflow(OverflowTable::Elems);
    return true;
}

// The attribute line of a text into slot i; false when it does not convert.
bool ReadTexteAttributes(TextLines& lines, int32_t i, Status& status)
{
    // The first field is the text length, clamped to 0..kTexteChars, with the characters past it
    // blanked; a length of -3 gives length 0 and an all-blank text. Length, padding and extra are
    // set before the conversion check. status carries the read's status out, so callers can tell
    // the end of the file from a bad line.
    TexteTable& t = gTexteTable;
    int32_t count = 0;
    FormattedRead r(lines, Format(kTexteAttrib));
    r.Int(count).Real(t.x[i]).Real(t.y[i]).Int(t.angle[i]).Int(t.style[i]).Int(t.frame[i]);
    r.Real(t.height[i]).Real(t.width[i]).Chars(t.anchor[i], 2).Int(t.status[i]).Int(t.lineWidth[i]);
    r.Int(t.colour[i]).Int(t.view[i]).Chars(&t.flag1[i], 1).Chars(&t.flag2[i], 1);
    status = r.GetStatus();
    t.length[i] = std::clamp(count, 0, kTexteChars);
    std::memset(t.text[i] + t.length[i], ' ', static_cast<size_t>(kTexteChars - t.length[i]));
    t.extra[i] = 0;
    if (!r.Ok()) return false;
    if (t.status[i] > 0) t.status[i] = HiddenWord(t.status[i]);
    // The angle goes through NormalizeAngleDegres as a float and is stored back as an integer, so
    // any fraction is cut off.
    t.angle[i] = static_cast<int32_t>(NormalizeAngleDegres(static_cast<float>(t.angle[i])));
    return true;
}

// A block-member text in the next text slot.
bool ReadMemberTexte(TextLines& lines, int32_t& number)
{
    // A member text keeps its number even when its attribute line fails. Its slot stays with
    // status 0, so the block member points at a text that is never drawn. A failing code line
    // short of the end of the file is not checked, and reading goes on with the attribute line.
    TexteTable& t = gTexteTable;
    const int32_t i = t.count < kMaxTextes ? t.count + 1 : kScratchTexte;
    FormattedRead code(lines, Format(kTexteCode));
    code.Chars(t.code[i], 4).Chars(t.text[i], kTexteChars);
    if (code.GetStatus() == Status::EndOfFile) return false;
    Status status = Status::Ok;
    if (ReadTexteAttributes(lines, i, status)) {
        t.angleReal[i] = static_cast<float>(t.angle[i]);
    } else {
        if (status == Status::EndOfFile) return false;
        std::string_view skipped;
        lines.Next(skipped);  // the line after it is passed over
        t.status[i] = 0;
    }
    number = i == kScratchTexte ? 0 : (t.count = i);
    if (number == 0) NoteTableOverflow(OverflowTable::Textes);
    return true;
}

// Each block opens with a "2I5" line whose second word is the member count; the first word is
// unused. Every member has a kind line, but only elements and texts bring record lines. Other
// kinds leave number 0 and are dropped, as are objects sent to a scratch slot. bt.count follows
// each whole block.
bool ReadBlocs(TextLines& lines, const Counts& n)
{
    BlocTable& bt = gBlocTable;
    for (int32_t b = 1; b <= n.blocs; ++b) {
        int32_t head[2] = {};
        if (!FormattedRead(lines, Format("2I5")).Ints(head, 2).Ok()) return false;
        const int32_t m = head[1];
        if (m < 0 || m > kMaxBlocMembres) return false;
        ClearBloc(b);
        int32_t kept = 0;
        for (int32_t j = 1; j <= m; ++j) {
            int32_t kind = 0, number = 0, ignored = 0;
            if (!FormattedRead(lines, Format("I5")).Int(kind).Ok()) return false;
            if (kind == kMembreElem && !ReadElem(lines, n.vues, number, ignored)) return false;
            if (kind == kMembreTexte && !ReadMemberTexte(lines, number)) return false;
            if (number == 0) continue;
            ++kept;
            bt.memberKind[b][kept] = kind;
            bt.memberIndex[b][kept] = number;
        }
        bt.memberCount[b] = kept;
        bt.count = b;
    }
    return true;
}

// A list of one word per package: the first kept into values[1..], the others
// read past.
bool ReadColisInts(TextLines& lines, int32_t p, int32_t kept, int32_t* values)
{
    // For example, p of 620 keeps 500 words in values[1..500] and reads past the other 120 within
    // the same list.
    return FormattedRead(lines, Format(kInts)).Ints(values + 1, kept).SkipInts(p - kept).Ok();
}

bool ReadColisReals(TextLines& lines, const char* format, int32_t p, int32_t kept, float* values)
{
    return FormattedRead(lines, Format(format)).Reals(values + 1, kept).SkipReals(p - kept).Ok();
}

// The lists come in file order: package numbers, blocks, then per view presence, variant, X, Y and
// an angle with five decimals. numbers leaves slot 0 unused so that numbers[k] belongs to package
// k. t.count is set only after every list converted, so a failure leaves the 0 the caller set.
bool ReadColis(TextLines& lines, const Counts& n, std::vector<int32_t>& numbers)
{
    const int32_t p = n.colis;
    if (p == 0) return true;
    const int32_t kept = std::min(p, kMaxColis);
    ColisTable& t = gColisTable;
    numbers.assign(static_cast<size_t>(kept) + 1, 0);
    if (!ReadColisInts(lines, p, kept, numbers.data()) || !ReadColisInts(lines, p, kept, t.block))
        return false;
    for (int32_t v = 1; v <= n.vues; ++v) {
        if (!ReadColisInts(lines, p, kept, t.presence[v]) || !ReadColisInts(lines, p, kept, t.variant[v]) ||
            !ReadColisReals(lines, kReals, p, kept, t.placeX[v]) ||
            !ReadColisReals(lines, kReals, p, kept, t.placeY[v]) ||
            !ReadColisReals(lines, "500F10.5", p, kept, t.placeAngle[v]))
            return false;
    }
    t.count = kept;
    if (p > kept) NoteTableOverflow(OverflowTable::Colis, p - kept);
    return true;
}

// All word counts come first in one list, then two lists of c words per composition. A count
// outside 0..kCompositionWords is a read error, and t.count grows per whole composition.
bool ReadCompositions(TextLines& lines, int32_t l)
{
    if (l <= 0) return true;
    CompositionTable& t = gCompositionTable;
    if (!FormattedRead(lines, Format(kInts)).Ints(t.wordCount + 1, l).Ok()) return false;
    for (int32_t k = 1; k <= l; ++k) {
        const int32_t c = t.wordCount[k];
        if (c < 0 || c > kCompositionWords) return false;
        if (!FormattedRead(lines, Format(kInts)).Ints(t.list1[k] + 1, c).Ok()) return false;
        if (!FormattedRead(lines, Format(kInts)).Ints(t.heights[k] + 1, c).Ok()) return false;
        t.count = k;
    }
    return true;
}

// Loose texts until the code "STOP".
bool ReadLooseTextes(TextLines& lines)
{
    // Slot i is filled before its code is known. "STOP" is written into that slot, but the count
    // does not move, so the slot is reused later. A code line that fails drops its text together
    // with its attribute line, and a failing attribute line drops only the text. Either way, the
    // next text takes the slot again. Texts past the table go through the scratch slot, each
    // noting an overflow.
    TexteTable& t = gTexteTable;
    for (;;) {
        const int32_t i = t.count < kMaxTextes ? t.count + 1 : kScratchTexte;
        FormattedRead code(lines, Format(kTexteCode));
        code.Chars(t.code[i], 4).Chars(t.text[i], kTexteChars);
        if (code.GetStatus() == Status::EndOfFile) return false;
        if (code.Ok() && std::memcmp(t.code[i], "STOP", 4) == 0) return true;
        std::string_view skipped;
        if (!code.Ok()) {
            lines.Next(skipped);  // the attribute line goes with the dropped text
            continue;
        }
        Status status = Status::Ok;
        if (!ReadTexteAttributes(lines, i, status)) {
            if (status == Status::EndOfFile) return false;
            continue;  // dropped: the next text takes its number
        }
        if (i != kScratchTexte)
            t.count = i;
        else
            NoteTableOverflow(OverflowTable::Textes);
    }
}

// Loose elements; a line that does not convert ends them (the count grows by
// what was read).
bool ReadLooseElems(TextLines& lines, int32_t vues)
{
    // An element that fails stops the loose elements but returns true, so the dimensions are read
    // from the line where it stopped, and the count stays at the elements read. Each element's
    // last integer is its view, set only for elements that got a number.
    int32_t n = 0;
    if (!FormattedRead(lines, Format("I5")).Int(n).Ok() || n < 0) return false;
    for (int32_t j = 1; j <= n; ++j) {
        int32_t number = 0, view = 0;
        const int32_t before = gElemTable.count;
        if (!ReadElem(lines, vues, number, view)) {
            gElemTable.count = before;
            return true;
        }
        if (number != 0) gElemTable.view[number] = view;
    }
    return true;
}

// Dimensions are built in gCoteBlock.current and stored by PutCote at d. ClearCotes runs first, so
// they are numbered from 1. Records past kMaxCotes are still read to keep the lines in step, and
// each notes an overflow.
bool ReadCotes(TextLines& lines)
{
    int32_t n = 0;
    if (!FormattedRead(lines, Format("I5")).Int(n).Ok() || n < 0) return false;
    ClearCotes();
    CoteRecord& c = gCoteBlock.current;
    for (int32_t d = 1; d <= n; ++d) {
        char precision[2];
        FormattedRead r(lines, Format("2I5 F10.2 8F10.2 6I5 F10.7 A2 2I2"));
        r.Int(c.kind).Int(c.status).Real(c.value).Reals(c.x, 4).Reals(c.y, 4).Int(c.style).Int(c.view);
        r.Int(c.attach1Elem).Int(c.attach1Vertex).Int(c.attach2Elem).Int(c.attach2Vertex);
        r.Real(c.sizeFactor).Chars(precision, 2).Int(c.emphasis).Int(c.reserve);
        if (!r.Ok()) return false;
        // Two blank precision columns take the head's dimension precision; with a head precision
        // of 2, a blank field gives 2 decimals.
        if (precision[0] == ' ' && precision[1] == ' ')
            c.decimals = gCoteBlock.precision;
        else
            ParseIntField(std::string_view(precision, 2), c.decimals);
        if (c.status > 0) c.status = HiddenWord(c.status);
        // A size factor under 0.001, whether 0 or negative, becomes 1.
        if (c.sizeFactor < 0.001f) c.sizeFactor = 1.0f;
        if (d <= kMaxCotes) {
            PutCote(d);
            gCoteBlock.count = d;
        } else {
            NoteTableOverflow(OverflowTable::Cotes);
        }
    }
    return true;
}

// The logo path comes first and is applied at once. Each picture then takes three lines: its name,
// four words of which the third is unused, and its box. The box line uses kReals, but only its
// first four fields are read.
bool ReadTail(TextLines& lines, int32_t images)
{
    if (!FormattedRead(lines, Format("A255")).Chars(gCartoucheFields.logoPath, 255).Ok()) return false;
    SetPlanLogo();
    for (int32_t i = 1; i <= images; ++i) {
        ImageRecord& r = gImageArea.current;
        int32_t ignored = 0;
        FormattedRead name(lines, Format("A100"));
        if (!name.Chars(r.fileName, kImageNameChars).Ok()) return false;
        FormattedRead words(lines, Format("4I5"));
        if (!words.Int(r.calque).Int(r.frameFlag).Int(ignored).Int(r.state).Ok()) return false;
        FormattedRead box(lines, Format(kReals));
        if (!box.Real(r.x1).Real(r.y1).Real(r.x2).Real(r.y2).Ok()) return false;
        r.state = HiddenWord(r.state);
        PutImage(i);
        gImageArea.count = i;
    }
    return true;
}

}  // namespace

// Line reading stops before the text-zone trailer, while the text zones are read from the whole
// bytes after a complete read. The counts are reset first, and the steps run in file order,
// stopping at the first that fails. A failure shows the one box without a cause and closes the
// reading incomplete, with DressingNothingRead only when the head failed. A complete read passes
// the package numbers on as package texts.
void ReadHabillageOldBytes(std::string_view whole, int32_t& ok)
{
    ok = 0;
    const std::string_view bytes = whole.substr(0, ZoneTrailerStart(whole));
    gCoteBlock.associative = 0;
    gCoteBlock.extensionLines = 0;
    gBlocTable.count = 0;
    gColisTable.count = 0;
    gImageArea.count = 0;
    gCompositionTable.count = 0;
    InvalidateBlocIndex();

    TextLines lines(bytes);
    Counts n;
    std::vector<int32_t> numbers;
    const bool head = ReadHead(lines, n);
    const bool read = head && ReadBlocs(lines, n) && ReadColis(lines, n, numbers) &&
                      ReadCompositions(lines, n.compositions) && ReadLooseTextes(lines) &&
                      ReadLooseElems(lines, n.vues) && ReadCotes(lines) && ReadTail(lines, n.images);
    if (!read) {
        SetField(gCartoucheFields.creationDate, "999999");
        ShowDressingError(kDressingReadError);
        FinishDressing(false, {});
        if (!head) DressingNothingRead();
        return;
    }
    ReadZonesTexteBytes(whole);
    FinishDressing(true, numbers);
    ok = 1;
}

}  // namespace korvane
