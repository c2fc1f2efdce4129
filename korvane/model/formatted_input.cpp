/*
 * Turns format lists such as "2I5,3X,F8.2/A4" into items and reads column fields of text lines by
 * them. FixedFormat parses the list once; TextLines hands out the lines of a text one at a time, a
 * trailing carriage return dropped; FormattedRead walks the items in step with the caller's Int,
 * Real and Chars calls, taking each field from the column positions of the current line and moving
 * to a new line on '/' or when the items run out. The status is sticky: once it leaves Ok, every
 * later read returns without touching its value, so a chain of reads can be checked once at its
 * end.
 */
#include "korvane/model/formatted_input.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace korvane {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an unsigned decimal number at list[pos]; false when there is none.
bool ReadNumber(std::string_view list, size_t& pos, int32_t& value)
{
    size_t start = pos;
    int64_t v = 0;
    while (pos < list.size() && IsDigit(list[pos])) {
        v = v * 10 + (list[pos] - '0');
        // Numbers over 100000 are refused, so a larger repeat count or width fails the format;
        // with no digit at all pos is left where it was and the result is false.
        if (v > 100000) return false;
        ++pos;
    }
    value = static_cast<int32_t>(v);
    return pos > start;
}

}  // namespace

FixedFormat::FixedFormat(std::string_view list)
{
    size_t pos = 0;
    auto fail = [&]() { throw std::invalid_argument("bad format: " + std::string(list)); };
    while (pos < list.size()) {
        char c = list[pos];
        if (c == ' ' || c == ',') {
            ++pos;
            continue;
        }
        if (c == '/') {
            items_.push_back({Kind::NewLine, 1, 0, 0});
            ++pos;
            continue;
        }
        int32_t count = 1;
        if (IsDigit(c)) {
            // A repeat count must be followed by a letter, so "3" alone fails; for X the count is
            // the number of columns skipped ("3X" skips 3).
            if (!ReadNumber(list, pos, count) || count < 1 || pos >= list.size()) fail();
        }
        // Clearing bit 0x20 upper-cases a letter, so "i5" reads as "I5"; any other character ends
        // in fail below.
        char d = static_cast<char>(list[pos] & ~0x20);  // upper case
        ++pos;
        if (d == 'X') {
            items_.push_back({Kind::Skip, 1, count, 0});
            continue;
        }
        Item item{Kind::Int, count, 0, 0};
        // Every data item needs a width: "I" alone fails.
        if (!ReadNumber(list, pos, item.width) || item.width < 1) fail();
        if (d == 'I') {
            item.kind = Kind::Int;
        } else if (d == 'A') {
            item.kind = Kind::Chars;
        } else if (d == 'F') {
            item.kind = Kind::Real;
            // F needs a point and a decimal count: "F8" fails, while "F8.2" gives width 8 and 2
            // decimals.
            if (pos >= list.size() || list[pos] != '.') fail();
            ++pos;
            if (!ReadNumber(list, pos, item.decimals)) fail();
        } else {
            fail();
        }
        items_.push_back(item);
        // Only I, A and F items set this, so a list of only X and / has no data; NextField refuses
        // to restart such a list.
        hasData_ = true;
    }
}

bool TextLines::Peek(std::string_view& line) const
{
    // Peek works out where the next line would start but leaves pos_ there, so the same line comes
    // back from Next.
    size_t next = 0;
    return LineAt(line, next);
}

bool TextLines::Next(std::string_view& line)
{
    size_t next = 0;
    if (!LineAt(line, next)) return false;
    pos_ = next;
    return true;
}

