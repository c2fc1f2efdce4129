// Fixed-column formatted input: the reading engine of the text layouts of plan,
// cell, dressing and symbol files.
//
// A layout line is described by a list of edit descriptors, as the planning
// package writes them: Iw (integer in w columns), Fw.d (real in w columns, d
// implied decimals when the field has no decimal point), Aw (w characters), nX
// (skip n columns) and "/" (go on with the next line), each data descriptor with
// an optional repeat count ("100F10.2"). Reading follows the usual rules of
// fixed-column input: every read statement starts on a new line; a descriptor
// list that is used up restarts on a new line; short lines are padded with
// blanks, so blank fields read as 0; blanks inside a number are ignored; a
// carriage return before the line end is dropped; lines may be of any length.
//
// Reals come out finite and within +-kMaxFileReal (see SaneReal), so nothing read
// from a file can carry a NaN or an infinity into the plan model.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "korvane/base/byte_cursor.h"  // SaneReal, kMaxFileReal

namespace korvane {

// A compiled descriptor list, e.g. "20X A6 1X A1 1X A4" or "100F10.2".
class FixedFormat {
   public:
    enum class Kind : uint8_t { Int, Real, Chars, Skip, NewLine };
    struct Item {
        Kind kind;
        int32_t repeat;    // data descriptors: how many fields; nX: unused (1)
        int32_t width;     // columns of one field; nX: n
        int32_t decimals;  // Fw.d: d
    };

    // A malformed list throws std::invalid_argument: formats are fixed in the
    // program, never read from files.
    explicit FixedFormat(std::string_view list);

    const std::vector<Item>& Items() const { return items_; }
    bool HasData() const { return hasData_; }

   private:
    std::vector<Item> items_;
    bool hasData_ = false;
};

// The lines of a text file held in memory.
class TextLines {
   public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The longest line of the layouts read through these lines is a list of 500
    // fields of 10 columns, far below this; a "line" that runs on past it
    // without a line end is no line of a layout (a file of zeros, say): the text
    // is taken to end where it starts, so that no reader walks a whole file
    // looking for a line end.
    static constexpr size_t kMaxLineBytes = 1024 * 1024;

    // The next line without its line end (LF or CRLF); false at the end of the text.
    bool Next(std::string_view& line);
    // The next line without taking it; false at the end.
    bool Peek(std::string_view& line) const;
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Byte offset of the next line.
    size_t Position() const { return pos_; }

   private:
    // The line at the position and the offset of the one after it.
    bool LineAt(std::string_view& line, size_t& next) const;

    std::string_view text_;
    size_t pos_ = 0;
};

// True when the line holds nothing but blanks (and control characters).
bool IsBlankLine(std::string_view line);

// One read statement: takes a new line, then reads its items in order with the
// format's descriptors. After the first failure the remaining items are left
// untouched and Status() tells what went wrong.
class FormattedRead {
   public:
    enum class Status { Ok, EndOfFile, BadValue, BadFormat };

    FormattedRead(TextLines& lines, const FixedFormat& format);

    FormattedRead& Int(int32_t& value);
    FormattedRead& Real(float& value);
    // Aw into a field of n characters: the w columns cut or blank-padded to n
    // (when w > n the rightmost n are taken).
    FormattedRead& Chars(char* field, int32_t n);
    FormattedRead& Ints(int32_t* values, int32_t count);
    FormattedRead& Reals(float* values, int32_t count);
    // Reads count integers (or reals) and drops them.
    FormattedRead& SkipInts(int32_t count);
    FormattedRead& SkipReals(int32_t count);

    // When the rest of the current line is blank, the next item starts on the next
    // line with the format restarted. Used between two lists that a writer may put
    // on shared lines or start each on a line of its own.
    FormattedRead& NewLineIfRestBlank();

    bool Ok() const { return status_ == Status::Ok; }
    Status GetStatus() const { return status_; }

   private:
    // Moves to the next data descriptor (handling X and "/" on the way, restarting
    // the format on a new line when it is used up) and returns it, or null.
    const FixedFormat::Item* NextField(FixedFormat::Kind kind);
    bool NewLine();
    std::string_view Field(int32_t width);

    TextLines& lines_;
    const FixedFormat& format_;
    std::string_view line_;
    size_t column_ = 0;
    size_t itemIndex_ = 0;
    int32_t repeatLeft_ = 0;
    Status status_ = Status::Ok;
};

// Field conversions of the engine, exposed for the readers' own checks.
bool ParseIntField(std::string_view field, int32_t& value);
bool ParseRealField(std::string_view field, int32_t decimals, float& value);

}  // namespace korvane
