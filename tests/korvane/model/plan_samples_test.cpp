// The demo plans of samples/TALV read without a message into a consistent model,
// each tagged section where the reader looks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/message_log.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/calque_choice.h"
#include "korvane/shell/plan_reset.h"

using namespace korvane;

namespace {

// Every plan file of the demo (".krd" in any case).
std::vector<std::filesystem::path> DemoPlans()
{
    std::vector<std::filesystem::path> plans;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(KORVANE_SOURCE_DIR) / "samples")) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".krd") plans.push_back(entry.path());
    }
    return plans;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kTags[] = {"ICOULPHA", "INFOCALQ", "INFOCOTE", "INFOMOYE", "INFOCART"};

}  // namespace

TEST(PlanSamples, EveryDemoPlanReads)
{
    fixtures::MessageLog log_;
    const std::vector<std::filesystem::path> plans = DemoPlans();
    for (const std::filesystem::path& plan : plans) {
        SCOPED_TRACE(plan.string());
        ResetPlan();
        log_.Clear();
        std::string name = plan.string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        EXPECT_TRUE(log_.Empty());
        EXPECT_GT(gElemTable.count, 0);
        EXPECT_MODEL_CONSISTENT();
    }
    EXPECT_GE(plans.size(), 8u);
}

// The reader expects the tagged sections in their order, each tag in its turn:
// a binary demo plan that holds one holds every one before it, in that order.
TEST(PlanSamples, TaggedSectionsStandInTheReadersOrder)
{
    int binary = 0;
    for (const std::filesystem::path& plan : DemoPlans()) {
        const std::string bytes = FileBytes(plan);
        if (bytes.compare(0, 5, "BINAI") != 0) continue;
        SCOPED_TRACE(plan.string());
        ++binary;
        size_t last = 0;
        bool missing = false;
        for (const char* tag : kTags) {
            const size_t at = bytes.find(tag);
            if (at == std::string::npos) {
                missing = true;
                continue;
            }
            EXPECT_FALSE(missing) << tag << " without a section before it";
            EXPECT_GT(at, last) << tag;
            last = at;
        }
    }
    EXPECT_GE(binary, 5);
}

// The demo level and its copies read without a box, list their three calques
// and find their text zones where the trailer says they begin: right after the
// last section, whole.
TEST(PlanSamples, TheDemoLevelListsItsCalquesAndReadsEverySection)
{
    const std::filesystem::path talv = std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV";
    fixtures::MessageLog log_;
    for (const char* copy : {"BETON/B010042_01.KRD", "PLANS/Tilleuls R+1.KRD",
                             "Dossiers/Residence Tilleuls/BETON/b000001_01.krd", "commande/010042_01.KRD"}) {
        SCOPED_TRACE(copy);
        const std::string name = (talv / copy).string();
        const std::string bytes = FileBytes(talv / copy);
        ASSERT_FALSE(bytes.empty());
        ResetPlan();
        log_.Clear();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        for (const std::string& box : log_.Messages()) ADD_FAILURE() << box;
        int32_t selected = 0;
        std::vector<std::string> names;
        for (const CalqueComboItem& item : CalqueComboItems(selected)) names.push_back(item.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Structure", "Ouvertures", "Phasage"}));

        // The last section is whole and the zones' stored offset points right after it.
        const size_t cart = bytes.rfind("INFOCART");
        ASSERT_NE(cart, std::string::npos);
        const size_t end = cart + 8 + 6 * 255;
        if (bytes.compare(bytes.size() - 11, 3, "ZD2") != 0) {
            EXPECT_EQ(end, bytes.size());
            EXPECT_EQ(ZoneTexteCount(), 0);
            continue;
        }
        int32_t count = 0;
        int32_t offset = 0;
        std::memcpy(&count, bytes.data() + bytes.size() - 8, 4);
        std::memcpy(&offset, bytes.data() + bytes.size() - 4, 4);
        EXPECT_EQ(static_cast<size_t>(offset), end);
        EXPECT_GT(count, 0);
        EXPECT_EQ(ZoneTexteCount(), count);
    }
}
