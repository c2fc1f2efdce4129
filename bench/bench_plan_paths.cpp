// What a user waits for, each run in a fresh process (korvane_plan_path beside
// this program): the cold first read of a plan with its first capture, and the
// whole open-plus-print and open-plus-DXF paths, for plans of 5,000 and 50,000
// elements, the open and export of 50,000 elements of 200 vertices (ten
// million vertices), and the largest cell shown with its dressing and exported. Each iteration is one child
// process, timed from its start to its end; peak_rss_MB is the child's peak resident memory, the largest of
// the runs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ToolPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "korvane_plan_path";
}

// Runs the tool with its arguments; false when it could not run or failed.
// peakKb receives the child's peak resident memory.
bool RunTool(const std::vector<std::string>& arguments, long& peakKb)
{
    const std::string tool = ToolPath().string();
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The benchmark plan of that many elements (walls, or zigzags of that many
// vertices when vertices is above 0), made once by the tool.
const std::string& PlanFile(int elements, int vertices)
{
    static std::map<std::pair<int, int>, std::string> plans;
    std::string& path = plans[{elements, vertices}];
    if (path.empty()) {
        path = (benchfiles::RunFolder() /
                ("GRID" + std::to_string(elements) + "_" + std::to_string(vertices) + ".KRD"))
                   .string();
        std::vector<std::string> arguments{"make", std::to_string(elements), path};
        if (vertices > 0) arguments.push_back(std::to_string(vertices));
        long ignored = 0;
        if (!RunTool(arguments, ignored)) path.clear();
    }
    return path;
}

void Path(benchmark::State& state, const char* command, const char* output)
{
    const std::string& plan =
        PlanFile(static_cast<int>(state.range(0)), state.range(1) > 0 ? static_cast<int>(state.range(1)) : 0);
    if (plan.empty()) {
        state.SkipWithError("cannot make the plan file");
        return;
    }
    std::vector<std::string> arguments{command, plan};
    if (output != nullptr) arguments.push_back((benchfiles::RunFolder() / output).string());
    long peakKb = 0;
    for (auto _ : state) {
        long kb = 0;
        if (!RunTool(arguments, kb)) {
            state.SkipWithError("the path failed");
            return;
        }
        peakKb = std::max(peakKb, kb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    if (output != nullptr) {
        std::error_code ignored;
        state.counters["output_MB"] =
            static_cast<double>(fs::file_size(benchfiles::RunFolder() / output, ignored)) / (1024.0 * 1024.0);
    }
}

void BM_ColdOpen(benchmark::State& state)
{
    Path(state, "open", nullptr);
}

void BM_OpenAndPrintPdf(benchmark::State& state)
{
    Path(state, "print", "PLAN.pdf");
}

void BM_OpenAndExportDxf(benchmark::State& state)
{
    Path(state, "dxf", "PLAN.DXF");
}

// The largest cell (50,000 elements of 200 vertices) with the largest dressing,
// shown by the cell and phase command, then exported as a DXF file.
void BM_CellPhaseAndExportDxf(benchmark::State& state)
{
    static const fs::path root = benchfiles::RunFolder() / "cell-root";
    static const bool made = [] {
        long ignored = 0;
        return RunTool({"makecell", "50000", "200", root.string()}, ignored);
    }();
    if (!made) {
        state.SkipWithError("cannot make the cell and dressing files");
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        long kb = 0;
        if (!RunTool({"cell", root.string(), (benchfiles::RunFolder() / "CELL.DXF").string()}, kb)) {
            state.SkipWithError("the path failed");
            return;
        }
        peakKb = std::max(peakKb, kb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

BENCHMARK(BM_CellPhaseAndExportDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ColdOpen)
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Args({50000, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_OpenAndPrintPdf)
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_OpenAndExportDxf)
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Args({50000, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
