// The rate at which frames are actually drawn, for the frame-rate pane: the
// frames that ended in the two seconds up to the last one, counted over the
// time they took from the first to the last. A lone frame (the first, or one
// after a pause) gives the rate its own drawing time allows.
#pragma once

#include <chrono>
#include <deque>

namespace tessaro {

class FrameRate {
   public:
    using Clock = std::chrono::steady_clock;

    // A frame that started at start ended at end.
    void FrameDrawn(Clock::time_point start, Clock::time_point end);
    // Frames per second; 0 before any frame.
    double PerSecond() const;

   private:
    std::deque<Clock::time_point> ends_;
    double lastDuration_ = 0;
};

}  // namespace tessaro
