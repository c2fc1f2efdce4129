// The geometry kernel and the drawing extents: 10 million segment crossings
// (a mix of crossing, missing, parallel and near-vertical pairs), and the
// drawing extents of the 50,000-element benchmark plan (walls and posts with
// an opening every fifth wall) and of a typical plan of 5,000 elements.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/drawing_extents.h"
#include "korvane/shell/plan_reset.h"

namespace {

using namespace korvane;

void IntersectSegmentsTenMillion(benchmark::State& state)
{
    constexpr int kPairs = 4096;
    std::mt19937 random(14);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    std::vector<float> s(kPairs * 8);
    for (int k = 0; k < kPairs; ++k) {
        float* p = &s[static_cast<size_t>(k) * 8];
        for (int j = 0; j < 8; ++j) p[j] = coordinate(random);
        if (k % 16 == 0) p[2] = p[0] + 0.05f;  // near-vertical first segment
        if (k % 16 == 1) p[6] = p[4] + (p[2] - p[0]), p[7] = p[5] + (p[3] - p[1]);  // parallel
    }
    constexpr int64_t kCalls = 10000000;
    for (auto _ : state) {
        int64_t crossings = 0;
        for (int64_t n = 0; n < kCalls; ++n) {
            const float* p = &s[static_cast<size_t>(n % kPairs) * 8];
            int32_t flag = 0;
            float x = 0.0f, y = 0.0f;
            IntersectSegments(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], flag, x, y);
            crossings += flag;
            benchmark::DoNotOptimize(x);
        }
        state.counters["crossings"] = static_cast<double>(crossings);
    }
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(kCalls), benchmark::Counter::kIsRate);
}

void LoadPlan(int elements)
{
    static int loaded = -1;
    if (loaded == elements) return;
    const std::string name =
        benchfiles::WriteTemp("bench_geometry_" + std::to_string(elements) + ".krd",
                              fixtures::WritePlanBinary(fixtures::GridPlan(elements, 5)));
    ResetPlan();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    gPlanSettings.arcFactor = 5.0f;
    loaded = elements;
}

void DrawingExtents(benchmark::State& state)
{
    LoadPlan(static_cast<int>(state.range(0)));
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (auto _ : state) {
        GetDrawingExtents(xmin, xmax, ymin, ymax);
        benchmark::DoNotOptimize(xmax);
    }
    state.counters["elements"] = gElemTable.count;
    state.counters["width"] = xmax - xmin;
}

BENCHMARK(IntersectSegmentsTenMillion)->Name("BM_IntersectSegments10M")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingExtents)->Name("BM_GetDrawingExtents")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
