/*
 * Reads element, text and dimension records from a byte cursor into the global element and text
 * tables and the current dimension record. Each reader has two layouts, a plain one and a dressing
 * one, chosen by mode. Before each group of reads it checks that enough bytes remain. On a failed
 * check it reports, steps the caller's slot number back through Fail and returns 0. Reports go
 * either straight to the screen or, inside a RecordFailureKept scope, into that scope, which keeps
 * only the first text. Dressing records have a positive status raised by HiddenWord.
 */
#include "korvane/model/record_readers.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

// 7 integers (28 bytes), a 4-character code, 1 sub-kind byte and a 4-byte real make 37.
constexpr size_t kElemAttribBytes = 37;
// Both layouts take 18 label bytes: plain reads a view word and skips 4, dressing skips 8, and
// both then read 10 tag bytes.
constexpr size_t kElemLabelBytes = 18;
// The text attributes take 48 bytes plain or 52 dressing, then this 18-byte tail: 16 more bytes of
// fields and 14 skipped bytes.
constexpr size_t kTexteTailBytes = 18;
constexpr size_t kCoteSideBytes = 18;

// Reads count reals into values[1..min(count, room)] and reads the rest past.
void TakeReals(ByteCursor& file, float* values, int32_t count, int32_t room)
{
    // Arrays are 1-based, hence values + 1. Entries beyond room are read past at 4 bytes each, so
    // the cursor always ends after all count values.
    int32_t kept = std::min(count, room);
    file.TakeReals(values + 1, static_cast<size_t>(std::max(kept, 0)));
    file.TakeSkip(static_cast<size_t>(count - kept) * 4);
}

void TakeInts(ByteCursor& file, int32_t* values, int32_t count, int32_t room)
{
    int32_t kept = std::min(count, room);
    file.TakeInt32s(values + 1, static_cast<size_t>(std::max(kept, 0)));
    file.TakeSkip(static_cast<size_t>(count - kept) * 4);
}

// Steps the caller's slot number back so the failed slot is not counted, and gives the reader's 0
// result.
int32_t Fail(int32_t& n)
{
    --n;
    return 0;
}

// The innermost RecordFailureKept scope. Each constructor pushes itself and each destructor
// restores the outer one, so scopes must end in reverse order of creation.
RecordFailureKept* gKept = nullptr;

}  // namespace

RecordFailureKept::RecordFailureKept() : outer_(gKept)
{
    gKept = this;
}

RecordFailureKept::~RecordFailureKept()
{
    gKept = outer_;
}

void TellRecordFailure(const char* text)
{
    if (gKept == nullptr) {
        ShowErrorText(text, static_cast<int32_t>(std::strlen(text)));
    } else if (gKept->text_.empty()) {
        gKept->text_ = text;
    }
}

int32_t HiddenWord(int32_t word)
{
    constexpr int32_t kRaise = 100;
    // Adds 100 with saturation: 5 becomes 105, while any word above INT_MAX - 100 becomes INT_MAX.
    return std::min(word, std::numeric_limits<int32_t>::max() - kRaise) + kRaise;
}

// Compares the first c characters of code with text, treating text past its terminator as spaces.
// CodeIs("MUR ", "MUR", 4) is true, and CodeIs("MURS", "MUR", 3) is true because only 3 characters
// count.
bool CodeIs(const char* code, const char* text, int32_t c)
{
    for (int32_t k = 0; k < c; ++k) {
        char t = text[k] ? text[k] : ' ';
        if (code[k] != t) return false;
        if (!text[k]) {
            for (int32_t j = k; j < c; ++j) {
                if (code[j] != ' ') return false;
            }
            return true;
        }
    }
    return true;
}

bool IsStructureCode(const char* code)
{
    return CodeIs(code, "MUR", 3) || CodeIs(code, "DAL", 3) || CodeIs(code, "POTO", 4) ||
           CodeIs(code, "POUT", 4) || CodeIs(code, "OUVM", 4) || CodeIs(code, "OUVD", 4);
}

