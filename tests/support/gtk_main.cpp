// Entry point of the GUI and end-to-end test programs: GTK is started on the
// display of the test run (Xvfb under ./run test) before any test runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "No display: GUI tests need one (./run test starts Xvfb)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
