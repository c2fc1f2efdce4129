// Helpers of the tests that drive a real program on the test display: shell
// commands, xdotool and waiting with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// Output of a command (its first line, without the line break).
inline std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Polls done() every 100 ms until it holds or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Runs xdotool with the arguments (the test fails when it fails), then lets the
// program take the input.
inline void Xdo(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()), 0) << arguments;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

}  // namespace testsupport
