// Records of the plan on show that the plan and dressing readers fill and the
// new-plan reset clears: the plan-state words, the title-block fields and the
// compositions of a dressing proposal; and the start of each file's reading.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

// Fifteen words filled by the plan, cell and dressing readers, numbered 1..15
// (word[0] unused). Word 7 is the plan's three-calque flag.
struct PlanStateWords {
    int32_t word[16];
    int32_t elemReaderState;   // element reader's state word: 0, so its read notices stay silent
    int32_t binaryRecordWord;  // record word of the binary plan reader, 50 after start-up
};
static_assert(std::is_trivially_default_constructible_v<PlanStateWords>);
inline constexpr int32_t kPlanStateTroisCalques = 7;

// Title-block fields of the plan on show. The client name, the site name, the
// drawer and the checker live in PlanIdentity (clientName, titleField2, drawer,
// titleField16), where the studies list and the new-plan reset also write them.
struct CartoucheFields {
    char designation1[40];
    char designation2[40];
    char clientLine[3][40];  // client lines 1..3
    char siteLine2[40];      // the site name stands for site line 1
    char siteLine3[40];
    char thirdGroup[3][40];    // lines 1..3 of the third title group
    char steelGrade[20];       // "S235JR" after the new-plan reset
    char creationDate[6];      // ddmmyy
    char modificationDate[8];  // dd/mm/yy or ddmmyyyy
    char planIndex[2];         // one character in plan files, two in dressing layouts
    char planNumber[4];        // repère
    char code2[2];             // two-character code copied from the calque on show
    int32_t titleBlockWord;    // a title-block word read from plan files
    int32_t quantity;          // the word the new-plan reset sets to 1 (its "language word")
    char logoPath[255];
    int32_t logoPathLength;
};
static_assert(std::is_trivially_default_constructible_v<CartoucheFields>);

// Compositions of a dressing proposal: at most 20, each a count and two lists of
// up to 10 words (the second of heights in millimetres).
inline constexpr int32_t kMaxCompositions = 20;
inline constexpr int32_t kCompositionWords = 10;

struct CompositionTable {
    int32_t count;
    int32_t wordCount[kMaxCompositions + 1];
    int32_t list1[kMaxCompositions + 1][kCompositionWords + 1];
    int32_t heights[kMaxCompositions + 1][kCompositionWords + 1];
};
static_assert(std::is_trivially_default_constructible_v<CompositionTable>);

// Title-block symbol paths that the page frame reads, one per paper format:
// A0, A1, A2, A3, A4, A4 portrait (blank padded).
struct CadreSymbolPaths {
    char path[6][255];
};
static_assert(std::is_trivially_default_constructible_v<CadreSymbolPaths>);

// Pick numbers: element e is elem + e, text t is texte + t, dimension d is cote + d.
struct PickNumberBases {
    int32_t elem;
    int32_t texte;
    int32_t cote;
};

// The current dimension and picture records cleared. Every file's reading starts
// with it: the readers fill these records field by field, and a field that a
// file's layout does not carry must come from nothing, never from the last
// record of the file read or drawn before.
void ClearCurrentRecords();

extern PlanStateWords gPlanState;
extern CadreSymbolPaths gCadreSymbolPaths;
extern PickNumberBases gPickNumberBases;
extern CartoucheFields gCartoucheFields;
extern CompositionTable gCompositionTable;

}  // namespace korvane
