// The rate at which frames are actually drawn, for the frame-rate pane: the
// frames that ended in the two seconds up to the moment asked, counted over the
// time from the first of them to the last. A lone frame in that time (one
// redraw after a change) gives the rate its own drawing time allows; when no
// frame ended in that time, nothing is being drawn and the rate is 0.
#pragma once

#include <chrono>
#include <deque>

namespace tessaro {

class FrameRate {
   public:
    using Clock = std::chrono::steady_clock;

    // A frame that started at start ended at end.
    void FrameDrawn(Clock::time_point start, Clock::time_point end);
    // Frames per second at the time now.
    double PerSecond(Clock::time_point now) const;

   private:
    std::deque<Clock::time_point> ends_;
    double lastDuration_ = 0;
};

}  // namespace tessaro
