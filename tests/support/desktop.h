// Helpers of the tests that drive real programs on the test display: a command's
// output, waiting with a deadline, xdotool, finding windows by name and reading
// the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fixtures {

namespace desktop_fs = std::filesystem;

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

inline std::string WindowWithName(const std::string& name)
{
    const std::string ids = Shell("xdotool search --name '" + name + "' 2>/dev/null");
    return ids.substr(0, ids.find('\n'));
}

// The screen as an RGB image.
struct Screen {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    static Screen Grab(const desktop_fs::path& png)
    {
        Screen s;
        const desktop_fs::path ppm = png.string() + ".ppm";
        if (std::system(("import -window root '" + png.string() + "' && convert '" + png.string() + "' '" +
                         ppm.string() + "'")
                            .c_str()) != 0)
            return s;
        std::ifstream in(ppm, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        in >> magic >> s.width >> s.height >> maxValue;
        in.get();
        s.rgb.resize(static_cast<size_t>(s.width) * s.height * 3);
        in.read(reinterpret_cast<char*>(s.rgb.data()), static_cast<std::streamsize>(s.rgb.size()));
        return s;
    }
    uint32_t At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    }
    // Pixels of a colour in a region.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& test) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += test(At(x, y));
        return n;
    }
    // Left and right edge of the pixels passing the test in a band; -1 when none.
    std::pair<int, int> Span(int y0, int y1, const std::function<bool(uint32_t)>& test) const
    {
        int left = -1, right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x)
                if (test(At(x, y))) {
                    if (left < 0 || x < left) left = x;
                    right = std::max(right, x);
                }
        return {left, right};
    }
};

}  // namespace fixtures
