#include "tessaro/render/frame_rate.h"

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

double FrameRate::PerSecond() const
{
    if (ends_.size() >= 2) {
        const double span = std::chrono::duration<double>(ends_.back() - ends_.front()).count();
        if (span > 0) return static_cast<double>(ends_.size() - 1) / span;
    }
    return lastDuration_ > 0 ? 1.0 / lastDuration_ : 0.0;
}

}  // namespace tessaro
