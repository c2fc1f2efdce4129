// The demo plans of samples/TALV read without a message into a consistent model.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixtures/message_log.h"
#include "fixtures/model_invariants.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/plan_reset.h"

using namespace korvane;

TEST(PlanSamples, EveryDemoPlanReads)
{
    fixtures::MessageLog log_;
    int plans = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(KORVANE_SOURCE_DIR) / "samples")) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext != ".krd") continue;
        SCOPED_TRACE(entry.path().string());
        ResetPlan();
        log_.Clear();
        std::string name = entry.path().string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        EXPECT_TRUE(log_.Empty());
        EXPECT_GT(gElemTable.count, 0);
        EXPECT_MODEL_CONSISTENT();
        ++plans;
    }
    EXPECT_GE(plans, 8);
}
