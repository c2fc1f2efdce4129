// Speed of the plan model's reset and lookups: ResetPlan and ClearPlanTables on
// a full model, and block lookups by member over 2,000 blocks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "korvane/base/cote_store.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"

using namespace korvane;

namespace {

constexpr int32_t kMembersPerBloc = 20;

// Fills every table to its capacity: elements and texts, 2,000 blocks of
// kMembersPerBloc element members each, 500 packages and 12,000 dimensions.
void FillModel()
{
    static bool elemsMade = false;
    if (!elemsMade) {  // element and text contents survive the resets; make them once
        for (int32_t e = 1; e <= kMaxElems; ++e) {
            ClearElem(e);
            InitElem(e, 1, 0, 4, "GCMU", 0.0f);
        }
        for (int32_t t = 1; t <= kMaxTextes; ++t) ClearTexte(t);
        elemsMade = true;
    }
    gElemTable.count = kMaxElems;
    gTexteTable.count = kMaxTextes;
    gBlocTable.count = 0;
    for (int32_t b = 1; b <= kMaxBlocs; ++b) {
        NewBloc();
        for (int32_t k = 0; k < kMembersPerBloc; ++k) AddBlocElem(b, (b - 1) * kMembersPerBloc + k + 1);
        SetBlocPlane(b, 2, 100, b);
    }
    gColisTable.count = 0;
    for (int32_t p = 1; p <= kMaxColis; ++p) {
        NewColis();
        gColisTable.block[p] = p;
    }
    gCoteBlock.count = 0;
    for (int32_t d = 1; d <= kMaxCotes; ++d) AddCote();
}

// Resident memory in MB (from /proc/self/statm).
double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A typical plan (2,000 elements, 300 texts, 100 blocks, 20 packages, 500
// dimensions) read after a reset; reports the resident memory of the process,
// which stays far below the tables' full size. Runs first, before the full model.
void BM_TypicalPlanResident(benchmark::State& state)
{
    for (auto _ : state) {
        ResetPlan();
        for (int32_t e = 1; e <= 2000; ++e) {
            NewElem();
            InitElem(gElemTable.count, 1, 0, 8, "MUR ", 0.0f);
        }
        for (int32_t t = 1; t <= 300; ++t) NewTexte();
        for (int32_t b = 1; b <= 100; ++b) {
            NewBloc();
            for (int32_t k = 1; k <= 10; ++k) AddBlocElem(b, (b - 1) * 10 + k);
        }
        for (int32_t p = 1; p <= 20; ++p) NewColis();
        for (int32_t d = 1; d <= 500; ++d) AddCote();
    }
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_TypicalPlanResident)->Unit(benchmark::kMillisecond);

void BM_ResetPlanFullModel(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FillModel();
        state.ResumeTiming();
        ResetPlan();
    }
}
BENCHMARK(BM_ResetPlanFullModel)->Unit(benchmark::kMicrosecond);

void BM_ResetPlanEmptyModel(benchmark::State& state)
{
    ResetPlan();
    for (auto _ : state) ResetPlan();
}
BENCHMARK(BM_ResetPlanEmptyModel)->Unit(benchmark::kMicrosecond);

void BM_ClearPlanTablesFullModel(benchmark::State& state)
{
    FillModel();
    for (auto _ : state) ClearPlanTables();
}
BENCHMARK(BM_ClearPlanTablesFullModel)->Unit(benchmark::kMicrosecond);

// Lookups of the block of an element: the first, a middle and the last block hold it.
void BM_FindBlocOfElem(benchmark::State& state)
{
    FillModel();
    const int32_t b = static_cast<int32_t>(state.range(0));
    const int32_t e = (b - 1) * kMembersPerBloc + kMembersPerBloc;
    for (auto _ : state) benchmark::DoNotOptimize(FindBlocOfElem(e));
}
BENCHMARK(BM_FindBlocOfElem)->Arg(1)->Arg(1000)->Arg(2000);

// An element held by no block scans every member of the 2,000 blocks.
void BM_FindBlocOfElemMissing(benchmark::State& state)
{
    FillModel();
    for (auto _ : state) benchmark::DoNotOptimize(FindBlocOfElem(kMaxElems + 5));
}
BENCHMARK(BM_FindBlocOfElemMissing);

void BM_FindColisOfBloc(benchmark::State& state)
{
    FillModel();
    for (auto _ : state) benchmark::DoNotOptimize(FindColisOfBloc(kMaxColis));
}
BENCHMARK(BM_FindColisOfBloc);

}  // namespace
