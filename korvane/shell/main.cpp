// Korvane's entry point: starts GTK and hands over to the application object.
#include "korvane/shell/app.h"

int main(int argc, char** argv)
{
    return korvane::RunKorvane(argc, argv);
}
