// The recently-used file list: most recent first, at most its capacity, a file
// opened again moves to the front whatever its case, and the list survives a
// save and a load.
#include "platform/files/recent_files.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

TEST(RecentFileList, OrderCapacityAndCaseTable)
{
    fixtures::ScratchDir dir("recent_files");
    plat::RecentFileList list((dir / "app.ini").string(), 4);
    for (const char* path : {"/m/a.vtx", "/m/b.vtx", "/m/c.vtx", "/m/d.vtx", "/m/e.vtx"}) list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/m/e.vtx", "/m/d.vtx", "/m/c.vtx", "/m/b.vtx"}));
    list.Add("/M/C.VTX");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/M/C.VTX", "/m/e.vtx", "/m/d.vtx", "/m/b.vtx"}));
    list.Add("");
    EXPECT_EQ(list.Entries().size(), 4u);

    ASSERT_TRUE(list.Save());
    plat::RecentFileList again((dir / "app.ini").string(), 4);
    again.Load();
    EXPECT_EQ(again.Entries(), list.Entries());

    // A shorter list saved over a longer one leaves no stale entries.
    plat::RecentFileList shorter((dir / "app.ini").string(), 4);
    shorter.Add("/m/only.vxl");
    ASSERT_TRUE(shorter.Save());
    again.Load();
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{"/m/only.vxl"}));
}

}  // namespace
