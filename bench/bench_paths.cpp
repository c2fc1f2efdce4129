// Cost of mapping a Windows name and of listing a folder of many plans: each
// component of a name is looked up in its folder without regard to case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/plan_folder.h"
#include "platform/files/paths.h"

namespace {

std::string NumberedPlanName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "B%05d.KRD", i);
    return name;
}

// The benchmark builds the name from the temporary folder, itself busy and so
// read on each look-up; the plan folder below it is kept.
const bench::PlanFolder& Folder(int count)
{
    return bench::SharedPlanFolder({"paths", "Plans", NumberedPlanName, 4}, count);
}

void BM_NativePath(benchmark::State& state)
{
    const bench::PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    const std::string name = folder.Path() + "\\plans\\b00007.krd";
    for (auto _ : state) benchmark::DoNotOptimize(plat::NativePath(name));
}
BENCHMARK(BM_NativePath)->Arg(10)->Arg(1000)->Arg(10000);

// A listed name, spelt as the folder holds it, as the plan list opens it.
void BM_NativePathAsListed(benchmark::State& state)
{
    const bench::PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    const std::string name = folder.Path() + "/Plans/" + NumberedPlanName(7);
    for (auto _ : state) benchmark::DoNotOptimize(plat::NativePath(name));
}
BENCHMARK(BM_NativePathAsListed)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ListFiles(benchmark::State& state)
{
    const bench::PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    const std::string plans = folder.Path() + "/Plans";
    for (auto _ : state) benchmark::DoNotOptimize(plat::ListFiles(plans, "*.krd"));
}
BENCHMARK(BM_ListFiles)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
