// Entry point of the unit test programs: no display needed. Korvane's seams
// are installed as the program installs them; a test that replaces one does it
// for its own length (fixtures::ScopedSeam).
#include <gtest/gtest.h>

#include "korvane/shell/seams.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    korvane::InstallKorvaneSeams();
    return RUN_ALL_TESTS();
}
