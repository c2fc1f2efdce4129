// Entry point of the GUI and end-to-end test programs: GTK is started on the
// display of the test run (Xvfb under ./run test) before any test runs, and
// Korvane's seams are installed as the program installs them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "korvane/shell/seams.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "No display: GUI tests need one (./run test starts Xvfb)\n");
        return 1;
    }
    korvane::InstallKorvaneSeams();
    return RUN_ALL_TESTS();
}
