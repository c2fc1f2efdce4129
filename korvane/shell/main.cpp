// Korvane's entry point.
#include "korvane/shell/app.h"
#include "korvane/shell/seams.h"

// The application object exists before main runs: it registers the plan model's
// storage and sets the French interface first.
static korvane::CKorvaneApp theApp;

int main(int argc, char** argv)
{
    korvane::InstallKorvaneSeams();
    return korvane::RunKorvane(theApp, argc, argv);
}
