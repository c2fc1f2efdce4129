// The cell-file builders lay their records out where the cell readers look:
// the shared element records right after the settings records.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/plan_builder.h"
#include "korvane/base/byte_cursor.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/record_readers.h"
#include "korvane/shell/plan_reset.h"

using namespace korvane;

TEST(CellBuilder, BinaryCellRecordsFollowTheSettings)
{
    ResetPlan();
    fixtures::PlanDesc p = fixtures::SamplePlan();
    std::string bytes = fixtures::WriteCellBinary(p);
    // Header, version, title texts, ten texts, dates, logo, then 106 bytes of
    // settings, the five counts and the 20 words.
    constexpr size_t kFirstElement = 7 + 10 + 720 + 1280 + 19 + 4 + 255 + 106 + 20 + 80;
    ByteCursor file(bytes);
    ASSERT_TRUE(file.Skip(kFirstElement));
    for (int32_t e = 1; e <= 4; ++e) {
        int32_t n = e;
        ASSERT_EQ(ReadElemRecord(file, n, kReadModePlan), 1);
        EXPECT_EQ(gElemTable.vertexCount[e],
                  static_cast<int32_t>(p.elems[static_cast<size_t>(e) - 1].vertices.size()));
    }
    EXPECT_EQ(std::string(gElemTable.code[4], 4), "OUVM");
}

TEST(CellBuilder, TextCellElementsAfterEighteenLines)
{
    fixtures::PlanDesc p = fixtures::SamplePlan();
    p.zpl = true;
    std::string text = fixtures::WriteCellText(p);
    TextLines lines(text);
    std::string_view line;
    for (int k = 0; k < 18; ++k) ASSERT_TRUE(lines.Next(line));
    static const FixedFormat format("7I5 A4 1X A1");
    int32_t words[7] = {};
    char code[4];
    char sub;
    ASSERT_TRUE(FormattedRead(lines, format).Ints(words, 7).Chars(code, 4).Chars(&sub, 1).Ok());
    EXPECT_EQ(words[1], 5);
    EXPECT_EQ(std::string(code, 4), "MUR ");
    EXPECT_EQ(sub, 'A');
}
