// Cost of mapping a Windows name and of listing a folder of many plans: each
// component of a name is looked up in its folder without regard to case.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/files/paths.h"

namespace {

// A folder of count plan files under the temporary folder, removed at exit.
// The benchmark builds the name from the temporary folder, itself busy and so
// read on each look-up; the plan folder below it is kept.
class PlanFolder {
   public:
    explicit PlanFolder(int count)
        : path_(std::filesystem::temp_directory_path() /
                ("korvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count)))
    {
        std::filesystem::create_directories(path_ / "Plans");
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "B%05d.KRD", i);
            std::ofstream(path_ / "Plans" / name) << "x";
        }
    }
    ~PlanFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

   private:
    std::filesystem::path path_;
};

// The folders of the benchmarks, made once and left to settle: folders changed
// in the last seconds are read again on every look-up.
const PlanFolder& Folder(int count)
{
    static std::map<int, std::unique_ptr<PlanFolder>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<PlanFolder>(count);
        std::this_thread::sleep_for(std::chrono::seconds(4));
    }
    return *folder;
}

void BM_NativePath(benchmark::State& state)
{
    const PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    const std::string name = folder.Path() + "\\plans\\b00007.krd";
    for (auto _ : state) benchmark::DoNotOptimize(plat::NativePath(name));
}
BENCHMARK(BM_NativePath)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ListFiles(benchmark::State& state)
{
    const PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    const std::string plans = folder.Path() + "/Plans";
    for (auto _ : state) benchmark::DoNotOptimize(plat::ListFiles(plans, "*.krd"));
}
BENCHMARK(BM_ListFiles)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
