// Reading plan files: a 50,000-element binary plan and a large text plan, with
// the peak resident memory of the process after the reads.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/plan_builder.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/calques.h"
#include "korvane/shell/cote_store.h"
#include "korvane/shell/image_store.h"
#include "korvane/shell/zone_texte.h"

namespace {

// A plan of walls laid out on a grid, with a text and a dimension every 50 elements.
fixtures::PlanDesc LargePlan(int elements)
{
    fixtures::PlanDesc p = fixtures::SamplePlan();
    p.elems.clear();
    p.textes.clear();
    p.cotes.clear();
    p.blocs.clear();
    for (int i = 0; i < elements; ++i) {
        float x = static_cast<float>(i % 250) * 1000.0f;
        float y = static_cast<float>(i / 250) * 1000.0f;
        fixtures::ElemDesc wall;
        wall.code = i % 7 == 0 ? "POTO" : "MUR";
        wall.status = 2;
        wall.vertices = {{x, y, 0, 1, 0}, {x + 800, y, 0, 2, 0}, {x + 800, y + 200, 2700, 2, 0},
                         {x, y + 200, 2700, 2, 0}, {x, y, 0, 2, 0}};
        p.elems.push_back(wall);
        if (i % 50 == 0 && p.textes.size() < 4000) {
            fixtures::TexteDesc t;
            t.text = "Voile " + std::to_string(i);
            t.x = x;
            t.y = y;
            p.textes.push_back(t);
            fixtures::CoteDesc c;
            c.x = {x, x + 800, x, x + 800};
            c.y = {y, y, y - 500, y - 500};
            c.textA = "800";
            p.cotes.push_back(c);
        }
    }
    return p;
}

std::string WriteTemp(const std::string& name, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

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
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_ReadBinaryPlan50k(benchmark::State& state)
{
    static const std::string path = WriteTemp("bench_plan_50k.krd", fixtures::WritePlanBinary(LargePlan(50000)));
    ReadPlan(state, path);
}

void BM_ReadTextPlan20k(benchmark::State& state)
{
    static const std::string path = WriteTemp("bench_plan_20k_text.krd", fixtures::WritePlanText(LargePlan(20000)));
    ReadPlan(state, path);
}

}  // namespace

BENCHMARK(BM_ReadBinaryPlan50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextPlan20k)->Unit(benchmark::kMillisecond);
