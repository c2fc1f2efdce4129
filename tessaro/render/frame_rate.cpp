/*
 * Keeps the end times of recent frames and the last frame's duration. FrameDrawn drops ends more
 * than two seconds before the newest one, and PerSecond counts those within two seconds of the
 * time asked.
 */
#include "tessaro/render/frame_rate.h"

#include <algorithm>

namespace tessaro {

namespace {

constexpr std::chrono::seconds kWindow{2};

}  // namespace

void FrameRate::FrameDrawn(Clock::time_point start, Clock::time_point end)
{
    lastDuration_ = std::chrono::duration<double>(end - start).count();
    ends_.push_back(end);
    while (!ends_.empty() && end - ends_.front() > kWindow) ends_.pop_front();
}

double FrameRate::PerSecond(Clock::time_point now) const
{
    const auto first =
        std::find_if(ends_.begin(), ends_.end(), [&](Clock::time_point end) { return now - end <= kWindow; });
    const auto recent = std::distance(first, ends_.end());
    if (recent == 0) return 0.0;
    // For example, ends at 0, 0.5 and 1 s give two intervals over 1 s: 2 per second.
    if (recent >= 2) {
        const double span = std::chrono::duration<double>(ends_.back() - *first).count();
        if (span > 0) return static_cast<double>(recent - 1) / span;
    }
    return lastDuration_ > 0 ? 1.0 / lastDuration_ : 0.0;
}

}  // namespace tessaro
