// Tessaro's entry point: the application object, whose main window is the
// main frame, from start-up to exit.
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"

int main(int argc, char** argv)
{
    tessaro::CTessaroApp app(tessaro::MakeMainFrame);
    return tessaro::RunApplication(app, argc, argv);
}
