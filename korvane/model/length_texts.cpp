// Length texts and block member lookups (see length_texts.h).
#include "korvane/model/length_texts.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "korvane/base/fixed_number.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/imperial_lengths.h"
#include "korvane/model/kind_tests.h"
#include "korvane/model/numbers.h"
#include "korvane/model/texte_table.h"
#include "korvane/model/vector_geometry.h"

namespace korvane {

namespace {

// Numbers are written right-adjusted into the first 8 characters of the working field, and
// TrimLeadingBlanks then moves them to its start.
constexpr int32_t kNumberField = 8;

bool UnitIs(const char* unit)
{
    return FieldEquals(gPlanSettings.unit, unit, 2);
}

bool MultipleOf(int32_t value, int32_t step)
{
    int32_t q = 0, r = 0;
    DivideInteger(value, step, q, r);
    return r == 0;
}

// Clamped to 0..kMaxBlocMembres so the member loops stay within the table's rows; an index that is
// not a block slot gives 0.
int32_t MemberCount(int32_t b)
{
    return IsBlocSlot(b) ? std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres) : 0;
}

}  // namespace

void FormatLongueur(int32_t value, char* text, int32_t& length)
{
    char field[kLongueurTextChars];
    BlankString(field, kLongueurTextChars);
    int32_t n = 0;
    if (UnitIs("MM")) {
        if (value == 0)
            field[0] = '0';
        else
            WriteFixedIntField(field, kNumberField, value);
        n = GetLongueurChamp(field, kLongueurTextChars);
    } else if (UnitIs("CM")) {
        if (MultipleOf(value, 10))
            WriteFixedIntField(field, kNumberField, value / 10);
        else
            WriteFixedField(field, kNumberField, static_cast<float>(value) / 10.0f, 1);
        n = GetLongueurChamp(field, kLongueurTextChars);
    } else if (UnitIs("ME")) {
        const float metres = static_cast<float>(value) / 1000.0f;
        // Trailing zeros are never shown: 1250 gives 1.25, 1200 gives 1.2 and 3000 gives 3.
        if (!MultipleOf(value, 10))
            WriteFixedField(field, kNumberField, metres, 3);
        else if (!MultipleOf(value, 100))
            WriteFixedField(field, kNumberField, metres, 2);
        else if (!MultipleOf(value, 1000))
            WriteFixedField(field, kNumberField, metres, 1);
        else
            WriteFixedIntField(field, kNumberField, value / 1000);
        n = GetLongueurChamp(field, kLongueurTextChars);
    } else if (UnitIs("IN")) {
        // The feet-and-inches writer fills the field from its start, using all 15 characters as
        // its width.
        FormatLengthFeetInches(static_cast<float>(value), field, kLongueurTextChars, n);
    }
    TrimLeadingBlanks(field, n);
    BlankString(text, kLongueurTextChars);
    // An unknown unit leaves n at 0, so text stays blank.
    std::copy(field, field + std::clamp(n, 0, kLongueurTextChars), text);
    length = n;
}

// For "  12" with n = 4: k stops at 3, two characters move, and n becomes 2; an all-blank text
// moves nothing and n becomes 0.
void TrimLeadingBlanks(char* text, int32_t& n)
{
    if (n <= 0) return;
    int32_t k = 1;
    while (k <= n && text[k - 1] == ' ') ++k;
    std::memmove(text, text + k - 1, static_cast<size_t>(n - k + 1));
    n = n - k + 1;
}

void GetBlocOfElem(int32_t& b, int32_t n)
{
    b = FindBlocOfElem(n);
}

void GetBlocOfTexte(int32_t& b, int32_t t)
{
    b = FindBlocOfTexte(t);
    // Unlike GetBlocOfElem, a missing block is turned into -1.
    if (b == 0) b = -1;
}

void ParseLongueur(float& value, char* text, int32_t& n)
{
    if (n < 0) return;
    const std::string_view field(text, static_cast<size_t>(n));
    if (UnitIs("MM")) {
        int32_t v = 0;
        if (!ReadFixedInt(text, n, v)) return;
        value = static_cast<float>(v);
    } else if (UnitIs("CM") || UnitIs("ME")) {
        // Passes 1 when the text holds a decimal point, 0 otherwise.
        const int32_t decimals = field.find('.') != std::string_view::npos ? 1 : 0;
        float v = 0.0f;
        if (!ParseRealField(field, decimals, v)) return;
        value = v * (UnitIs("CM") ? 10.0f : 1000.0f);
    } else if (UnitIs("IN")) {
        // The reader works on its own copy: it takes a leading "-" off in place.
        char copy[kLongueurTextChars * 4];
        // The copy is capped at 60 characters. Because the reader sets length to 0 first and
        // reports no failure, "IN" always overwrites value and always trims the text.
        int32_t m = std::min(n, static_cast<int32_t>(sizeof copy));
        std::copy(text, text + m, copy);
        ParseLengthFeetInches(copy, m, value);
    } else {
        return;
    }
    TrimLeadingBlanks(text, n);
}

void PickElemSegment(float px, float py, int32_t& found, int32_t& i, float& distance, int32_t n)
{
    found = 0;
    i = 0;
    distance = 0.0f;
    // The tolerance follows the plan's current scale; a scale of 100 gives 0.2.
    const float tolerance = gPlanSettings.currentScale / 500.0f;
    const int32_t count = GetElemVertexCount(n);
    for (int32_t k = 1; k < count; ++k) {
        float x1, y1, x2, y2;
        GetElemVertex(x1, y1, k, n);
        GetElemVertex(x2, y2, k + 1, n);
        if (IsPointOnSegmentTol(px, py, x1, y1, x2, y2, tolerance) != 1) continue;
        found = 1;
        i = k;
        // The first matching side wins, and the distance is measured to its vertex i, not to the
        // line.
        distance = GetDistance(px, py, x1, y1);
        return;
    }
}

void GetBlocMembresByCode(int32_t b, const char* code, int32_t codeLength, int32_t& count, int32_t* list,
                          int32_t capacity)
{
    count = 0;
    const int32_t used = GetLongueurChamp(code, codeLength);
    // Codes are compared over the used part of code, at most 4 characters, so "MUR" matches every
    // code beginning with those letters.
    auto matches = [&](int32_t kind, int32_t index) {
        if (kind == kMembreElem)
            return IsElemSlot(index) && std::memcmp(gElemTable.code[index], code, std::min(used, 4)) == 0;
        if (kind == kMembreTexte)
            return IsTexteSlot(index) && std::memcmp(gTexteTable.code[index], code, std::min(used, 4)) == 0;
        return false;
    };
    auto add = [&](int32_t kind, int32_t index) {
        // Once the list holds capacity entries, later matches are dropped and count stays at
        // capacity.
        if (count < capacity && matches(kind, index)) list[count++] = index;
    };
    for (int32_t k = 1; k <= MemberCount(b); ++k) {
        const int32_t kind = gBlocTable.memberKind[b][k], index = gBlocTable.memberIndex[b][k];
        // A held block's own block members reach add, where matches rejects them, so only one
        // level is expanded.
        if (kind == kMembreBloc) {
            for (int32_t j = 1; j <= MemberCount(index); ++j)
                add(gBlocTable.memberKind[index][j], gBlocTable.memberIndex[index][j]);
        } else {
            add(kind, index);
        }
    }
}

}  // namespace korvane
