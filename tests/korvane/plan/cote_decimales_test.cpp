/*
 * Checks ChooseCoteDecimales, which sets a dimension's decimal count from the plan unit, the
 * dimension kind and a length: in metres, 1234 gets 3 decimals and 1240 gets 2, and a count
 * already set to 2 stays 2. The fixture resets the model before and after each test.
 */
#include "korvane/plan/cote_decimales.h"

#include <gtest/gtest.h>

#include "fixtures/model_builders.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"

using namespace korvane;

namespace {

class CoteDecimalesTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override
    {
        // The unit is global plan state, so it goes back to MM before the reset and no later test
        // inherits a case's unit.
        SetField(gPlanSettings.unit, 2, "MM");
        fixtures::ResetModel();
    }
};

TEST_F(CoteDecimalesTest, DecimalsForCentimetresAndMetres)
{
    struct Case {
        const char* unit;
        int32_t kind;
        float length;
        int32_t before, after;
    } cases[] = {{"ME", 1, 1234, 0, 3}, {"ME", 1, 1240, 0, 2}, {"ME", 2, 1300, 0, 1}, {"ME", 3, 1001, 0, 0},
                 {"CM", 1, 1234, 0, 1}, {"CM", 1, 1230, 0, 0}, {"MM", 1, 1234, 0, 0}, {"ME", 1, 1234, 2, 2}};
    for (const Case& c : cases) {
        SetField(gPlanSettings.unit, 2, c.unit);
        int32_t decimals = c.before;
        if (c.kind == 2)
            ChooseCoteDecimales(c.kind, 5.0f, 0.0f, 9.0f, c.length, decimals);
        else
            ChooseCoteDecimales(c.kind, 0.0f, 0.0f, c.length, 0.0f, decimals);
        EXPECT_EQ(decimals, c.after) << c.unit << " " << c.length;
    }
}

}  // namespace
