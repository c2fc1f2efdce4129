// The switch of direct drawing.
#include "platform/gdi/direct_drawing.h"

namespace plat {

namespace {

bool gDirectDrawing = false;

}  // namespace

void GdiSetDirectDrawing(bool direct)
{
    gDirectDrawing = direct;
}

bool GdiDirectDrawing()
{
    return gDirectDrawing;
}

}  // namespace plat
