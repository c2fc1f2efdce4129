// The real Korvane started on a copy of the demo install, for the end-to-end
// tests that drive it like a user on the test display. Its settings ask for
// lists by number and a black sheet, so that the drawing shows on the screen.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/desktop.h"
#include "support/test_support.h"

namespace fixtures {

class KorvaneOnDemoTest : public ::testing::Test {
   protected:
    explicit KorvaneOnDemoTest(const char* scratchName) : dir_(scratchName) {}

    // Lays out the demo data and the program under the scratch folder, starts
    // the program and waits for its main window to settle.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path talv = dir_.Path() / "TALV";
        fs::create_directories(talv);
        fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", talv, fs::copy_options::recursive);
        fs::copy_file(fs::path(KORVANE_BINARY_DIR) / "korvane/korvane", talv / "korvane");
        WriteFile(talv / "TALV.INI",
                  "[Init]\r\nDossier=0\r\nLangueMenu=1\r\nFormatPapier=3\r\nEchelle=50\r\nCouleurFond=0\r\n");
        const std::string program = (talv / "korvane").string();
        pid_ = fork();
        if (pid_ == 0) {
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(WaitFor([&] { return !WindowWithName("^Viewer TALV$").empty(); })) << "no main window";
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    // The screen now, kept as a PNG in the folder KORVANE_TEST_PNG names, if any.
    Screen Shot(const std::string& name) const
    {
        const char* keep = std::getenv("KORVANE_TEST_PNG");
        const std::filesystem::path png = keep ? std::filesystem::path(keep) / name : dir_.Path() / name;
        return Screen::Grab(png);
    }
    bool Alive() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

    ScratchDir dir_;
    pid_t pid_ = -1;
};

}  // namespace fixtures