int32_t ReadElemRecord(ByteCursor& file, int32_t& n, int32_t mode)
{
    // The slot is copied first because Fail decrements n.
    const int32_t e = n;
    const bool dressing = mode == kReadModeDressing;
    ElemTable& t = gElemTable;
    if (!IsElemSlot(e)) return Fail(n);
    // The record carries every field but the per-view words: they start at 0, so
    // nothing of an earlier plan stays in them.
    gElemVueRows.Release(e);

    // 1. Attributes.
    if (!file.Has(kElemAttribBytes + (dressing ? 4 : 0))) {
        IgnoreMessage("Erreur lecture ligne", "Error reading line");
        return Fail(n);
    }
    t.lineType[e] = file.TakeInt32();
    // The vertex count is read here but only checked once the attributes are stored.
    int32_t count = file.TakeInt32();
    t.phase[e] = file.TakeInt32();
    t.width[e] = file.TakeInt32();
    t.colour[e] = file.TakeInt32();
    t.status[e] = file.TakeInt32();
    t.hatch[e] = file.TakeInt32();
    file.TakeChars(t.code[e], 4);
    file.TakeChars(&t.subKind[e], 1);
    t.value[e] = file.TakeReal();
    // The dressing layout keeps the view among the attributes, while the plain one keeps it in the
    // label group.
    if (dressing) t.view[e] = file.TakeInt32();

    // 2. Labels. A vertex count beyond the element's 200 vertices is a damaged
    // record: what follows it cannot be trusted, so the record is refused.
    if (count < 0 || count > kMaxElemVertices || !file.Has(kElemLabelBytes)) {
        IgnoreMessage("Erreur lecture ligne", "Error reading line");
        return Fail(n);
    }
    if (dressing) {
        file.TakeSkip(8);
    } else {
        t.view[e] = file.TakeInt32();
        file.TakeSkip(4);
    }
    char tag[10];
    file.TakeChars(tag, 10);
    // Only 4 of the 10 tag bytes are kept.
    std::memcpy(t.tag[e], tag, 4);

    // 3. Vertices and parameter words: 20 bytes a vertex, then 80 bytes.
    const int32_t vues = dressing ? std::clamp(gCurrentCalque.vueCount, 0, kMaxVues) : 0;
    if (!file.Has(static_cast<size_t>(count), 20) ||
        file.Remaining() - static_cast<size_t>(count) * 20 < 80 + static_cast<size_t>(vues) * 4) {
        IgnoreMessage("Erreur lecture ligne", "Error reading line");
        return Fail(n);
    }
    // The rows hold the element's vertices before they are filled.
    TakeReals(file, t.x[e].Reserve(count), count, kMaxElemVertices);
    TakeReals(file, t.y[e].Reserve(count), count, kMaxElemVertices);
    TakeReals(file, t.z[e].Reserve(count), count, kMaxElemVertices);
    TakeInts(file, t.kind[e].Reserve(count), count, kMaxElemVertices);
    TakeInts(file, t.flag[e].Reserve(count), count, kMaxElemVertices);
    // The vertex count is set only after every vertex array is filled.
    t.vertexCount[e] = count;
    TakeInts(file, t.params[e], kElemParamWords, kElemParamWords);

    // 4. Per-view words of a dressing.
    if (dressing) {
        // From the last view down: the row is sized once, to the last word that is not 0.
        int32_t words[kMaxVues + 1] = {};
        TakeInts(file, words, vues, kMaxVues);
        for (int32_t v = vues; v >= 1; --v) SetElemVueWord(e, v, words[v]);
        // Only a live, positive status is raised, and 0 or negative stays as read.
        if (t.status[e] > 0) t.status[e] = HiddenWord(t.status[e]);
    }
    return 1;
}

