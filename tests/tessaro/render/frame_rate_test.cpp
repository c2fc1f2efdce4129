// The frame-rate pane's figure: the frames actually drawn, not the time one
// frame's drawing took, and 0 while nothing is drawn.
#include "tessaro/render/frame_rate.h"

#include <gtest/gtest.h>

namespace {

using tessaro::FrameRate;
using namespace std::chrono_literals;

TEST(FrameRate, CountsTheFramesDrawnOverTheLastTwoSeconds)
{
    FrameRate rate;
    const FrameRate::Clock::time_point t0{};
    EXPECT_EQ(rate.PerSecond(t0), 0);
    // A lone frame of 50 ms: what its drawing time allows.
    rate.FrameDrawn(t0, t0 + 50ms);
    EXPECT_NEAR(rate.PerSecond(t0 + 60ms), 20, 1e-9);
    // Frames that take 5 ms each but come every 40 ms (the camera timer): 25 a second.
    for (int i = 1; i <= 100; ++i) {
        const auto end = t0 + 50ms + i * 40ms;
        rate.FrameDrawn(end - 5ms, end);
    }
    const auto lastOfRun = t0 + 50ms + 100 * 40ms;
    EXPECT_NEAR(rate.PerSecond(lastOfRun), 25, 1e-6);
    // Half a second after the run stopped, its last 1.5 s still count.
    EXPECT_NEAR(rate.PerSecond(lastOfRun + 500ms), 25, 1e-6);
    // After a pause, a frame every 400 ms: 2.5 a second once two have come.
    const auto later = t0 + 60s;
    rate.FrameDrawn(later - 300ms, later);
    rate.FrameDrawn(later + 100ms, later + 400ms);
    EXPECT_NEAR(rate.PerSecond(later + 400ms), 2.5, 1e-6);
}

TEST(FrameRate, IsZeroOnceNothingHasBeenDrawnForTwoSeconds)
{
    FrameRate rate;
    const FrameRate::Clock::time_point t0{};
    for (int i = 1; i <= 10; ++i) rate.FrameDrawn(t0 + i * 100ms - 80ms, t0 + i * 100ms);
    EXPECT_NEAR(rate.PerSecond(t0 + 1s), 10, 1e-6);
    // Only the last frame is left in the two seconds: the rate its drawing allows.
    EXPECT_NEAR(rate.PerSecond(t0 + 2s + 950ms), 12.5, 1e-6);
    EXPECT_EQ(rate.PerSecond(t0 + 3s + 1ms), 0);
    EXPECT_EQ(rate.PerSecond(t0 + 60s), 0);
}

}  // namespace
