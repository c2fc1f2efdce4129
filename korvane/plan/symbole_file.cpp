// Symbol files: the cache of their texts, the record readers, the group readers
// and the insertion of a symbol into the drawing.
#include "korvane/plan/symbole_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "korvane/base/cote_store.h"
#include "korvane/base/image_files.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/title_labels.h"
#include "platform/files/paths.h"

namespace korvane {

namespace {

using Status = FormattedRead::Status;

// A symbol file is a few kilobytes; anything past this is no symbol.
constexpr uint64_t kMaxSymboleFileBytes = 64ull << 20;

// One symbol file's text with the stamp it was read under; the text is shared, so a SymboleSource
// opened earlier keeps its copy alive when this entry is replaced or the cache is cleared.
struct CachedFile {
    plat::FileStamp stamp;
    std::shared_ptr<const std::string> text;
};

// Created on first use and never freed; keyed by the path exactly as passed to Open, so two
// spellings of one file make two entries.
std::map<std::string, CachedFile>& FileCache()
{
    static auto* cache = new std::map<std::string, CachedFile>;
    return *cache;
}

// The pixel size of a picture as last loaded under a stamp; loaded is false when the load failed
// or a side was zero, so a failure is remembered until the file's stamp changes.
struct CachedPicture {
    plat::FileStamp stamp;
    int32_t width = 0, height = 0;
    bool loaded = false;
};

std::map<std::string, CachedPicture>& PictureCache()
{
    static auto* cache = new std::map<std::string, CachedPicture>;
    return *cache;
}

// Counts the symbol files Open read from disk, not the cache hits; SymboleFileReads reports it.
int32_t gFileReads = 0;

const FixedFormat& HeaderFormat()
{
    static const FixedFormat f("A9");
    return f;
}
// Three counts, the base point, eleven integers that ReadSymboleCounts skips, five reals and the
// group count, all on one record.
const FixedFormat& CountsFormat()
{
    static const FixedFormat f("3I5 2F12.2 11I5 5F12.2 I5");
    return f;
}
// A plain SYMBOLE header (version 1) uses the narrow layout; later versions widen the fifth and
// seventh integers to 8 characters, and ReadElemRecord reads the same seven fields from either.
const FixedFormat& ElemHeadFormat(int32_t version)
{
    static const FixedFormat v1("7I5 A4 A1");
    static const FixedFormat v2("4I5 I8 I5 I8 A4 A1");
    return version == 1 ? v1 : v2;
}
const FixedFormat& ParamsFormat()
{
    static const FixedFormat f("20I5");
    return f;
}
// One coordinate record holds up to 200 values; ReadElemRecord reads x from one record and y
// followed by z from the next.
const FixedFormat& CoordsFormat()
{
    static const FixedFormat f("200F12.2");
    return f;
}
const FixedFormat& VertexIntsFormat()
{
    static const FixedFormat f("100I5");
    return f;
}
// The two layouts differ only in the third of the four trailing integers (the colour), widened to
// 8 characters after version 1.
const FixedFormat& TexteFormat(int32_t version)
{
    static const FixedFormat v1("A4 A80 I5 2F12.2 3I5 2F8.2 A2 4I5 A1 A1");
    static const FixedFormat v2("A4 A80 I5 2F12.2 3I5 2F8.2 A2 2I5 I8 I5 A1 A1");
    return version == 1 ? v1 : v2;
}
// A group text carries its code and all 128 characters on a line of its own, where a one-line text
// record carries 80.
const FixedFormat& GroupTexteHeadFormat()
{
    static const FixedFormat f("A4 A128");
    return f;
}
const FixedFormat& GroupTexteFormat(int32_t version)
{
    static const FixedFormat v1("I5 2F12.2 3I5 2F8.2 A2 4I5 A1 A1");
    static const FixedFormat v2("I5 2F12.2 3I5 2F8.2 A2 2I5 I8 I5 A1 A1");
    return version == 1 ? v1 : v2;
}
const FixedFormat& CoteFormat()
{
    static const FixedFormat f("2I5 9F12.2 5I5 F10.7 3I2");
    return f;
}
const FixedFormat& CoteFlagsFormat()
{
    static const FixedFormat f("6I5");
    return f;
}
const FixedFormat& CoteShortTextsFormat()
{
    static const FixedFormat f("A10 A10");
    return f;
}
const FixedFormat& CoteLongTextsFormat()
{
    static const FixedFormat f("A64 A64");
    return f;
}
const FixedFormat& OneCharFormat()
{
    static const FixedFormat f("A1");
    return f;
}
const FixedFormat& IntFormat()
{
    static const FixedFormat f("I5");
    return f;
}
const FixedFormat& KindFormat()
{
    static const FixedFormat f("I2");
    return f;
}

// n values into values[1..min(n, 200)], the rest read past.
void ReadVertexReals(FormattedRead& r, float* values, int32_t n)
{
    // values is 1-based and values[0] is untouched; the skipped tail keeps the read position on
    // the next field, e.g. n = 250 keeps 200 and reads past 50.
    const int32_t kept = std::min(n, kMaxElemVertices);
    r.Reals(values + 1, kept).SkipReals(n - kept);
}
void ReadVertexInts(FormattedRead& r, int32_t* values, int32_t n)
{
    const int32_t kept = std::min(n, kMaxElemVertices);
    r.Ints(values + 1, kept).SkipInts(n - kept);
}

// The line record of element slot e (parts A to F); the view is left alone.
bool ReadElemRecord(int32_t e, int32_t version, TextLines& file)
{
    ElemTable& t = gElemTable;
    // Clearing first means no field of the slot's previous occupant survives, even when the read
    // stops part way.
    ClearElem(e);
    int32_t n = 0;
    FormattedRead head(file, ElemHeadFormat(version));
    head.Int(t.lineType[e]).Int(n).Int(t.phase[e]).Int(t.width[e]).Int(t.colour[e]).Int(t.status[e]);
    head.Int(t.hatch[e]).Chars(t.code[e], 4).Chars(&t.subKind[e], 1);
    if (!head.Ok()) return false;
    FormattedRead params(file, ParamsFormat());
    // The parameter words are 1-based like the vertex rows.
    params.Ints(t.params[e] + 1, kElemParamWords);
    if (!params.Ok()) return false;
    // Vertex counts past 200 are read past and cut to the row's capacity.
    const int32_t m = std::max(n, 0);
    const int32_t kept = std::min(m, kMaxElemVertices);
    // Rows are reserved only for a positive count; with no vertices the pointers stay null, and
    // every vertex read is guarded by m > 0, so they are never used.
    float* x = kept > 0 ? t.x[e].Reserve(kept) : nullptr;
    float* y = kept > 0 ? t.y[e].Reserve(kept) : nullptr;
    float* z = kept > 0 ? t.z[e].Reserve(kept) : nullptr;
    int32_t* kind = kept > 0 ? t.kind[e].Reserve(kept) : nullptr;
    int32_t* flag = kept > 0 ? t.flag[e].Reserve(kept) : nullptr;
    FormattedRead cx(file, CoordsFormat());
    if (m > 0) ReadVertexReals(cx, x, m);
    if (!cx.Ok()) return false;
    FormattedRead cy(file, CoordsFormat());
    // z follows all m values of y on the same record.
    if (m > 0) ReadVertexReals(cy, y, m), ReadVertexReals(cy, z, m);
    if (!cy.Ok()) return false;
    FormattedRead ck(file, VertexIntsFormat());
    if (m > 0) ReadVertexInts(ck, kind, m);
    if (!ck.Ok()) return false;
    FormattedRead cf(file, VertexIntsFormat());
    if (m > 0) ReadVertexInts(cf, flag, m);
    if (!cf.Ok()) return false;
    // The count is set only after all four vertex records were read, so a failed read never
    // publishes a vertex count.
    t.vertexCount[e] = kept;
    return true;
}

// Text slot t from a one-line record; the count cut to the 80 characters read.
bool ReadTexteRecord(int32_t t, int32_t version, TextLines& file)
{
    TexteTable& tt = gTexteTable;
    ClearTexte(t);
    int32_t count = 0;
    FormattedRead r(file, TexteFormat(version));
    r.Chars(tt.code[t], 4).Chars(tt.text[t], 80).Int(count).Real(tt.x[t]).Real(tt.y[t]).Int(tt.angle[t]);
    r.Int(tt.style[t]).Int(tt.frame[t]).Real(tt.height[t]).Real(tt.width[t]).Chars(tt.anchor[t], 2);
    r.Int(tt.status[t]).Int(tt.lineWidth[t]).Int(tt.colour[t]).Int(tt.view[t]);
    r.Chars(&tt.flag1[t], 1).Chars(&tt.flag2[t], 1);
    if (!r.Ok()) return false;
    // Blanks the columns past 80 so the slot holds only what this record carried.
    std::memset(tt.text[t] + 80, ' ', kTexteChars - 80);
    // A count of 95 becomes 80 and -3 becomes 0, so the length never runs past the characters
    // read.
    tt.length[t] = std::clamp(count, 0, 80);
    // The real angle is a copy of the integer angle read from the record.
    tt.angleReal[t] = static_cast<float>(tt.angle[t]);
    return true;
}

// Text slot t from a two-line group record (the full 128 characters).
bool ReadGroupTexteRecord(int32_t t, int32_t version, TextLines& file)
{
    TexteTable& tt = gTexteTable;
    ClearTexte(t);
    FormattedRead head(file, GroupTexteHeadFormat());
    head.Chars(tt.code[t], 4).Chars(tt.text[t], kTexteChars);
    if (!head.Ok()) return false;
    int32_t count = 0;
    FormattedRead r(file, GroupTexteFormat(version));
    r.Int(count).Real(tt.x[t]).Real(tt.y[t]).Int(tt.angle[t]);
    r.Int(tt.style[t]).Int(tt.frame[t]).Real(tt.height[t]).Real(tt.width[t]).Chars(tt.anchor[t], 2);
    r.Int(tt.status[t]).Int(tt.lineWidth[t]).Int(tt.colour[t]).Int(tt.view[t]);
    r.Chars(&tt.flag1[t], 1).Chars(&tt.flag2[t], 1);
    if (!r.Ok()) return false;
    // The full kTexteChars were read, so no blanking is needed and only the count is clamped.
    tt.length[t] = std::clamp(count, 0, kTexteChars);
    tt.angleReal[t] = static_cast<float>(tt.angle[t]);
    return true;
}

// The last n characters of a field of width characters, into out (blank-padded).
void TakeLast(const char* field, int32_t width, int32_t& n, char* out, int32_t capacity)
{
    // n is clamped in place to the smaller of width and capacity, so the stored length matches
    // what was copied; e.g. width 64 and n 5 copy field[59..63] into out[0..4] and blank the rest.
    n = std::clamp(n, 0, std::min(width, capacity));
    std::memset(out, ' ', static_cast<size_t>(capacity));
    std::memcpy(out, field + (width - n), static_cast<size_t>(n));
}

// A dimension record into the current record; false when line 1 cannot be read.
bool ReadCoteRecord(int32_t version, TextLines& file)
{
    ResetCote();
    CoteRecord& c = gCoteBlock.current;
    FormattedRead r(file, CoteFormat());
    r.Int(c.kind).Int(c.status).Real(c.value).Reals(c.x, 4).Reals(c.y, 4).Int(c.style);
    r.Int(c.attach1Elem).Int(c.attach1Vertex).Int(c.attach2Elem).Int(c.attach2Vertex);
    r.Real(c.sizeFactor).Int(c.decimals).Int(c.emphasis).Int(c.reserve);
    if (!r.Ok()) return false;
    // A factor below 0.001, including the zero of a blank field, is read as 1.
    if (c.sizeFactor < 0.001f) c.sizeFactor = 1.0f;
    // Version 3 (a SYMBOLEV2 header) carries four more records: two of flags, one of short texts
    // and one of long texts.
    if (version == 3) {
        // Read without a check: a damaged tail leaves the texts empty.
        int32_t flags[6] = {};
        FormattedRead(file, CoteFlagsFormat()).Ints(flags, 2);
        FormattedRead(file, CoteFlagsFormat()).Ints(flags + 2, 4);
        c.symbol = flags[0], c.frame = flags[1];
        char short4[10], short3[10], long1[64], long2[64];
        // The flags start at zero and the buffers blank, so a failed read of the tail gives
        // lengths of zero and blank texts rather than stale data.
        std::memset(short4, ' ', 10), std::memset(short3, ' ', 10);
        std::memset(long1, ' ', 64), std::memset(long2, ' ', 64);
        FormattedRead(file, CoteShortTextsFormat()).Chars(short4, 10).Chars(short3, 10);
        FormattedRead(file, CoteLongTextsFormat()).Chars(long1, 64).Chars(long2, 64);
        c.text1Length = flags[2], c.text2Length = flags[3], c.text3Length = flags[4],
        c.text4Length = flags[5];
        // text1 and text2 come from the long fields, while text3 comes from the second short field
        // and text4 from the first.
        TakeLast(long1, 64, c.text1Length, c.text1, kCoteTextLong);
        TakeLast(long2, 64, c.text2Length, c.text2, kCoteTextLong);
        TakeLast(short3, 10, c.text3Length, c.text3, kCoteTextShort);
        TakeLast(short4, 10, c.text4Length, c.text4, kCoteTextShort);
    }
    return true;
}

// One member of kind 1, 2 or 3 into a new slot; the slot is given back on a
// read error. index receives the member's number.
bool ReadGroupeMembre(int32_t kind, int32_t mode, float factor, TextLines& file, int32_t version,
                      int32_t& index)
{
    if (kind == kMembreElem) {
        // The count is saved so that a failed read gives the slot back and the table is as before.
        const int32_t before = gElemTable.count;
        const int32_t e = NextElemSlot();
        if (!ReadElemRecord(e, version, file)) {
            gElemTable.count = before;
            return false;
        }
        // Only mode 3 scales, and only x and y: with factor 2 a vertex at (1.5, 3) becomes (3, 6),
        // and z is kept.
        if (mode == 3) {
            const int32_t n = gElemTable.vertexCount[e];
            for (int32_t i = 1; i <= n; ++i) gElemTable.x[e][i] *= factor, gElemTable.y[e][i] *= factor;
        }
        index = e;
        return true;
    }
    if (kind == kMembreTexte) {
        const int32_t before = gTexteTable.count;
        const int32_t t = NextTexteSlot();
        if (!ReadGroupTexteRecord(t, version, file)) {
            gTexteTable.count = before;
            return false;
        }
        // Group texts get view 0 and flag1 'O' whatever the file carried.
        gTexteTable.view[t] = 0;
        gTexteTable.flag1[t] = 'O';
        if (mode == 3) gTexteTable.x[t] *= factor, gTexteTable.y[t] *= factor;
        index = t;
        return true;
    }
    if (kind == kMembreCote) {
        const int32_t before = gCoteBlock.count;
        // AddCote grows the count and d is the new number; PutCote writes the current record into
        // d only after the read and the scaling.
        AddCote();
        const int32_t d = gCoteBlock.count;
        if (!ReadCoteRecord(version, file)) {
            gCoteBlock.count = before;
            return false;
        }
        if (mode == 3) {
            CoteRecord& c = gCoteBlock.current;
            for (int k = 0; k < 4; ++k) c.x[k] *= factor, c.y[k] *= factor;
        }
        PutCote(d);
        index = d;
        return true;
    }
    // Any other kind fails, and WalkGroupeLevel treats that as a read error.
    return false;
}

// Where the walk of a group puts what it reads.
class GroupeSink {
   public:
    // WalkGroupeLevel calls Open once per level before its members, then for each member either
    // NextBloc and a nested walk or Member, and Add after each member that was read.
    virtual ~GroupeSink() = default;
    // A new block for a level, before its members: its number.
    virtual int32_t Open() = 0;
    // The number the next nested block will get.
    virtual int32_t NextBloc() const = 0;
    // One member of kind 1, 2 or 3: false on a read error; index receives its number.
    virtual bool Member(int32_t kind, TextLines& file, int32_t version, int32_t& index) = 0;
    // The member's place in block b.
    virtual void Add(int32_t b, int32_t kind, int32_t index) = 0;
};

// A group at level 1..4 (level 1 begins with its tag line): 1, or 0 on a read error.
int32_t WalkGroupeLevel(int32_t level, TextLines& file, int32_t version, GroupeSink& sink)
{
    // Nesting deeper than the allowed levels is taken as a read error, which also bounds the
    // recursion.
    if (level > kMaxSymboleGroupLevels) return 0;
    if (level == 1) {
        char tag = ' ';
        // Only level 1 has the tag line; the tag's value is read past unchecked.
        if (!FormattedRead(file, OneCharFormat()).Chars(&tag, 1).Ok()) return 0;
    }
    int32_t members = 0;
    if (!FormattedRead(file, IntFormat()).Int(members).Ok()) return 0;
    // A block holds at most 3,000 members: a larger count is no group of this format.
    if (members < 0 || members > kMaxBlocMembres) return 0;
    // The block is opened before any member, so its number comes before those of the blocks nested
    // in it.
    const int32_t b = sink.Open();
    for (int32_t m = 1; m <= members; ++m) {
        int32_t kind = 0;
        if (!FormattedRead(file, KindFormat()).Int(kind).Ok()) return 0;
        int32_t index = 0;
        if (kind == kMembreBloc) {
            // NextBloc is asked before the nested walk so that it names the block that walk's Open
            // creates; Add then files the child under b only once the whole nested level was read.
            index = sink.NextBloc();
            if (WalkGroupeLevel(level + 1, file, version, sink) == 0) return 0;
        } else if (!sink.Member(kind, file, version, index)) {
            return 0;
        }
        // On any failure the walk returns at once; members already added stay where they were put.
        sink.Add(b, kind, index);
    }
    return 1;
}

// Groups into new blocks of the plan, their members into new slots of the tables.
class TableSink final : public GroupeSink {
   public:
    TableSink(int32_t mode, float factor) : mode_(mode), factor_(factor) {}
    int32_t Open() override
    {
        // The new block's number is the table's count after NewBloc, which NextBloc predicted as
        // count + 1.
        NewBloc();
        return gBlocTable.count;
    }
    int32_t NextBloc() const override { return gBlocTable.count + 1; }
    bool Member(int32_t kind, TextLines& file, int32_t version, int32_t& index) override
    {
        return ReadGroupeMembre(kind, mode_, factor_, file, version, index);
    }
    void Add(int32_t b, int32_t kind, int32_t index) override { AddBlocMembre(b, kind, index); }

