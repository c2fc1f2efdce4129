// Tessaro's entry point.
#include "tessaro/app/tessaro_app.h"

int main(int argc, char** argv)
{
    return tessaro::RunApplication(tessaro::theApp, argc, argv);
}
