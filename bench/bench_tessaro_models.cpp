// Reading Tessaro's model files: version 5 binary models of 10,000, 100,000 and
// 500,000 polygons from their files into the scene, and a text model of about
// 1,000,000 lines.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/tessaro_files.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/vtx_file.h"
#include "tessaro/scene/vxl_file.h"

namespace {

std::vector<fixtures::ModelPolygon> Polygons(int32_t count)
{
    std::vector<fixtures::ModelPolygon> polygons;
    polygons.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        polygons.push_back(
            fixtures::SquarePolygon(static_cast<float>(i % 100), i % 3 == 0 ? 1012 : 0, "mur"));
    }
    return polygons;
}

tessaro::CScene& Scene()
{
    static tessaro::CScene scene;
    return scene;
}

void Report(benchmark::State& state, const std::string& path)
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["polygons"] = Scene().groups.empty() ? 0 : Scene().groups[0].PolygonCount();
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_ReadVxl5(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    const std::string path = benchfiles::WriteTemp("bench_model_" + std::to_string(count) + ".vxl",
                                                   fixtures::WriteVxl(5, Polygons(count)));
    for (auto _ : state) {
        if (!tessaro::ReadVxl(Scene(), path, 5)) state.SkipWithError("model not read");
    }
    Report(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadVxl5)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

void BM_ReadVtxMillionLines(benchmark::State& state)
{
    // 4 textured vertices a polygon: 8 + 4 x 5 = 28 lines; 35,715 polygons make 1,000,000 lines.
    std::vector<fixtures::ModelPolygon> polygons = Polygons(35715);
    for (auto& p : polygons) {
        p.textured = 1;
        p.textureId = 1012;
    }
    const std::string path = benchfiles::WriteTemp("bench_model.vtx", fixtures::WriteVtx(4, polygons));
    for (auto _ : state) {
        if (!tessaro::ReadVtx(Scene(), path)) state.SkipWithError("model not read");
    }
    Report(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadVtxMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace
