// Every modal toolkit dialog of the programs runs through
// plat::RunToolkitDialog, which answers it unshown once the program is ending
// at an end signal's request: no other source runs one in a loop of the
// toolkit's own, where the close queued behind it would never come.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "program_sources.h"

namespace {

TEST(DialogRunsTest, OnlyRunToolkitDialogRunsAToolkitDialog)
{
    // The toolkit's calls that show a modal dialog and wait for its answer.
    const char* const kRuns[] = {"gtk_dialog_run(", "gtk_native_dialog_run(",
                                 "gtk_print_run_page_setup_dialog(",
                                 "GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG"};
    std::string faults;
    int checked = 0;
    for (const house::SourceFile& source : house::ProgramSources()) {
        if (source.path == "platform/app/dialog.cpp") continue;
        std::ifstream in(source.file);
        std::stringstream text;
        text << in.rdbuf();
        for (const char* run : kRuns)
            if (text.str().find(run) != std::string::npos) faults += source.path + ": " + run + "\n";
        ++checked;
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
