// Tessaro's frames on the off-screen context (1024 x 768): the first frame of a
// version 5 model of 10,000, 100,000 and 500,000 polygons (context, fonts and
// textures made, the model opened, one frame drawn), the steady frame of the
// 40 ms timer, and the high-quality frame of eight passes. The model alone is
// also drawn in immediate mode, one glBegin/glEnd a polygon, against the
// batched drawing the view uses.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/tessaro_files.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/render/batched_scene_gl.h"
#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A building of small square panels on four walls of a 25-unit box, the
// first third of them textured, as models group their textured faces.
std::string ModelFile(int32_t count)
{
    std::vector<fixtures::ModelPolygon> polygons;
    polygons.reserve(static_cast<size_t>(count));
    const int32_t perWall = count / 4 + 1;
    int32_t side = 1;
    while (side * side < perWall) ++side;
    const float step = 25.0f / static_cast<float>(side);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t wall = i / perWall, cell = i % perWall;
        const float a = -12.5f + step * static_cast<float>(cell % side);
        const float h = step * static_cast<float>(cell / side);
        const float e = step * 0.9f;
        fixtures::ModelPolygon p;
        p.rgb[0] = 0.6f, p.rgb[1] = 0.5f, p.rgb[2] = 0.4f;
        if (i < count / 3) p.textured = 1, p.textureId = 1012;
        auto at = [&](float u, float y) -> fixtures::ModelVertex {
            switch (wall) {
                case 0:
                    return {u, y, 12.5f};
                case 1:
                    return {12.5f, y, u};
                case 2:
                    return {u, y, -12.5f};
                default:
                    return {-12.5f, y, u};
            }
        };
        p.vertices = {at(a, h), at(a + e, h), at(a + e, h + e), at(a, h + e)};
        polygons.push_back(p);
    }
    return benchfiles::WriteTemp("bench_view_" + std::to_string(count) + ".vxl",
                                 fixtures::WriteVxl(5, polygons));
}

struct Viewer {
    tessaro::CViewerDoc doc;
    std::unique_ptr<tessaro::CViewerView> view = std::make_unique<tessaro::CViewerView>();

    bool Start(const std::string& path)
    {
        if (!view->BeginOffscreen(kWidth, kHeight)) return false;
        view->OnSize(kWidth, kHeight);
        if (doc.OnOpenDocument(path).kind != tessaro::DocOutcome::Loaded) return false;
        view->document = &doc;
        view->ResetView();
        view->OnDraw();
        return true;
    }
    ~Viewer() { view->EndOffscreen(); }
};

void Polygons(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);
}

void BM_FirstFrame(benchmark::State& state)
{
    const std::string path = ModelFile(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        Viewer viewer;
        if (!viewer.Start(path)) state.SkipWithError("no off-screen context or model");
    }
}
BENCHMARK(BM_FirstFrame)->Apply(Polygons);

void BM_SteadyFrame(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    for (auto _ : state) {
        viewer.view->OnTimer(tessaro::kCameraTimer);
        viewer.view->OnDraw();
    }
}
BENCHMARK(BM_SteadyFrame)->Apply(Polygons);

void BM_HighQualityFrame(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    viewer.view->highQuality = 1;
    for (auto _ : state) viewer.view->OnDraw();
}
BENCHMARK(BM_HighQualityFrame)->Apply(Polygons)->Iterations(3);

// The model alone, in the view's state: one glBegin/glEnd a polygon against
// the batches.
template <bool batched>
void BM_ModelOnly(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    tessaro::OpenGlScene immediate;
    tessaro::BatchedSceneGl batches;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (batched) {
            batches.BeginFrame(true);
            viewer.doc.Scene().DrawModel(batches, 4);
            batches.EndFrame();
        } else {
            viewer.doc.Scene().DrawModel(immediate, 4);
        }
        glFinish();
    }
}
BENCHMARK(BM_ModelOnly<false>)->Name("BM_ModelImmediate")->Apply(Polygons);
BENCHMARK(BM_ModelOnly<true>)->Name("BM_ModelBatched")->Apply(Polygons);

}  // namespace
