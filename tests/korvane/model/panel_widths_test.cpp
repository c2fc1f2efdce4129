// Panel width models: the built-in systems, the model file, and the
// decomposition of a length into panel widths.
#include "korvane/model/panel_widths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvane/base/records.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

class PanelWidths : public ::testing::Test {
   protected:
    void SetUp() override
    {
        saved_ = gFolderRecord.installRoot;
        gFolderRecord.installRoot = dir_.Path().string();
        std::filesystem::create_directories(dir_ / "TALV" / "prog" / "fic");
        gLargeurBancheTable.count = 0;
        SetSystemeBanche(0);
    }
    void TearDown() override
    {
        gFolderRecord.installRoot = saved_;
        gLargeurBancheTable.count = 0;
        SetSystemeBanche(0);
    }
    void WriteModels(const std::string& s)
    {
        fixtures::WriteFile(dir_ / "TALV" / "prog" / "fic" / "ModelesBanches.txt", s);
    }
    static std::vector<int32_t> Pieces(int32_t length, int32_t capacity = 100)
    {
        std::vector<int32_t> widths(static_cast<size_t>(capacity) + 1, -1);
        int32_t count = -1;
        DecomposeLongueurBanches(length, count, widths.data(), capacity);
        EXPECT_EQ(widths[static_cast<size_t>(capacity)], -1);  // nothing written past the capacity
        widths.resize(static_cast<size_t>(std::max(count, 0)));
        return widths;
    }
    static std::vector<int32_t> Table()
    {
        return {gLargeurBancheTable.width + 1, gLargeurBancheTable.width + 1 + gLargeurBancheTable.count};
    }

    fixtures::ScratchDir dir_{"panel_widths"};
    std::string saved_;
};

}  // namespace

TEST_F(PanelWidths, DecompositionTable)
{
    struct Case {
        int32_t system, length;
        std::vector<int32_t> pieces;
    } cases[] = {
        {0, 5000, {2500, 2500}},
        {0, 4000, {2500, 1250, 250}},
        {0, 600, {600}},
        {0, 0, {}},
        {0, -300, {}},
        {0, 3125, {2500, 625}},
        {17, 4050, {2400, 1200, 300, 150}},
        {10, 3150, {2500, 600, 50}},
        {9, 700, {700}},  // a system without a model: the remainder alone
    };
    for (const Case& c : cases) {
        gLargeurBancheTable.count = 0;
        SetSystemeBanche(c.system);
        EXPECT_EQ(Pieces(c.length), c.pieces) << "system " << c.system << ", length " << c.length;
    }
}

TEST_F(PanelWidths, ZeroWidthsAndLongLengthsAreSafe)
{
    // A table whose widths are 0 holds no panel: the whole length is one piece.
    gLargeurBancheTable.count = 3;
    gLargeurBancheTable.width[1] = gLargeurBancheTable.width[2] = gLargeurBancheTable.width[3] = 0;
    EXPECT_EQ(Pieces(1000), std::vector<int32_t>{1000});
    // A length of thousands of panels stops at the caller's capacity.
    gLargeurBancheTable.count = 0;
    SetSystemeBanche(0);
    EXPECT_EQ(Pieces(2000000000, 10).size(), 10u);
}

TEST_F(PanelWidths, ModelsFromTheFile)
{
    WriteModels(
        " 52 00600 petite\r\n"
        " 51 01000 autre systeme\r\n"
        " 52 02400 grande\r\n"
        " 52 00000 vide\r\n"
        " 52 01200\r\n"
        " 52 00600 encore\r\n");
    LoadModelesBanches(52);
    EXPECT_EQ(Table(), (std::vector<int32_t>{2400, 1200, 600}));
    SetSystemeBanche(52);
    EXPECT_EQ(FindLargeurBanche(600), 3);
    // A line that does not read ends the loading without changing the table.
    WriteModels(" 53 00300\r\n 5x 00200\r\n");
    LoadModelesBanches(53);
    EXPECT_EQ(Table(), (std::vector<int32_t>{2400, 1200, 600}));
    // More than eleven widths: the eleven largest.
    std::string many;
    for (int k = 1; k <= 14; ++k)
        many += " 54 " + std::string(k < 10 ? "0000" : "000") + std::to_string(k) + "\n";
    WriteModels(many);
    LoadModelesBanches(54);
    ASSERT_EQ(gLargeurBancheTable.count, kMaxLargeursBanche);
    EXPECT_EQ(gLargeurBancheTable.width[1], 14);
    EXPECT_EQ(gLargeurBancheTable.width[kMaxLargeursBanche], 4);
}

TEST_F(PanelWidths, BuiltInSystemsAndLookups)
{
    LoadModelesBanches(16);
    EXPECT_EQ(Table(), (std::vector<int32_t>{2500, 1250, 625, 300}));
    LoadModelesBanches(33);  // no model: the table keeps what it held
    EXPECT_EQ(Table(), (std::vector<int32_t>{2500, 1250, 625, 300}));
    gLargeurBancheTable.count = 0;
    SetSystemeBanche(0);
    EXPECT_EQ(FindLargeurBanche(1250), 2);
    EXPECT_EQ(FindLargeurBanche(1000), 0);
}
