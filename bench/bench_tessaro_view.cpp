// Tessaro's frames on the off-screen context at 1280 x 1024: a version 5 model
// of 100,000 and 500,000 polygons. The first frame (context, fonts and
// textures made, the model opened, one frame drawn, with the peak memory of
// the process, and apart the peak of opening and drawing alone), the
// frames of an orbit (the camera turned by the 40 ms timer, with the peak
// memory while orbiting), the high-quality
// frame of eight passes, and the snapshot (a high-quality picture of its own
// off-screen context). The model alone is also drawn both ways: from the
// arrays prepared once (with their size), and batched afresh at every frame.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/resident_memory.h"
#include "fixtures/tessaro_files.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/render/prepared_model.h"
#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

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
    tessaro::CTessaroApp app;  // the view's context, as at start-up
    tessaro::CViewerDoc doc;
    std::unique_ptr<tessaro::CViewerView> view = std::make_unique<tessaro::CViewerView>(app);

    bool Start(const std::string& path)
    {
        tessaro::KeepRendererMemory();  // as the program does at its start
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
    b->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_FirstFrame(benchmark::State& state)
{
    const std::string path = ModelFile(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        Viewer viewer;
        if (!viewer.Start(path)) state.SkipWithError("no off-screen context or model");
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FirstFrame)->Apply(Polygons)->Iterations(2);

// The highest resident memory while the viewer starts, opens the model and
// draws it, from what the process holds once the memory freed before (the
// model writer's, earlier viewers') is handed back to the system; peak_rss_MB
// above also counts the writing of the model files. Each page is then touched
// afresh, as at a launch, so the time is not the first frame's.
void BM_FirstFrameMemory(benchmark::State& state)
{
    const std::string path = ModelFile(static_cast<int32_t>(state.range(0)));
    long peakKb = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const fixtures::ResidentPeak peak;
        {
            Viewer viewer;
            if (!viewer.Start(path)) state.SkipWithError("no off-screen context or model");
        }
        peakKb = std::max(peakKb, peak.PeakKb());
    }
    state.counters["open_draw_peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_FirstFrameMemory)->Apply(Polygons)->Iterations(1);

void BM_OrbitFrame(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    viewer.view->autoRotation = 1;
    malloc_trim(0);
    const fixtures::ResidentPeak peak;
    for (auto _ : state) {
        viewer.view->OnTimer(tessaro::kCameraTimer);
        viewer.view->OnDraw();
    }
    state.counters["orbit_peak_MB"] = static_cast<double>(peak.PeakKb()) / 1024.0;
}
BENCHMARK(BM_OrbitFrame)->Apply(Polygons);

void BM_HighQualityFrame(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    viewer.view->highQuality = 1;
    for (auto _ : state) viewer.view->OnDraw();
}
BENCHMARK(BM_HighQualityFrame)->Apply(Polygons)->Iterations(3);

void BM_Snapshot(benchmark::State& state)
{
    tessaro::CViewerDoc doc;
    if (doc.OnOpenDocument(ModelFile(static_cast<int32_t>(state.range(0)))).kind !=
        tessaro::DocOutcome::Loaded)
        state.SkipWithError("model not read");
    tessaro::CTessaroApp app;
    tessaro::CViewerView view(app);
    view.OnSize(kWidth, kHeight);
    view.document = &doc;
    view.ResetView();
    for (auto _ : state) {
        view.highQuality = 1;
        if (!tessaro::RenderViewPicture(view, kWidth, kHeight, true)) state.SkipWithError("no picture");
        view.highQuality = 0;
    }
}
BENCHMARK(BM_Snapshot)->Apply(Polygons)->Iterations(2);

// The model alone, in the view's state: drawn from the prepared arrays, or
// batched afresh from the polygons at every frame.
template <bool prepared>
void BM_ModelOnly(benchmark::State& state)
{
    Viewer viewer;
    if (!viewer.Start(ModelFile(static_cast<int32_t>(state.range(0))))) state.SkipWithError("no context");
    tessaro::OpenGlScene gl;
    tessaro::PreparedModel model;
    if (prepared) model.Draw(viewer.doc.Scene(), 4, gl);  // the arrays prepared before the timing
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (prepared) {
            model.Draw(viewer.doc.Scene(), 4, gl);
        } else {
            gl.BeginFrame(true);
            viewer.doc.Scene().DrawModel(gl, 4);
            gl.EndFrame();
        }
        glFinish();
    }
    if (prepared) state.counters["prepared_MB"] = static_cast<double>(model.Bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ModelOnly<false>)->Name("BM_ModelBatchedEachFrame")->Apply(Polygons);
BENCHMARK(BM_ModelOnly<true>)->Name("BM_ModelPrepared")->Apply(Polygons);

}  // namespace