   private:
    int32_t mode_;
    float factor_;
};

// Groups read past, each member into the reader's own slots: line members into
// element slot e, handed on before the next member is read.
class ScratchSink final : public GroupeSink {
   public:
    // onElem is held by reference, so the function must outlive the sink; ReadSymboleGroupeApart
    // keeps both on its own stack for the whole walk.
    ScratchSink(int32_t e, int32_t t, const std::function<void(int32_t)>& onElem)
        : e_(e), t_(t), onElem_(onElem)
    {
    }
    // No block is made and numbers are not kept, since Add ignores them.
    int32_t Open() override { return 0; }
    int32_t NextBloc() const override { return 0; }
    bool Member(int32_t kind, TextLines& file, int32_t version, int32_t& /*index*/) override
    {
        if (kind == kMembreElem) {
            // Every line member overwrites slot e, so onElem is called at once, before the next
            // member can replace it.
            if (!IsElemSlot(e_) || !ReadElemRecord(e_, version, file)) return false;
            if (onElem_) onElem_(e_);
            return true;
        }
        if (kind == kMembreTexte) return IsTexteSlot(t_) && ReadGroupTexteRecord(t_, version, file);
        // A dimension is read into the current record only and is not stored with PutCote.
        if (kind == kMembreCote) return ReadCoteRecord(version, file);
        return false;
    }
    void Add(int32_t, int32_t, int32_t) override {}

