// Offset contours: the outlines of 10,000 wide polylines of 50 vertices (a
// random walk with turns of up to 60 degrees either way), each copied into the
// scratch slot and outlined there as the drawing of wide lines does, in mode 0
// (both sides) and mode 2 (one side behind the line).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "fixtures/model_builders.h"
#include "korvane/accessories/copy_move.h"
#include "korvane/graphics/offset_contours.h"
#include "korvane/model/elem_table.h"

namespace {

using namespace korvane;

constexpr int32_t kLines = 10000;
constexpr int32_t kVertices = 50;

void BuildLines()
{
    static bool built = false;
    if (built) return;
    built = true;
    fixtures::ResetModel(1);
    std::mt19937 random(20);
    std::uniform_real_distribution<float> turn(-1.05f, 1.05f), step(200.0f, 1500.0f);
    for (int32_t k = 0; k < kLines; ++k) {
        const int32_t e = NextElemSlot();
        InitElem(e, 1, 1011, kVertices, "LIGN", 0.0f);
        gElemTable.status[e] = 1;
        float x = static_cast<float>(k % 100) * 20000.0f, y = static_cast<float>(k / 100) * 20000.0f,
              a = 0.0f;
        for (int32_t i = 1; i <= kVertices; ++i) {
            SetElemVertexAll(e, i, x, y, 0.0f, i == 1 ? 1 : 2, 1);
            a += turn(random);
            const float d = step(random);
            x += d * std::cos(a), y += d * std::sin(a);
        }
    }
}

void OutlineWidePolylines(benchmark::State& state)
{
    BuildLines();
    int32_t mode = static_cast<int32_t>(state.range(0));
    int64_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (int32_t e = 1; e <= kLines; ++e) {
            int32_t scratch = kScratchElem1;
            float width = 250.0f;
            CopyElem(e, scratch, 0.0f, 0.0f);
            BuildContourDecale(scratch, width, mode);
            vertices += GetElemVertexCount(scratch);
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["outline_vertices"] = static_cast<double>(vertices);
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(kLines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OutlineWidePolylines)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
