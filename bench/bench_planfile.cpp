// Reading plan files: a 50,000-element binary plan and a large text plan, with
// the peak resident memory of the process after the reads and the storage of
// the element rows. The loop reads the same file again and again, warm; the
// cold first read of a fresh process is measured by bench_plan_paths.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/texte_table.h"

namespace {

void EmptyModel()
{
    using namespace korvane;
    gElemTable.count = gTexteTable.count = gBlocTable.count = 0;
    ClearCotes();
    ClearImages();
    ClearZonesTexte();
}

void ReadPlan(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        EmptyModel();
        korvane::ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
        benchmark::DoNotOptimize(korvane::gElemTable.count);
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["elements"] = korvane::gElemTable.count;
    state.counters["elem_rows_MB"] =
        static_cast<double>(korvane::gElemVertexRows.Bytes() + korvane::gElemVueRows.Bytes()) /
        (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_ReadBinaryPlan50k(benchmark::State& state)
{
    static const std::string path =
        benchfiles::WriteTemp("bench_plan_50k.krd", fixtures::WritePlanBinary(fixtures::GridPlan(50000)));
    ReadPlan(state, path);
}

void BM_ReadTextPlan20k(benchmark::State& state)
{
    static const std::string path =
        benchfiles::WriteTemp("bench_plan_20k_text.krd", fixtures::WritePlanText(fixtures::GridPlan(20000)));
    ReadPlan(state, path);
}

}  // namespace

BENCHMARK(BM_ReadBinaryPlan50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextPlan20k)->Unit(benchmark::kMillisecond);
