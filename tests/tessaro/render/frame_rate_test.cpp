// The frame-rate pane's figure: the frames actually drawn, not the time one
// frame's drawing took.
#include "tessaro/render/frame_rate.h"

#include <gtest/gtest.h>

namespace {

using tessaro::FrameRate;
using namespace std::chrono_literals;

TEST(FrameRate, CountsTheFramesDrawnOverTheLastTwoSeconds)
{
    FrameRate rate;
    EXPECT_EQ(rate.PerSecond(), 0);
    const FrameRate::Clock::time_point t0{};
    // A lone frame of 50 ms: what its drawing time allows.
    rate.FrameDrawn(t0, t0 + 50ms);
    EXPECT_NEAR(rate.PerSecond(), 20, 1e-9);
    // Frames that take 5 ms each but come every 40 ms (the camera timer): 25 a second.
    for (int i = 1; i <= 100; ++i) {
        const auto end = t0 + 50ms + i * 40ms;
        rate.FrameDrawn(end - 5ms, end);
    }
    EXPECT_NEAR(rate.PerSecond(), 25, 1e-6);
    // After a pause, a frame every 400 ms: 2.5 a second once two have come.
    const auto later = t0 + 60s;
    rate.FrameDrawn(later - 300ms, later);
    rate.FrameDrawn(later + 100ms, later + 400ms);
    EXPECT_NEAR(rate.PerSecond(), 2.5, 1e-6);
}

}  // namespace
