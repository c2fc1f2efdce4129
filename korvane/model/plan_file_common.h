// What the two plan file layouts share: the destinations of the settings fields,
// the default logo and the final counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

class ByteCursor;
class FixedFormat;
struct ImageRecord;

// One calque record of the "INFOCALQ" section, the same in the binary plan and
// cell layouts: its bytes, and the record read into calque entry c (an entry
// beyond the table is read past). The caller checks that the bytes are there.
inline constexpr size_t kCalqueRecordBytes = 184;
void ReadCalqueRecord(ByteCursor& file, int32_t c);

// The fields a picture record holds in the binary plan and dressing layouts (a
// word, the file name, calque, frame flag, a word, state and the two corners),
// read into r; each layout then reads past its own tail.
void ReadImageRecordFields(ByteCursor& file, ImageRecord& r);

// The drawing-state fields 1 to 18 and their text-layout neighbours, in file order.
struct DrawingState {
    int32_t language = 0, paperFormat = 0, scale = 0;
    float scaleFactor = 0;
    int32_t titleType = 0, cellOnShow = 0;
    char unit[2] = {' ', ' '};
    int32_t precision = 0;
    int32_t stateWords[5] = {};  // plan-state words 1, 4, 2, 5, 3 as the file orders them
    int32_t associative = 0, dimWord = 0, planKind = 0, stateWord6 = 0, stateWord7 = 0;
    float customWidth = 0, customHeight = 0, dimTextSize = 0;
    int32_t usPaper = 0, cartoucheWord = 0;
    float moveReals[3] = {};
};

// Stores the drawing-state fields where the plan model keeps them.
void StoreDrawingState(const DrawingState& s);

// A logo path whose first character is blank becomes the default logo of the
// install root; the length word is the path's used length (a length word read
// from a file is never trusted).
void SetPlanLogo();

// The sheet size of paper format 99: the custom size divided by the scale factor
// (by the scale denominator when the factor is not positive; unchanged when
// neither is).
void SetCustomSheetSize(float scaleFactor, int32_t scale);

// Counts read so far by a reader.
struct ReadCounts {
    int32_t elems = 0, textes = 0, cotes = 0, blocs = 0, images = 0;
};

// A block member read from a file designates an object read before it (or a
// block of the file within the table); others are dropped.
bool IsReadBlocMember(int32_t kind, int32_t index, const ReadCounts& read, int32_t blocs);

// The title lines of the text layout (lines 1 to 4).
const FixedFormat& PlanTitleFormat();

// Where the reading of a plan stopped, for the message that names a damaged
// file: the section being read, the record in it and the byte (binary layout)
// or line (text layout) where the file ran out or did not convert; and what the
// file announced beside what was read of it, whole records only (kept or not).
struct PlanReadPlace {
    const char* section = "";  // French name of the section
    int32_t record = 0;        // from 1; 0: the section as a whole
    int32_t count = 0;         // the records the file announced
    ReadCounts announced;      // the counts of the drawing state (or of lines 15 to 18)
    ReadCounts whole;          // the records read whole, those past a table's capacity too
};
extern PlanReadPlace gPlanReadPlace;

// A new reading: nothing announced, nothing read.
inline void StartPlanReadPlace()
{
    gPlanReadPlace = PlanReadPlace{};
}

inline void NotePlanReadPlace(const char* section, int32_t record = 0, int32_t count = 0)
{
    gPlanReadPlace.section = section;
    gPlanReadPlace.record = record;
    gPlanReadPlace.count = count;
}

// "Section : éléments, enregistrement 3 sur 10, octet 1234" (cp1252, as message
// texts are), "ligne 57" in place of the byte for the text layout; then what
// was kept of the announced objects and what is missing. In English when
// english is set.
std::string DescribePlanReadPlace(std::string_view bytes, size_t offset, bool textLayout, bool english);
// "Conservé : 15 éléments, 0 cote\nManquent : 4 cotes sur 4" (or "Kept: ...",
// "Missing: ..."): the objects kept of each kind the file announced, and those
// announced but not read whole.
std::string DescribeKeptAndMissing(const ReadCounts& kept, const ReadCounts& announced,
                                   const ReadCounts& whole, bool english);

// The model's counts become the numbers read; a current view that is not below
// the calque count (or negative) becomes 0.
void FinishPlanCounts(const ReadCounts& counts);

}  // namespace korvane
