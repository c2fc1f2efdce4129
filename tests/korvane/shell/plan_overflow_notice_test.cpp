// An over-full plan opened in the program: it is shown as far as its tables go,
// and a warning says so once for the plan opened, naming the file and the
// counts; a plan that fits says nothing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/korvane_start.h"
#include "fixtures/message_log.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_list.h"
#include "support/test_support.h"

namespace korvane {
namespace {

TEST(PlanOverflowNotice, AnOverFullPlanSaysSoOnceWhenOpened)
{
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    fixtures::StartKorvaneOnSurface(window);
    fixtures::ScratchDir dir("overflownotice");
    fixtures::PlanDesc full = fixtures::SamplePlan();
    full.textes.resize(kMaxTextes + 3, full.textes[0]);
    full.blocs.resize(kMaxBlocs + 1, full.blocs[0]);
    const std::string overfull = (dir / "PLEIN.KRD").string();
    fixtures::WriteFile(overfull, fixtures::WritePlanBinary(full));
    const std::string sound = (dir / "SAIN.KRD").string();
    fixtures::WriteFile(sound, fixtures::WritePlanBinary(fixtures::SamplePlan()));
    const std::string notice =
        "Attention|Ce plan contient plus que Korvane ne peut en montrer : ce qui d\xC3\xA9passe ses tables "
        "n'est ni affich\xC3\xA9, ni imprim\xC3\xA9, ni export\xC3\xA9.\n\n" +
        overfull + "\n\n4003 textes, 4000 affich\xC3\xA9s\n2001 blocs, 2000 affich\xC3\xA9s";

    fixtures::MessageLog log;
    auto open = [&](const std::string& path) {
        log.Clear();
        OpenPlan(path.c_str(), static_cast<int32_t>(path.size()), -1, 0);
    };
    open(overfull);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{notice});
    EXPECT_EQ(gTexteTable.count, kMaxTextes);
    EXPECT_EQ(gBlocTable.count, kMaxBlocs);
    // Drawn again, it says nothing more; opened again, it says it again.
    log.Clear();
    RefreshPlan();
    EXPECT_TRUE(log.Empty());
    open(overfull);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{notice});
    // A plan that fits says nothing.
    open(sound);
    EXPECT_TRUE(log.Empty()) << log.Starting("");
    // In English when the interface is.
    gPlanSettings.interfaceLanguage = kLangueAnglais;
    open(overfull);
    gPlanSettings.interfaceLanguage = kLangueFrancais;
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{
                  "Warning|This plan holds more than Korvane can show: what lies beyond its tables "
                  "is not shown, printed or exported.\n\n" +
                  overfull + "\n\n4003 texts, 4000 shown\n2001 blocks, 2000 shown"});
    cairo_surface_destroy(window);
}

}  // namespace
}  // namespace korvane
