// The record readers that the plan, cell and dressing file readers share: one
// element, one text or one dimension record of the binary layouts, read from a
// byte cursor into a slot of the plan model.
//
// Plan mode (1) is the layout of plan and cell files, dressing mode (0) that of
// dressing files. Every count in a record is checked against the bytes left and
// the slot's capacity before it is used. A count beyond the capacity (more than
// 200 vertices, a string beyond 128 characters, a dimension text beyond its
// field) or a negative one is a read error: in a damaged file that count is a
// lie, and reading on from it would fill the object with the records after it.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

class ByteCursor;

// A text or dimension record that cannot be read is told in a box of its own,
// unless an object of this class lives: its text is then kept, for the reader
// of the whole file to give as the cause in its one box about the file.
class RecordFailureKept {
   public:
    RecordFailureKept();
    ~RecordFailureKept();
    RecordFailureKept(const RecordFailureKept&) = delete;
    RecordFailureKept& operator=(const RecordFailureKept&) = delete;
    // The failure's text (code-page bytes), empty when none was met.
    const std::string& Text() const { return text_; }

   private:
    friend void TellRecordFailure(const char* text);
    std::string text_;
    RecordFailureKept* outer_;
};
// Tells a record's failure: in a box, or kept by the innermost object above
// (the first failure met).
void TellRecordFailure(const char* text);

inline constexpr int32_t kReadModeDressing = 0;
inline constexpr int32_t kReadModePlan = 1;

// Reads element n (a slot of ElemTable, a scratch slot to read a record past).
// Answers 1, or 0 after a read error (n is then decremented).
int32_t ReadElemRecord(ByteCursor& file, int32_t& n, int32_t mode);
// Reads text n (a slot of TexteTable or its scratch slot). 1, or 0 after a read
// error ("Erreur lecture textes" shown; n decremented).
int32_t ReadTexteRecord(ByteCursor& file, int32_t& n, int32_t mode);
// Reads dimension n into the current record and stores it as dimension n when n
// lies in 1..12,000 (else the record is read past). Version 5 and above carries
// the four dimension texts. 1, or 0 after a read error ("Erreur lecture côtes"
// shown; n decremented).
int32_t ReadCoteRecord(ByteCursor& file, int32_t& n, int32_t mode, int32_t version);

// A dressing hides each object it reads until a view shows it: the object's
// status word (a picture's state word) is raised by 100, and the view commands
// take the 100 off again. The word comes from the file: one within 100 of the
// largest integer is first brought down to it, so that the addition cannot
// overflow and the word still reads as hidden.
int32_t HiddenWord(int32_t word);

// True when the first c characters of a 4-character code equal text.
bool CodeIs(const char* code, const char* text, int32_t c);
// Codes of the structure that the text layout shows with status 2: "MUR...",
// "DAL...", "POTO", "POUT", "OUVM", "OUVD".
bool IsStructureCode(const char* code);

}  // namespace korvane
