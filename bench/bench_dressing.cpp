// A large dressing proposal: 2,000 blocks (one element and one text each) and
// 500 packages over two views, read on top of a 48,000-element plan (50,000
// elements in all), then one pass that shows the objects of a view, which asks
// for the block of every element and text, and the equipment of a view put in
// place: every package and free block moved to its placement for that view.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/dressing_builder.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/vue_materiel.h"
#include "korvane/shell/cells.h"

namespace {

constexpr int32_t kPlanElems = 48000;

const std::string& LargeDressing()
{
    static const std::string bytes = fixtures::WriteDressingTags(fixtures::LargeDressing());
    return bytes;
}

void PlanOfElems()
{
    using namespace korvane;
    static bool made = false;
    if (!made) {
        for (int32_t e = 1; e <= kPlanElems; ++e) {
            InitElem(e, 1, 0, 4, "MUR ", 0.0f);
            gElemTable.status[e] = 2;
        }
        made = true;
    }
    gElemTable.count = kPlanElems;
    gTexteTable.count = 0;
    ClearCotes();
    ClearImages();
    ClearZonesTexte();
}

// The large dressing read over the plan of elements; ok 1 when read whole.
int32_t ReadLargeDressingOverPlan()
{
    korvane::SetHabillageNewDrawing(nullptr);
    PlanOfElems();
    int32_t ok = 0;
    korvane::ReadHabillageTagsBytes(LargeDressing(), ok);
    return ok;
}

void BM_ReadLargeDressing(benchmark::State& state)
{
    // A first read outside the timing: it builds the file and the plan, and
    // touches the model's tables for the first time.
    ReadLargeDressingOverPlan();
    for (auto _ : state) benchmark::DoNotOptimize(ReadLargeDressingOverPlan());
    state.counters["elements"] = korvane::gElemTable.count;
}
BENCHMARK(BM_ReadLargeDressing)->Unit(benchmark::kMillisecond);

void BM_ShowVueObjets(benchmark::State& state)
{
    using namespace korvane;
    ReadLargeDressingOverPlan();
    for (auto _ : state) {
        // The dressing's objects hidden again, then shown for view 1.
        for (int32_t e = kPlanElems + 1; e <= gElemTable.count; ++e) gElemTable.status[e] = 101;
        for (int32_t t = 1; t <= gTexteTable.count; ++t) gTexteTable.status[t] = 101;
        InvalidateBlocIndex();  // as after a reading: the first lookup builds the index
        ShowVueObjets(1, 0.0f, 0.0f);
        benchmark::DoNotOptimize(gElemTable.status[kPlanElems + 1]);
    }
}
BENCHMARK(BM_ShowVueObjets)->Unit(benchmark::kMillisecond);

void NoRedraw() {}

// Views 1 and 2 in turn: each pass moves all 500 packages and 1,500 free blocks.
void BM_DrawVueMateriel(benchmark::State& state)
{
    using namespace korvane;
    ReadLargeDressingOverPlan();
    const PlanRedraw redraw = SetPlanRedraw(NoRedraw);
    gPlanIdentity.proposalNumber = 1;
    gCurrentCalque.current = 1;
    gCurrentCalque.phase[1] = 1, gCurrentCalque.phase[2] = 2;
    int32_t v = 1;
    for (auto _ : state) {
        v = 3 - v;
        DrawVueMateriel(v, 1);
        benchmark::DoNotOptimize(gElemTable.x[kPlanElems + 1][1]);
    }
    SetPlanRedraw(redraw);
    gPlanIdentity.proposalNumber = 0;
}
BENCHMARK(BM_DrawVueMateriel)->Unit(benchmark::kMillisecond);

}  // namespace