int32_t ReadTexteRecord(ByteCursor& file, int32_t& n, int32_t mode)
{
    const int32_t i = n;
    const bool dressing = mode == kReadModeDressing;
    TexteTable& t = gTexteTable;
    auto fail = [&]() {
        TellRecordFailure("Erreur lecture textes");
        return Fail(n);
    };
    if (!IsTexteSlot(i)) return fail();

    // Character count and code, then the string.
    int32_t count = 0;
    if (!file.Has(8)) return fail();
    // The two layouts put the code and the count in opposite order.
    if (dressing) {
        file.TakeChars(t.code[i], 4);
        count = file.TakeInt32();
    } else {
        count = file.TakeInt32();
        file.TakeChars(t.code[i], 4);
    }
    const size_t attribBytes = dressing ? 52 : 48;
    // A string longer than the table's 128 characters is a damaged record: refused.
    if (count < 0 || count > kTexteChars || !file.Has(static_cast<size_t>(count)) ||
        file.Remaining() - static_cast<size_t>(count) < attribBytes + kTexteTailBytes) {
        return fail();
    }
    // Characters beyond count are blanks, so an earlier text cannot show through.
    std::memset(t.text[i], ' ', kTexteChars);
    file.TakeChars(t.text[i], static_cast<size_t>(count));
    t.length[i] = count;

    // Attributes.
    t.x[i] = file.TakeReal();
    t.y[i] = file.TakeReal();
    if (dressing) file.TakeSkip(4);
    t.angle[i] = file.TakeInt32();
    t.style[i] = file.TakeInt32();
    t.frame[i] = file.TakeInt32();
    t.height[i] = file.TakeReal();
    t.width[i] = file.TakeReal();
    file.TakeChars(t.anchor[i], 2);
    t.status[i] = file.TakeInt32();
    t.lineWidth[i] = file.TakeInt32();
    t.colour[i] = file.TakeInt32();
    t.view[i] = file.TakeInt32();
    file.TakeChars(&t.flag1[i], 1);
    file.TakeChars(&t.flag2[i], 1);
    t.extra[i] = file.TakeInt32();
    file.TakeSkip(4 + 10);

    if (dressing) {
        if (t.status[i] > 0) t.status[i] = HiddenWord(t.status[i]);
        // Dressing angles are normalised through a float and stored back as an integer.
        t.angle[i] = static_cast<int32_t>(NormalizeAngleDegres(static_cast<float>(t.angle[i])));
    }
    t.angleReal[i] = static_cast<float>(t.angle[i]);
    return 1;
}

int32_t ReadCoteRecord(ByteCursor& file, int32_t& n, int32_t mode, int32_t version)
{
    const bool dressing = mode == kReadModeDressing;
    auto fail = [&]() {
        TellRecordFailure("Erreur lecture c\xf4tes");  // code-page text
        return Fail(n);
    };
    // Clears the current record, so fields a short record does not reach keep their reset values.
    ResetCote();
    CoteRecord& c = gCoteBlock.current;

    // 1. Geometry.
    if (!file.Has(dressing ? 84 : 80)) return fail();
    c.kind = file.TakeInt32();
    c.status = file.TakeInt32();
    c.value = file.TakeReal();
    for (float& x : c.x) x = file.TakeReal();
    for (float& y : c.y) y = file.TakeReal();
    c.style = file.TakeInt32();
    if (dressing) c.view = file.TakeInt32();
    c.attach1Elem = file.TakeInt32();
    c.attach1Vertex = file.TakeInt32();
    c.attach2Elem = file.TakeInt32();
    c.attach2Vertex = file.TakeInt32();
    c.sizeFactor = file.TakeReal();
    c.decimals = file.TakeInt32();
    c.emphasis = file.TakeInt32();
    if (dressing) {
        c.reserve = file.TakeInt32();
        if (c.status > 0) c.status = HiddenWord(c.status);
    } else {
        c.view = file.TakeInt32();
    }

    // 2. Side words; a short group is passed over without a report.
    if (file.Has(kCoteSideBytes)) {
        c.symbol = file.TakeInt32();
        c.frame = file.TakeInt32();
        file.TakeSkip(10);
    }

    // 3 and 4. Texts A, B, C, D: lengths in that order, texts in the order D, C, A, B.
    if (version >= 5) {
        if (!file.Has(16)) return fail();
        int32_t lengths[4];  // A, B, C, D
        for (int32_t& len : lengths) len = file.TakeInt32();
        struct Text {
            char* field;
            int32_t room;
            int32_t* length;
            int32_t fileLength;
        };
        const Text texts[4] = {{c.text4, kCoteTextShort, &c.text4Length, lengths[3]},
                               {c.text3, kCoteTextShort, &c.text3Length, lengths[2]},
                               {c.text1, kCoteTextLong, &c.text1Length, lengths[0]},
                               {c.text2, kCoteTextLong, &c.text2Length, lengths[1]}};
        for (const Text& text : texts) {
            // A text longer than its field is a damaged record: refused.
            if (text.fileLength < 0 || text.fileLength > text.room ||
                !file.Has(static_cast<size_t>(text.fileLength)))
                return fail();
            // Each field is blanked first, so only fileLength characters come from the file.
            std::memset(text.field, ' ', static_cast<size_t>(text.room));
            file.TakeChars(text.field, static_cast<size_t>(text.fileLength));
            *text.length = text.fileLength;
        }
    }
    // Zero, negative or tiny factors become 1.
    if (c.sizeFactor < 0.001f) c.sizeFactor = 1.0f;
    // An n outside the table leaves the record only as the current one, yet the reader still
    // reports success.
    if (n >= 1 && n <= kMaxCotes) PutCote(n);
    return 1;
}

}  // namespace korvane
