/*
 * Checks that RegisterCommons fills every common pointer slot, and that calling it again gives the
 * same slots while resetting the text-origin attributes to zero. It also checks that SetLanguage
 * writes the interface language into the plan settings once registration is done.
 */
#include "korvane/shell/commons.h"

#include <gtest/gtest.h>

#include "korvane/base/messages.h"

using namespace korvane;

TEST(CommonPointers, EverySlotIsSetAndASecondRegistrationChangesNothing)
{
    RegisterCommons();
    const auto first = CommonPointerSlots();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], nullptr) << "slot " << i;

    gTexteAttribs.originX = 12.0f;
    gTexteAttribs.angle = 1.5f;
    RegisterCommons();
    EXPECT_EQ(CommonPointerSlots(), first);
    EXPECT_EQ(gTexteAttribs.originX, 0.0f);  // the text-origin words are cleared again
    EXPECT_EQ(gTexteAttribs.angle, 0.0f);

    // Slot 14 holds the address of the element count, while slot 20 holds the status member's
    // value itself.
    EXPECT_EQ(first[14], &gElemTable.count);
    EXPECT_EQ(first[20], gElemTable.status);
    EXPECT_EQ(gCommonPointers.planSettings, &gPlanSettings);
    EXPECT_EQ(gCommonPointers.calques, &gCalqueTable);
}

TEST(CommonPointers, LanguageReachesThePlanSettingsOnceRegistered)
{
    RegisterCommons();
    SetLanguage(kLangueAnglais);
    EXPECT_EQ(gPlanSettings.interfaceLanguage, kLangueAnglais);
    SetLanguage(kLangueFrancais);
    EXPECT_EQ(gPlanSettings.interfaceLanguage, kLangueFrancais);
}
