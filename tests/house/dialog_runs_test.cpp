// Every modal toolkit dialog of the programs runs through
// plat::RunToolkitDialog, which answers it unshown once the program is ending
// at an end signal's request: no other source runs one in a loop of the
// toolkit's own, where the close queued behind it would never come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DialogRunsTest, OnlyRunToolkitDialogRunsAToolkitDialog)
{
    // The toolkit's calls that show a modal dialog and wait for its answer.
    const char* const kRuns[] = {"gtk_dialog_run(", "gtk_native_dialog_run(",
                                 "gtk_print_run_page_setup_dialog(",
                                 "GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG"};
    const fs::path top = KORVANE_SOURCE_DIR;
    std::string faults;
    int checked = 0;
    for (const char* root : {"platform", "korvane", "tessaro", "start"}) {
        for (const auto& entry : fs::recursive_directory_iterator(top / root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string path = fs::relative(entry.path(), top).generic_string();
            if (path == "platform/app/dialog.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const char* run : kRuns)
                if (text.str().find(run) != std::string::npos) faults += path + ": " + run + "\n";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