   private:
    int32_t e_, t_;
    const std::function<void(int32_t)>& onElem_;
};

// Cuts at the first NUL and drops trailing blanks, e.g. "PLAN.SYM  " with length 10 gives
// "PLAN.SYM"; a null name or a length of zero or less gives an empty string.
std::string Trimmed(const char* name, int32_t length)
{
    if (name == nullptr || length <= 0) return {};
    std::string s(name, static_cast<size_t>(length));
    const size_t zero = s.find('\0');
    if (zero != std::string::npos) s.resize(zero);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// One paper millimetre in world units.
float PaperMm()
{
    // With a scale factor of 0.002, one millimetre is 0.1 / 0.002 = 50 world units; a factor of
    // zero or less falls back to 50.
    const float f = gPlanSettings.scaleFactor;
    return f > 0.0f ? 0.1f / f : 50.0f;
}

float CurrentScale()
{
    const float s = gPlanSettings.currentScale;
    return s > 0.0f ? s : 50.0f;
}

void SetTexteText(int32_t t, std::string_view text, int32_t count)
{
    TexteTable& tt = gTexteTable;
    // The field is blanked first, the text copied up to kTexteChars, and the length set from count
    // on its own, clamped to 0..kTexteChars.
    std::memset(tt.text[t], ' ', kTexteChars);
    const size_t n = std::min(text.size(), static_cast<size_t>(kTexteChars));
    std::memcpy(tt.text[t], text.data(), n);
    tt.length[t] = std::clamp(count, 0, kTexteChars);
}

int32_t UsedLength(const char* field, int32_t width)
{
    // Trailing blanks and NULs both count as unused: "AB  " with width 4 gives 2.
    int32_t n = width;
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
    return n;
}

// A picture drawn over the rectangle of vertices 1, 2 and 4 of element e.
struct VertexRect {
    float x = 0, y = 0, width = 0, height = 0;
};
// Vertex 1 is the corner, and the distances to vertices 2 and 4 are the sides: (0,0), (30,0), any,
// (0,10) give a 30 by 10 rectangle; fewer than four vertices or a zero side give false.
bool ElemRect(int32_t e, VertexRect& r)
{
    const ElemTable& t = gElemTable;
    if (t.vertexCount[e] < 4) return false;
    r.x = t.x[e][1], r.y = t.y[e][1];
    r.width = std::hypot(t.x[e][2] - t.x[e][1], t.y[e][2] - t.y[e][1]);
    r.height = std::hypot(t.x[e][4] - t.x[e][1], t.y[e][4] - t.y[e][1]);
    return r.width > 0.0f && r.height > 0.0f;
}

// The logo fills the rectangle's width and keeps its proportions, centred in height: a 300 by 50
// picture in a 30 by 10 rectangle is drawn 5 high, 2.5 above the corner.
void DrawLogoPicture(int32_t e)
{
    VertexRect r;
    if (!ElemRect(e, r)) return;
    const CartoucheFields& c = gCartoucheFields;
    // The stored length is clamped to 0..255 before the path is cut and trimmed.
    const std::string path = Trimmed(c.logoPath, std::clamp(c.logoPathLength, 0, 255));
    int32_t pw = 0, ph = 0;
    if (path.empty() || !GetPictureSize(path, pw, ph) || pw <= 0) return;
    const float h = r.width * static_cast<float>(ph) / static_cast<float>(pw);
    int32_t drawn = 0;
    const int32_t n = static_cast<int32_t>(path.size());
    DrawImageCadre(path.data(), n, n, r.x, r.y + (r.height - h) / 2.0f, r.width, h, drawn);
}

// The picture is stretched over the whole rectangle, without keeping its proportions.
void DrawStudyPicture(int32_t e, char digit)
{
    VertexRect r;
    if (!ElemRect(e, r)) return;
    const std::string path = gFolderRecord.studyFolder + "\\IMAGES\\IMA" + digit + ".jpg";
    int32_t pw = 0, ph = 0;
    if (!GetPictureSize(path, pw, ph)) return;
    int32_t drawn = 0;
    const int32_t n = static_cast<int32_t>(path.size());
    DrawImageCadre(path.data(), n, n, r.x, r.y, r.width, r.height, drawn);
}

bool CodeEquals(const char* code, const char* text)
{
    // Exactly four bytes are compared, case-sensitively, which is why LOGO and Logo are listed
    // separately.
    return std::memcmp(code, text, 4) == 0;
}

// The line codes with a meaning; true when the element is not to be drawn.
void ApplyLineCode(int32_t e)
{
    // The three recognised codes set status 0, and the pictures are drawn here, before
    // InsertSymbole draws the element itself.
    const char* code = gElemTable.code[e];
    if (CodeEquals(code, "GROU")) {
        gElemTable.status[e] = 0;
    } else if (CodeEquals(code, "LOGO") || CodeEquals(code, "Logo")) {
        gElemTable.status[e] = 0;
        DrawLogoPicture(e);
    } else if (code[0] == '$' && code[1] == 'I' && code[2] == 'M' && code[3] >= '1' && code[3] <= '9') {
        gElemTable.status[e] = 0;
        DrawStudyPicture(e, code[3]);
    }
}

}  // namespace

bool SymboleSource::Open(std::string_view path)
{
    plat::FileStamp stamp;
    // Without a stamp the file is taken as missing and nothing is read.
    if (!plat::GetFileStamp(path, stamp)) return false;
    std::map<std::string, CachedFile>& cache = FileCache();
    const std::string key(path);
    auto found = cache.find(key);
    if (found == cache.end() || !(found->second.stamp == stamp)) {
        auto text = std::make_shared<std::string>();
        // A failed read returns before the cache is touched, so any older entry for the path
        // stays.
        if (!plat::ReadWholeFile(path, *text, kMaxSymboleFileBytes)) return false;
        ++gFileReads;
        cache[key] = CachedFile{stamp, std::move(text)};
        found = cache.find(key);
    }
    // text_ owns a share of the text, so the lines made over it stay valid even if the cache entry
    // is replaced later.
    text_ = found->second.text;
    lines_ = TextLines(*text_);
    return true;
}

int32_t ReadSymboleEntete(TextLines& file, int32_t& ok)
{
    // Returns 0 with ok 0 when the line is unreadable or does not begin with SYMBOLE; otherwise 2
    // for SYMBOLEV1, 3 for SYMBOLEV2 and 1 for any other tail, such as SYMBOLEV9.
    ok = 0;
    char head[9];
    if (!FormattedRead(file, HeaderFormat()).Chars(head, 9).Ok()) return 0;
    if (std::memcmp(head, "SYMBOLE", 7) != 0) return 0;
    ok = 1;
    if (std::memcmp(head, "SYMBOLEV1", 9) == 0) return 2;
    if (std::memcmp(head, "SYMBOLEV2", 9) == 0) return 3;
    return 1;
}

bool ReadSymboleCounts(TextLines& file, SymboleCounts& c)
{
    FormattedRead r(file, CountsFormat());
    r.Int(c.lines).Int(c.textes).Int(c.cotes).Real(c.baseX).Real(c.baseY).SkipInts(11).Reals(c.reals, 5);
    r.Int(c.groupes);
    // A negative count fails the header, as an unreadable record does, so loops over the counts
    // never run on garbage.
    return r.Ok() && c.lines >= 0 && c.textes >= 0 && c.cotes >= 0 && c.groupes >= 0;
}

int32_t ReadSymboleElem(int32_t e, int32_t version, TextLines& file)
{
    if (!IsElemSlot(e) || !ReadElemRecord(e, version, file)) return 0;
    // ReadElemRecord leaves the view alone, so it is set here after the read.
    gElemTable.view[e] = CurrentVue();
    return 1;
}

int32_t ReadSymboleTexte(int32_t t, int32_t version, TextLines& file)
{
    if (!IsTexteSlot(t) || !ReadTexteRecord(t, version, file)) return 0;
    gTexteTable.view[t] = CurrentVue();
    return 1;
}

int32_t ReadSymboleCote(TextLines& file, int32_t d, int32_t version)
{
    // The record is stored into d only after a successful read; a failed read stores nothing.
    if (!ReadCoteRecord(version, file)) return 0;
    gCoteBlock.current.view = CurrentVue();
    PutCote(d);
    return 1;
}

int32_t ReadSymboleGroupe(int32_t mode, float factor, TextLines& file, int32_t version)
{
    const int32_t blocsBefore = gBlocTable.count;
    TableSink sink(mode, factor);
    if (WalkGroupeLevel(1, file, version, sink) != 0) return 1;
    // Only the block count is put back on failure; the ScratchSink path never makes blocks.
    gBlocTable.count = std::max(blocsBefore, 0);
    return 0;
}

int32_t ReadSymboleGroupeApart(TextLines& file, int32_t version, int32_t e, int32_t t,
                               const std::function<void(int32_t)>& onElem)
{
    ScratchSink sink(e, t, onElem);
    return WalkGroupeLevel(1, file, version, sink);
}

void SetTexteFromChamp(int32_t t, const char* field, int32_t width)
{
    // The whole field is copied, and the length is only the part before the trailing blanks.
    SetTexteText(t, std::string_view(field, static_cast<size_t>(width)), UsedLength(field, width));
}

void ApplySymbolePlaceholder(int32_t t)
{
    TexteTable& tt = gTexteTable;
    const char* code = tt.code[t];
    // Only codes starting with '$' are replaced; any unknown $ code leaves the text as read.
    if (code[0] != '$') return;
    const std::string_view c(code, 4);
    const CartoucheFields& f = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    char buffer[32];
    if (c == "$ECH") {
        const std::string scale = ScaleText(gPlanSettings.currentScale);
        SetTexteText(t, std::string_view(scale).substr(0, kScaleWidth), static_cast<int32_t>(kScaleWidth));
    } else if (c == "$FOR") {
        const int32_t p = gPlanSettings.paperFormat;
        // A paper format of 3 gives "A3" and 10 gives "A4"; any other value keeps the text as read
        // with its length set to 2.
        if (p >= 0 && p <= 4) {
            const char text[2] = {'A', static_cast<char>('0' + p)};
            SetTexteText(t, std::string_view(text, 2), 2);
        } else if (p == 10) {
            SetTexteText(t, "A4", 2);
        } else {
            tt.length[t] = 2;
        }
    } else if (c == "$UNI") {
        SetTexteFromChamp(t, gPlanSettings.unit, 2);
    } else if (c == "$CLI") {
        SetTexteFromChamp(t, id.clientName, 40);
    } else if (c == "$CL1") {
        SetTexteFromChamp(t, f.clientLine[1], 40);
    } else if (c == "$CL2") {
        SetTexteFromChamp(t, f.clientLine[2], 40);
    } else if (c == "$DCR") {
        const char* d = f.creationDate;
        // Six characters are shown in pairs split by slashes: "123456" becomes "12/34/56".
        const char text[8] = {d[0], d[1], '/', d[2], d[3], '/', d[4], d[5]};
        SetTexteText(t, std::string_view(text, 8), 8);
    } else if (c == "$DAT") {
        SetTexteText(t, std::string_view(f.modificationDate, 8), 8);
    } else if (c == "$DE1") {
        SetTexteFromChamp(t, f.designation1, 40);
    } else if (c == "$DE2") {
        SetTexteFromChamp(t, f.designation2, 40);
    } else if (c == "$DSS") {
        SetTexteFromChamp(t, id.drawer, 16);
    } else if (c == "$VER") {
        SetTexteFromChamp(t, id.titleField16, 16);
    } else if (c == "$CH1") {
        SetTexteFromChamp(t, id.titleField2, 40);
    } else if (c == "$CH2") {
        SetTexteFromChamp(t, f.siteLine2, 40);
    } else if (c == "$CH3") {
        SetTexteFromChamp(t, f.siteLine3, 40);
    } else if (c == "$OEU") {
        SetTexteFromChamp(t, f.thirdGroup[0], 40);
    } else if (c == "$OE1") {
        SetTexteFromChamp(t, f.thirdGroup[1], 40);
    } else if (c == "$OE2") {
        SetTexteFromChamp(t, f.thirdGroup[2], 40);
    } else if (c == "$ETU") {
        const int32_t study = std::clamp(id.studyNumber, 0, 999999);
        // Clamping to 999999 keeps the first part to two digits: 123456 gives "12/3456" and 5
        // gives "00/0005", always seven characters.
        std::snprintf(buffer, sizeof buffer, "%02d/%04d", study / 10000, study % 10000);
        SetTexteText(t, std::string_view(buffer, 7), 7);
    } else if (c == "$PLA") {
        const int32_t cell = std::clamp(gPlanSettings.cellOnShow, -99, 999);
        // The clamp keeps the number within three characters: 7 gives "  7".
        std::snprintf(buffer, sizeof buffer, "%3d", cell);
        SetTexteText(t, std::string_view(buffer, 3), 3);
    } else if (c == "$IND") {
        // The plan file keeps one character of the index: the second shows blank.
        const char text[2] = {f.planIndex[0] == '\0' ? ' ' : f.planIndex[0],
                              f.planIndex[1] == '\0' ? ' ' : f.planIndex[1]};
        SetTexteText(t, std::string_view(text, 2), 2);
    }
}

bool GetPictureSize(std::string_view path, int32_t& width, int32_t& height)
{
    width = height = 0;
    std::string resolved(path);
    ResolveImagePath(resolved);
    plat::FileStamp stamp;
    plat::GetFileStamp(resolved, stamp);
    std::map<std::string, CachedPicture>& cache = PictureCache();
    // The cache is keyed by the path as given, while the stamp is taken from the resolved path.
    const std::string key(path);
    auto found = cache.find(key);
    if (found == cache.end() || !(found->second.stamp == stamp)) {
        CachedPicture entry;
        entry.stamp = stamp;
        int32_t loaded = 0;
        LoadImageFile(key.data(), static_cast<int32_t>(key.size()), loaded);
        if (loaded != 0) {
            GetImageSize(entry.width, entry.height);
            entry.loaded = entry.width > 0 && entry.height > 0;
        }
        // The image is freed whether or not it loaded; only its size is kept.
        FreeImage();
        cache[key] = entry;
        found = cache.find(key);
    }
    width = found->second.width, height = found->second.height;
    // A picture that loaded with a zero side may report nonzero sizes but returns false.
    return found->second.loaded;
}

void DrawSymboleImage(const char* name, int32_t length, float x0, float y0)
{
    const std::string path = Trimmed(name, length);
    int32_t pw = 0, ph = 0;
    if (!GetPictureSize(path, pw, ph)) return;
    float u = PaperMm();
    if (gPlanSettings.paperFormat == 4) u *= 0.707f;
    // The picture is 16.9 paper millimetres high (times 0.707 for paper format 4) and centred
    // across a 94 mm band from x0: with u = 50 a 200 by 100 picture is 845 high and 1690 wide,
    // placed at x0 + 1505.
    const float h = 16.9f * u;
    const float w = h * static_cast<float>(pw) / static_cast<float>(ph);
    int32_t drawn = 0;
    const int32_t n = static_cast<int32_t>(path.size());
    DrawImageCadre(path.data(), n, n, x0 + (94.0f * u - w) / 2.0f, y0, w, h, drawn);
}

void InsertSymbole(const char* name, int32_t length, float& x0, float& y0, float& k)
{
    const std::string path = Trimmed(name, length);
    // A name with a dot fourth from the end, such as LOGO.BMP, is first tried as a picture; if it
    // does not load, it is read as a symbol file.
    if (path.empty()) return;
    // A name with a three-letter extension may be a picture.
    if (path.size() >= 4 && path[path.size() - 4] == '.') {
        int32_t pw = 0, ph = 0;
        if (GetPictureSize(path, pw, ph)) {
            DrawSymboleImage(path.data(), static_cast<int32_t>(path.size()), x0, y0);
            return;
        }
    }
    SymboleSource source;
    if (!source.Open(path)) return;
    TextLines& file = source.Lines();
    int32_t ok = 0;
    const int32_t version = ReadSymboleEntete(file, ok);
    if (ok == 0) return;
    SymboleCounts counts;
    if (!ReadSymboleCounts(file, counts)) return;
    const float s = CurrentScale();
    // Places the symbol's base point at (x0, y0): with k 0.5 and scale 100, ks is 50; base (2, 1)
    // at (1000, 500) gives offsets (900, 450), so a vertex at (4, 1) lands at (1100, 500).
    const float ks = k * s;
    const float offsetX = x0 - ks * counts.baseX, offsetY = y0 - ks * counts.baseY;

    // Every object goes into one fixed scratch slot and is drawn straight after its placement, so
    // the plan's tables do not grow; a read error stops the insertion and leaves already drawn
    // objects drawn.
    const int32_t e = kSymboleElem;
    for (int32_t n = 0; n < counts.lines; ++n) {
        if (ReadSymboleElem(e, version, file) == 0) return;
        ElemTable& t = gElemTable;
        for (int32_t i = 1; i <= t.vertexCount[e]; ++i) {
            t.x[e][i] = offsetX + ks * t.x[e][i];
            t.y[e][i] = offsetY + ks * t.y[e][i];
        }
        ApplyLineCode(e);
        DrawElem(e);
    }
    const int32_t tx = kSymboleTexte;
    for (int32_t n = 0; n < counts.textes; ++n) {
        if (ReadSymboleTexte(tx, version, file) == 0) return;
        TexteTable& tt = gTexteTable;
        // Blanks the stored characters from the length up to 80 so only the counted text shows.
        if (tt.length[tx] > 0)
            std::memset(tt.text[tx] + tt.length[tx], ' ', static_cast<size_t>(80 - tt.length[tx]));
        // Placeholders are filled before the text is placed and drawn.
        ApplySymbolePlaceholder(tx);
        tt.x[tx] = offsetX + ks * tt.x[tx];
        tt.y[tx] = offsetY + ks * tt.y[tx];
        // Text sizes follow k alone, not the plan's scale.
        tt.height[tx] *= k;
        tt.width[tx] *= k;
        DrawTexte(tx);
    }
    for (int32_t n = 0; n < counts.cotes; ++n) {
        if (ReadSymboleCote(file, kSymboleCote, version) == 0) return;
        // ReadSymboleCote stored the raw record; it is fetched back, placed, stored again, then
        // drawn.
        GetCote(kSymboleCote);
        CoteRecord& c = gCoteBlock.current;
        for (int q = 0; q < 4; ++q) c.x[q] = offsetX + ks * c.x[q], c.y[q] = offsetY + ks * c.y[q];
        PutCote(kSymboleCote);
        DrawCoteSimple(kSymboleCote);
    }
}

void ClearSymboleCache()
{
    // SymboleSource objects already open keep their shared text; only later Open and
    // GetPictureSize calls read from disk again.
    FileCache().clear();
    PictureCache().clear();
}

int32_t SymboleFileReads()
{
    return gFileReads;
}

}  // namespace korvane
