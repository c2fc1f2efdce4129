// Point input: the plan code asks for a point with a rubber-band shape and gets
// the code that ended the input, the transformation and the world point. While
// it waits, the view keys, the wheel and the middle button move around the plan.
#pragma once

#include <cstdint>

namespace korvane {

struct PointAnswer {
    int32_t code = 0;
    int32_t transfo = 0;
    float x = 0.0f, y = 0.0f;
    int32_t list = 0;  // 0 none
};

// transfo, x and y come in as the start point and go out as the answer.
void RequestPoint(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);
void AwaitInput(int32_t shape, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);
void WaitLocatorEvent(int32_t mode, int32_t& transfo, int32_t& code, float& x, float& y, int32_t& list);

}  // namespace korvane
