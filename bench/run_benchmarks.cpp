// Entry point of the benchmark programs: Korvane's seams are installed as the
// program installs them, then Google Benchmark runs what the command line asks.
#include <benchmark/benchmark.h>

#include "korvane/shell/seams.h"

int main(int argc, char** argv)
{
    korvane::InstallKorvaneSeams();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
