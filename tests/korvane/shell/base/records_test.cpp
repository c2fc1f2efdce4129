/*
 * Checks that the mode and folder records start zeroed and empty.
 */
#include "korvane/shell/base/records.h"

#include <gtest/gtest.h>

TEST(Records, StartZeroed)
{
    EXPECT_EQ(korvane::gModeRecord.programMode, 0);
    EXPECT_TRUE(korvane::gFolderRecord.dataRoot.empty());
}