bool TextLines::LineAt(std::string_view& line, size_t& next) const
{
    if (pos_ >= text_.size()) return false;
    // The line end is looked for within the longest line a layout has.
    const std::string_view window = text_.substr(pos_, kMaxLineBytes + 1);
    const size_t end = window.find('\n');
    // No line end within kMaxLineBytes + 1 bytes means an over-long line: false, and pos_ stays,
    // so reading stops at that line; a last line without a newline ends the text.
    if (end == std::string_view::npos && window.size() > kMaxLineBytes) return false;
    line = end == std::string_view::npos ? window : window.substr(0, end);
    next = end == std::string_view::npos ? text_.size() : pos_ + end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

bool IsBlankLine(std::string_view line)
{
    for (char c : line) {
        // The unsigned compare counts blanks and control characters as blank; bytes of 128 and
        // above are not.
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

bool ParseIntField(std::string_view field, int32_t& value)
{
    bool negative = false;
    bool sign = false;
    bool digits = false;
    int64_t v = 0;
    for (char c : field) {
        // Blanks anywhere are dropped (" 1 2" reads 12) and an all-blank field reads 0.
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && !sign && !digits) {
            sign = true;
            negative = c == '-';
        } else if (IsDigit(c)) {
            digits = true;
            v = v * 10 + (c - '0');
            // The cap at 2147483648 lets "-2147483648" through; the range check below still
            // refuses "+2147483648".
            if (v > 2147483648LL) return false;
        } else {
            return false;
        }
    }
    if (sign && !digits) return false;
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ParseRealField(std::string_view field, int32_t decimals, float& value)
{
    std::string text;  // the field without its blanks
    text.reserve(field.size());
    for (char c : field) {
        if (c != ' ') text.push_back(c);
    }
    if (text.empty()) {
        value = 0.0f;
        return true;
    }
    size_t pos = 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string mantissa;
    bool point = false;
    int digits = 0;
    while (pos < text.size() && (IsDigit(text[pos]) || (text[pos] == '.' && !point))) {
        if (text[pos] == '.') {
            point = true;
        } else {
            ++digits;
        }
        mantissa.push_back(text[pos]);
        ++pos;
    }
    if (digits == 0) return false;
    int64_t exponent = 0;
    if (pos < text.size()) {
        char e = static_cast<char>(text[pos] & ~0x20);
        // E or D may be left out when the exponent has a sign: "1.5-3" reads as 1.5e-3.
        if (e == 'E' || e == 'D') ++pos;
        bool expNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            expNegative = text[pos] == '-';
            ++pos;
        } else if (e != 'E' && e != 'D') {
            return false;
        }
        if (pos >= text.size()) return false;
        for (; pos < text.size(); ++pos) {
            if (!IsDigit(text[pos])) return false;
            // Digits past 100000 stop adding so a very long exponent cannot overflow; it is then
            // cut to plus or minus 400 before conversion.
            if (exponent < 100000) exponent = exponent * 10 + (text[pos] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    // Without a point the decimals of the item are implied: "1234" read by F8.2 gives 12.34; a
    // written point overrides them.
    if (!point) exponent -= decimals;
    if (exponent > 400) exponent = 400;
    if (exponent < -400) exponent = -400;
    std::string number = mantissa + "e" + std::to_string(exponent);
    double v = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), v);
    if (result.ec == std::errc::result_out_of_range) {
        // A range error with a positive exponent saturates to kMaxFileReal, otherwise to 0.
        v = exponent > 0 ? static_cast<double>(kMaxFileReal) : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    if (v > kMaxFileReal) v = kMaxFileReal;
    value = SaneReal(static_cast<float>(negative ? -v : v));
    return true;
}

FormattedRead::FormattedRead(TextLines& lines, const FixedFormat& format) : lines_(lines), format_(format)
{
    // The first line is read at once, so an empty text already has status EndOfFile.
    NewLine();
}

bool FormattedRead::NewLine()
{
    if (!lines_.Next(line_)) {
        line_ = {};
        status_ = Status::EndOfFile;
        return false;
    }
    column_ = 0;
    return true;
}

std::string_view FormattedRead::Field(int32_t width)
{
    std::string_view field;
    // The column still moves on by the whole width; a field past the line's end is empty and reads
    // as 0 for Int and Real.
    if (column_ < line_.size()) field = line_.substr(column_, static_cast<size_t>(width));
    column_ += static_cast<size_t>(width);
    return field;  // the columns beyond the line's end count as blanks
}

const FixedFormat::Item* FormattedRead::NextField(FixedFormat::Kind kind)
{
    if (status_ != Status::Ok) return nullptr;
    const auto& items = format_.Items();
    for (;;) {
        if (repeatLeft_ > 0) {
            const FixedFormat::Item& item = items[itemIndex_];
            if (item.kind != kind) {
                status_ = Status::BadFormat;
                return nullptr;
            }
            if (--repeatLeft_ == 0) ++itemIndex_;
            return &item;
        }
        if (itemIndex_ >= items.size()) {
            // When the items run out the list restarts from its first item on a new line; a list
            // without data items would loop here for ever, hence BadFormat.
            if (!format_.HasData()) {
                status_ = Status::BadFormat;
                return nullptr;
            }
            if (!NewLine()) return nullptr;
            itemIndex_ = 0;
            continue;
        }
        const FixedFormat::Item& item = items[itemIndex_];
        switch (item.kind) {
            case FixedFormat::Kind::Skip:
                column_ += static_cast<size_t>(item.width);
                ++itemIndex_;
                break;
            case FixedFormat::Kind::NewLine:
                if (!NewLine()) return nullptr;
                ++itemIndex_;
                break;
            default:
                // A data item only arms its repeats here; the next turn of the loop hands it out.
                repeatLeft_ = item.repeat;
                break;
        }
    }
}

FormattedRead& FormattedRead::Int(int32_t& value)
{
    const FixedFormat::Item* item = NextField(FixedFormat::Kind::Int);
    if (!item) return *this;
    int32_t v = 0;
    if (!ParseIntField(Field(item->width), v)) {
        // On a bad value the target keeps its old contents; the column has already moved past the
        // field.
        status_ = Status::BadValue;
        return *this;
    }
    value = v;
    return *this;
}

FormattedRead& FormattedRead::Real(float& value)
{
    const FixedFormat::Item* item = NextField(FixedFormat::Kind::Real);
    if (!item) return *this;
    float v = 0.0f;
    if (!ParseRealField(Field(item->width), item->decimals, v)) {
        status_ = Status::BadValue;
        return *this;
    }
    value = v;
    return *this;
}

FormattedRead& FormattedRead::Chars(char* field, int32_t n)
{
    const FixedFormat::Item* item = NextField(FixedFormat::Kind::Chars);
    if (!item) return *this;
    size_t start = column_;
    int32_t w = item->width;
    column_ += static_cast<size_t>(w);
    // Columns start .. start + w; when w > n the rightmost n of them.
    size_t from = w > n ? start + static_cast<size_t>(w - n) : start;
    int32_t take = w > n ? n : w;
    for (int32_t i = 0; i < n; ++i) {
        size_t col = from + static_cast<size_t>(i);
        field[i] = (i < take && col < line_.size()) ? line_[col] : ' ';
    }
    return *this;
}

FormattedRead& FormattedRead::Ints(int32_t* values, int32_t count)
{
    // The loop stops at the first failure, leaving later entries of values unchanged.
    for (int32_t i = 0; i < count && Ok(); ++i) Int(values[i]);
    return *this;
}

FormattedRead& FormattedRead::Reals(float* values, int32_t count)
{
    for (int32_t i = 0; i < count && Ok(); ++i) Real(values[i]);
    return *this;
}

FormattedRead& FormattedRead::SkipInts(int32_t count)
{
    int32_t dropped = 0;
    // Skipped fields are still parsed, so a bad one sets BadValue.
    for (int32_t i = 0; i < count && Ok(); ++i) Int(dropped);
    return *this;
}

FormattedRead& FormattedRead::SkipReals(int32_t count)
{
    float dropped = 0.0f;
    for (int32_t i = 0; i < count && Ok(); ++i) Real(dropped);
    return *this;
}

FormattedRead& FormattedRead::NewLineIfRestBlank()
{
    if (!Ok()) return *this;
    // Only when the next field would still be taken from this line.
    if (repeatLeft_ == 0) {
        const auto& items = format_.Items();
        size_t i = itemIndex_;
        while (i < items.size() && items[i].kind == FixedFormat::Kind::Skip) ++i;
        if (i >= items.size() || items[i].kind == FixedFormat::Kind::NewLine) return *this;
    }
    if (column_ < line_.size() && !IsBlankLine(line_.substr(column_))) return *this;
    // With "3I5" and a line "    1    2", after two Ints the rest is blank: the next line is taken
    // and the items restart, so the next Int reads its first five columns.
    if (NewLine()) {
        itemIndex_ = 0;
        repeatLeft_ = 0;
    }
    return *this;
}

}  // namespace korvane
