// Reading Tessaro's model files: version 5 binary models of 10,000, 100,000 and
// 500,000 polygons from their files into the scene, a text model of about
// 1,000,000 lines, and a version 4 model whose 600 panels wear one camera's
// picture (24 million pixels) as their custom texture, beside the making of
// that picture's texture alone: the model with its picture costs about one
// picture.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/picture_builder.h"
#include "fixtures/tessaro_files.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/vtx_file.h"
#include "tessaro/scene/vxl_file.h"

namespace {

// Builds count squares placed by i % 100, all named "mur". Every third one, where i % 3 == 0, gets
// texture 1012 and the rest get 0; for count 6, polygons 0 and 3 are textured.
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

// One scene shared by every benchmark here, so each read fills the same object. Report counts the
// polygons of its first group.
tessaro::CScene& Scene()
{
    static tessaro::CScene scene;
    return scene;
}

void Report(benchmark::State& state, const std::string& path)
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Reports 0 polygons when the read left no group.
    state.counters["polygons"] = Scene().groups.empty() ? 0 : Scene().groups[0].PolygonCount();
    // ru_maxrss is in kilobytes on Linux and is the peak of the whole process so far, so it
    // includes the benchmarks that ran earlier.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

void BM_ReadVxl5(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    // The file is written once, before timing, so each iteration reads the same file. It is
    // removed only after Report, which needs its size.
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
    // Every polygon is made textured, so each has the four textured vertices that the line count
    // above assumes.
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

// Counts the textures made; makes none.
class CountedTextures : public tessaro::TextureGl {
   public:
    int64_t made = 0;
    uint32_t MakeTexture(const tessaro::Picture&, tessaro::TextureFiltering) override
    {
        return static_cast<uint32_t>(++made);
    }
    void DeleteTexture(uint32_t) override {}
};

// A camera's picture: 6000 x 4000 pixels, its colour halved both ways.
const std::string& CameraPicture()
{
    // Written once, on the first call, and shared by both texture benchmarks. This file is not
    // removed.
    static const std::string path = benchfiles::WriteTemp(
        "bench_camera.jpg", fixtures::EncodedJpeg(6000, 4000, {fixtures::JpegColours::Halved}));
    return path;
}

void BM_MakeCameraPictureTexture(benchmark::State& state)
{
    CountedTextures textures;
    // Installed before any load and reset to nullptr before textures goes out of scope, so no
    // pointer to the local object outlives it.
    tessaro::SetTextureGl(&textures);
    int32_t name = 0;
    for (auto _ : state) {
        if (!tessaro::LoadTexture(name, CameraPicture())) state.SkipWithError("picture not read");
    }
    // kAvgIterations divides the count by the iteration count: 10 textures over 10 iterations
    // reports 1 texture per load.
    state.counters["textures_made"] =
        benchmark::Counter(static_cast<double>(textures.made), benchmark::Counter::kAvgIterations);
    tessaro::SetTextureGl(nullptr);
}
BENCHMARK(BM_MakeCameraPictureTexture)->Unit(benchmark::kMillisecond);

void BM_ReadVxl4CameraPictureOn600Panels(benchmark::State& state)
{
    std::vector<fixtures::ModelPolygon> panels;
    for (int32_t i = 0; i < 600; ++i) {
        // Every one of the 600 panels takes the custom texture id, with the same camera picture as
        // its path.
        panels.push_back(fixtures::SquarePolygon(static_cast<float>(i % 100), tessaro::kCustomTextureId));
        panels.back().customPath = CameraPicture();
    }
    const std::string path = benchfiles::WriteTemp("bench_panels.vxl", fixtures::WriteVxl(4, panels));
    CountedTextures textures;
    tessaro::SetTextureGl(&textures);
    for (auto _ : state) {
        if (!tessaro::ReadVxl(Scene(), path, 4)) state.SkipWithError("model not read");
        // After each read, the custom slot must hold a positive name, which is only the case once
        // CountedTextures has made a texture.
        if (tessaro::gTextureTable.names[tessaro::kCustomTextureSlot] <= 0)
            state.SkipWithError("custom texture not made");
    }
    // A value of 1 means a single texture was made per read for all 600 panels.
    state.counters["textures_made"] =
        benchmark::Counter(static_cast<double>(textures.made), benchmark::Counter::kAvgIterations);
    Report(state, path);
    tessaro::SetTextureGl(nullptr);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadVxl4CameraPictureOn600Panels)->Unit(benchmark::kMillisecond);

}  // namespace
