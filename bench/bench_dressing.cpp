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
    static const std::string bytes = [] {
        fixtures::DressingDesc d = fixtures::SampleDressing();
        d.blocs.clear();
        d.colis.clear();
        d.compositions.clear();
        fixtures::DressingBloc b;
        b.members.resize(2);
        b.members[0].kind = 1;
        b.members[0].elem.code = "CP3 ";
        b.members[0].elem.view = 1;
        b.members[0].elem.vertices = {
            {0, 0, 0, 1, 0}, {500, 0, 0, 2, 0}, {500, 300, 0, 2, 0}, {0, 300, 0, 2, 0}};
        b.members[1].kind = 2;
        b.members[1].texte.text = "C1";
        b.members[1].texte.view = 1;
        for (int32_t k = 0; k < korvane::kMaxBlocs; ++k) d.blocs.push_back(b);
        for (int32_t p = 1; p <= korvane::kMaxColis; ++p) {
            fixtures::DressingColis c;
            c.number = p;
            c.bloc = p;
            const float x = static_cast<float>(p % 25) * 600.0f, y = static_cast<float>(p / 25) * 400.0f;
            c.placements = {{x, y, 0.0f}, {x + 1000.0f, y + 500.0f, 0.3f}};
            d.colis.push_back(c);
        }
        for (size_t b = korvane::kMaxColis; b < d.blocs.size(); ++b) {
            const float x = static_cast<float>(b % 40) * 500.0f,
                        y = 20000.0f + static_cast<float>(b / 40) * 300.0f;
            d.blocs[b].placement = {{x, y, 0.0f, 0.0f}, {x - 800.0f, y, 1.2f, 0.0f}};
        }
        return fixtures::WriteDressingTags(d);
    }();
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
