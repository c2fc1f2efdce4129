/*
 * Checks the byte cursor that reads little-endian fields from a string: integers, four-byte reals,
 * raw characters and skips. Each read moves a position forward until AtEnd. The two local helpers
 * below write each value byte by byte, so the expected bytes are the same on any host byte order.
 * A read that would run past the end fails without moving the cursor or writing its output. Has
 * answers without overflowing, and reals come out finite whether they are read one at a time or as
 * a row.
 */
#include "korvane/base/byte_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "korvane/model/formatted_input.h"

using namespace korvane;

namespace {

// Writes v as four bytes, lowest first: 0x01020304 gives the bytes 04 03 02 01.
std::string Le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

std::string LeReal(float f)
{
    // The float's bit pattern is copied rather than converted, so 2.5f goes in as its IEEE bits
    // and not as the integer 2.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return Le32(bits);
}

}  // namespace

TEST(ByteCursor, ReadsLittleEndianFields)
{
    // The fields total 4 + 4 + 4 + 3 + 2 = 17 bytes. 0xFFFFFFFE read as a signed word is -2, and
    // the last two bytes 34 12 give 0x1234.
    std::string bytes = Le32(0x01020304) + Le32(0xFFFFFFFE) + LeReal(2.5f) + "ABC" + "\x34\x12";
    ByteCursor cur(bytes);
    int32_t a = 0, b = 0;
    float f = 0;
    char text[3];
    int16_t w = 0;
    // The reads are chained with && so that a failed read stops the rest, and a true result means
    // every field was fully present.
    ASSERT_TRUE(cur.Int32(a) && cur.Int32(b) && cur.Real(f) && cur.Chars(text, 3) && cur.Int16(w));
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(std::string(text, 3), "ABC");
    EXPECT_EQ(w, 0x1234);
    EXPECT_TRUE(cur.AtEnd());
}

TEST(ByteCursor, ShortReadsTakeNothing)
{
    std::string bytes = "\x01\x02\x03";
    ByteCursor cur(bytes);
    int32_t v = 9;
    char text[4] = {'x', 'x', 'x', 'x'};
    // Only 3 bytes exist, so the 4-byte read, the 4-character read and the 4-byte skip all fail.
    // The checks below show that the outputs and the position are left as they were.
    EXPECT_FALSE(cur.Int32(v));
    EXPECT_FALSE(cur.Chars(text, 4));
    EXPECT_FALSE(cur.Skip(4));
    EXPECT_EQ(v, 9);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(cur.Position(), 0u);
    // A skip of exactly the bytes that remain succeeds and reaches the end.
    EXPECT_TRUE(cur.Skip(3));
    EXPECT_TRUE(cur.AtEnd());
}

TEST(ByteCursor, HasNeverOverflows)
{
    std::string bytes(16, '\0');
    ByteCursor cur(bytes);
    // The answers match a product of the two arguments measured against the 16 bytes: 4 x 4 = 16
    // fits and 5 x 4 = 20 does not. The last two products wrap around size_t, the second to
    // exactly 0, and must still answer false.
    EXPECT_TRUE(cur.Has(4, 4));
    EXPECT_FALSE(cur.Has(5, 4));
    EXPECT_FALSE(cur.Has(SIZE_MAX, 8));
    EXPECT_FALSE(cur.Has(SIZE_MAX / 2 + 1, 2));
}

TEST(ByteCursor, RealsComeOutFinite)
{
    std::string bytes = LeReal(std::nanf("")) + LeReal(INFINITY) + LeReal(-3.0e30f);
    ByteCursor cur(bytes);
    float a, b, c;
    ASSERT_TRUE(cur.Real(a) && cur.Real(b) && cur.Real(c));
    // NaN reads as 0, and an infinity or an out-of-range value is clamped to kMaxFileReal with its
    // sign kept.
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, kMaxFileReal);
    EXPECT_EQ(c, -kMaxFileReal);
}

// A row of values reads as the same values one at a time would, unsafe reals
// made safe the same way, and leaves the cursor after the row.
TEST(ByteCursor, RowsReadAsSingleValues)
{
    // -0.0f is in the row so the sign-bit check below can compare it, because EXPECT_EQ alone
    // cannot tell -0 from 0.
    const float reals[] = {std::nanf(""), -INFINITY, 3.0e30f, -0.0f, 1.5f, -kMaxFileReal, 2.0e9f};
    std::string bytes;
    for (float r : reals) bytes += LeReal(r);
    // 0x80000000 read as an int32 is the most negative value, and the trailing 'z' is one byte
    // left over for Remaining.
    bytes += Le32(0x80000000u) + Le32(7) + "z";
    // Two cursors read the same bytes: one takes the row at once, and the other takes field after
    // field as the reference.
    ByteCursor row(bytes), single(bytes);
    float got[7];
    int32_t words[2];
    row.TakeReals(got, 7);
    row.TakeInt32s(words, 2);
    for (int i = 0; i < 7; ++i) {
        const float expected = single.TakeReal();
        EXPECT_EQ(std::signbit(got[i]), std::signbit(expected)) << i;
        EXPECT_EQ(got[i], expected) << i;
    }
    EXPECT_EQ(words[0], single.TakeInt32());
    EXPECT_EQ(words[1], 7);
    EXPECT_EQ(row.Remaining(), 1u);
    row.TakeReals(got, 0);  // an empty row takes nothing
    EXPECT_EQ(row.Remaining(), 1u);
}
