// Linked into every fuzz target: before the first input, Korvane's seams are
// installed as the program installs them.
#include "korvane/shell/seams.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    korvane::InstallKorvaneSeams();
    return 0;
}
