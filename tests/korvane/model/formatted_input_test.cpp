#include "korvane/model/formatted_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace korvane;

namespace {

struct IntCase {
    const char* field;
    bool ok;
    int32_t value;
};

struct RealCase {
    const char* field;
    int32_t decimals;
    bool ok;
    float value;
};

}  // namespace

TEST(FormattedInput, IntegerFields)
{
    const IntCase cases[] = {
        {"    5", true, 5},
        {"   -5", true, -5},
        {"     ", true, 0},
        {"", true, 0},
        {" 1 2 ", true, 12},
        {"+7", true, 7},
        {"-", false, 0},
        {"12a", false, 0},
        {"1-2", false, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"99999999999999", false, 0},
        {"1.0", false, 0},
    };
    for (const IntCase& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(ParseIntField(c.field, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

TEST(FormattedInput, RealFields)
{
    const RealCase cases[] = {
        {"    123.45", 2, true, 123.45f},  // a decimal point overrides the implied decimals
        {"     12345", 2, true, 123.45f},  // no point: two implied decimals
        {"       -15", 1, true, -1.5f},
        {"          ", 2, true, 0.0f},
        {"1.5E2", 2, true, 150.0f},
        {"1.5e-1", 0, true, 0.15f},
        {"15D1", 1, true, 15.0f},
        {"1.5+02", 3, true, 150.0f},
        {" .25", 2, true, 0.25f},
        {"-0.0", 2, true, 0.0f},
        {"abc", 2, false, 0.0f},
        {"1.2.3", 2, false, 0.0f},
        {".", 2, false, 0.0f},
        {"1E", 2, false, 0.0f},
        {"1E999999999", 0, true, kMaxFileReal},
        {"-1E40", 0, true, -kMaxFileReal},
        {"1E-999", 0, true, 0.0f},
        {"nan", 0, false, 0.0f},
    };
    for (const RealCase& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(ParseRealField(c.field, c.decimals, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.field;
        }
    }
}

TEST(FormattedInput, SaneRealKeepsModelFinite)
{
    EXPECT_EQ(SaneReal(std::nanf("")), 0.0f);
    EXPECT_EQ(SaneReal(INFINITY), kMaxFileReal);
    EXPECT_EQ(SaneReal(-INFINITY), -kMaxFileReal);
    EXPECT_EQ(SaneReal(-3.5f), -3.5f);
}

TEST(FormattedInput, MalformedFormatsAreRefused)
{
    for (const char* spec : {"I", "F10", "F10.", "Q5", "0I5", "5"}) {
        EXPECT_THROW(FixedFormat{spec}, std::invalid_argument) << spec;
    }
    EXPECT_NO_THROW(FixedFormat{"20X A6 1X A1, 1X A4/20X 2I5 100F10.2"});
}

TEST(FormattedInput, LabelColumnsSkipsAndSlashes)
{
    std::string text =
        "label---------------Client name\r\n"
        "label---------------  12   -3\n"
        "xx  7\n";
    TextLines lines(text);
    static const FixedFormat fmt("20X A11 / 20X 2I5 / 2X I3");
    char name[11];
    int32_t a = 0, b = 0, c = 0;
    FormattedRead r(lines, fmt);
    r.Chars(name, 11).Int(a).Int(b).Int(c);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(std::string(name, 11), "Client name");
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -3);
    EXPECT_EQ(c, 7);
    EXPECT_TRUE(lines.AtEnd());
}

TEST(FormattedInput, CharFieldsPadAndCut)
{
    std::string text = "ABCDEFG\n";
    static const FixedFormat fmt("A3 A4");
    {
        TextLines lines(text);
        char wide[6];
        char narrow[2];
        FormattedRead(lines, fmt).Chars(wide, 6).Chars(narrow, 2);
        EXPECT_EQ(std::string(wide, 6), "ABC   ");  // w < n: blank-padded
        EXPECT_EQ(std::string(narrow, 2), "FG");    // w > n: rightmost n
    }
    {
        TextLines lines("AB\n");  // a short line reads as blanks beyond its end
        char wide[6];
        char rest[4];
        FormattedRead(lines, fmt).Chars(wide, 6).Chars(rest, 4);
        EXPECT_EQ(std::string(wide, 6), "AB    ");
        EXPECT_EQ(std::string(rest, 4), "    ");
    }
}

TEST(FormattedInput, UsedUpFormatRestartsOnNewLine)
{
    // 5 values with three fields a line: 3 on the first line, 2 on the next.
    std::string text = "    1    2    3\n    4    5\n    9\n";
    TextLines lines(text);
    static const FixedFormat fmt("3I5");
    int32_t v[5] = {};
    ASSERT_TRUE(FormattedRead(lines, fmt).Ints(v, 5).Ok());
    EXPECT_EQ(v[4], 5);
    int32_t next = 0;
    ASSERT_TRUE(FormattedRead(lines, fmt).Int(next).Ok());  // each statement starts a new line
    EXPECT_EQ(next, 9);
}

TEST(FormattedInput, ListsOnSharedOrSeparateLines)
{
    static const FixedFormat fmt("4I5");
    // Two lists of three: shared lines (the second list goes on after the first) ...
    std::string shared = "    1    2    3    4\n    5    6\n";
    // ... or each list on lines of its own.
    std::string separate = "    1    2    3\n    4    5    6\n";
    for (const std::string& text : {shared, separate}) {
        TextLines lines(text);
        int32_t a[3] = {}, b[3] = {};
        FormattedRead r(lines, fmt);
        r.Ints(a, 3).NewLineIfRestBlank().Ints(b, 3);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(a[2], 3);
        EXPECT_EQ(b[0], 4);
        EXPECT_EQ(b[2], 6);
        EXPECT_TRUE(lines.AtEnd());
    }
    // A first list that fills its line exactly does not skip a further line.
    TextLines lines("    1    2    3    4\n    5\n");
    int32_t a[4] = {}, b = 0;
    FormattedRead r(lines, fmt);
    r.Ints(a, 4).NewLineIfRestBlank().Int(b);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(b, 5);
}

TEST(FormattedInput, FailuresStopTheStatement)
{
    static const FixedFormat fmt("2I5");
    {
        TextLines lines("    1  x  \n");
        int32_t a = 0, b = 77, c = 77;
        FormattedRead r(lines, fmt);
        r.Int(a).Int(b).Int(c);
        EXPECT_EQ(r.GetStatus(), FormattedRead::Status::BadValue);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 77);
        EXPECT_EQ(c, 77);
    }
    {
        TextLines lines("    1    2\n");  // a third value needs a line that is not there
        int32_t v[3] = {0, 0, 55};
        FormattedRead r(lines, fmt);
        r.Ints(v, 3);
        EXPECT_EQ(r.GetStatus(), FormattedRead::Status::EndOfFile);
        EXPECT_EQ(v[2], 55);
    }
    {
        TextLines lines("");
        int32_t a = 0;
        EXPECT_EQ(FormattedRead(lines, fmt).Int(a).GetStatus(), FormattedRead::Status::EndOfFile);
    }
    {
        TextLines lines("abc\n");  // a real asked of an integer descriptor
        float x = 0;
        EXPECT_EQ(FormattedRead(lines, fmt).Real(x).GetStatus(), FormattedRead::Status::BadFormat);
    }
}

TEST(FormattedInput, LinesOfAnyLengthAndEnds)
{
    std::string longLine(100000, ' ');
    longLine += "42";
    std::string text = longLine + "\r\nlast";  // no line end on the last line
    TextLines lines(text);
    static const FixedFormat fmt("100000X I2");
    int32_t v = 0;
    ASSERT_TRUE(FormattedRead(lines, fmt).Int(v).Ok());
    EXPECT_EQ(v, 42);
    std::string_view line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(lines.Next(line));
    EXPECT_TRUE(IsBlankLine(" \t\r"));
    EXPECT_FALSE(IsBlankLine("  0"));

    // Bytes that run on without a line end past the longest line a layout can
    // have are no line: the text ends before them, and the line end is not
    // looked for further.
    std::string runOn = "12\n" + std::string(TextLines::kMaxLineBytes + 1, '\0') + "\n";
    TextLines endless(runOn);
    ASSERT_TRUE(endless.Next(line));
    EXPECT_EQ(line, "12");
    EXPECT_FALSE(endless.Peek(line));
    EXPECT_FALSE(endless.Next(line));
}
