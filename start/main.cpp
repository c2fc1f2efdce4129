// The launcher's entry point.
#include <gtk/gtk.h>

#include <cstdio>

#include "platform/app/resources.h"
#include "start/start_app.h"

static start::CStartApp theApp;

int main(int argc, char** argv)
{
    // Fails when GTK finds no display: report on stderr and exit with 1.
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "start: no display\n");
        return 1;
    }
    // Set before the application starts, which looks resources up under it.
    plat::SetResourceRoot("/start");
    return theApp.InitInstance();
}
