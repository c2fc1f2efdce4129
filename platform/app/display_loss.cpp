// The display lost: our handler of the X connection's fatal error runs the
// program's handler, then the toolkit's, which ends the process.
#include "platform/app/display_loss.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <utility>

namespace plat {
namespace {

std::function<void()>& Handler()
{
    static auto* handler = new std::function<void()>;  // never destroyed: used at the very end
    return *handler;
}

bool gInstalled = false;
bool gLost = false;
XIOErrorHandler gToolkitHandler = nullptr;

int OnDisplayLost(Display* display)
{
    gLost = true;
    if (std::function<void()> handler = std::exchange(Handler(), nullptr)) handler();
    return gToolkitHandler ? gToolkitHandler(display) : 0;
}

}  // namespace

void SetDisplayLostHandler(std::function<void()> handler)
{
    Handler() = std::move(handler);
    GdkDisplay* display = gdk_display_get_default();
    if (gInstalled || !display || !GDK_IS_X11_DISPLAY(display)) return;
    gInstalled = true;
    gToolkitHandler = XSetIOErrorHandler(OnDisplayLost);
}

bool DisplayLost()
{
    return gLost;
}

}  // namespace plat
