// The plan list of a folder of 2,000 and 20,000 plan files: the listing, the list
// window filled with every name and laid out on the display, as a user waits
// for it after "Charger des plans". The time should grow linearly with the
// number of files (20,000 within ten times the time of 2,000).
// Needs a display (./run bench runs it under Xvfb when there is none).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "bench/plan_folder.h"
#include "korvane/shell/plan_list.h"
#include "platform/app/message_box.h"

namespace {

std::string ListedPlanName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "B%06d_%02d.KRD", 10000 + i / 100, i % 100);
    return name;
}

const bench::PlanFolder& Folder(int count)
{
    return bench::SharedPlanFolder({"list", "", ListedPlanName}, count);
}

bool Display()
{
    static const bool started = gtk_init_check(nullptr, nullptr);
    return started;
}

void Settle()
{
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void BM_PlanList(benchmark::State& state)
{
    if (!Display()) {
        state.SkipWithError("no display");
        return;
    }
    const bench::PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    plat::ScriptedBoxes boxes;  // no box waits for a user
    const auto listFolder = [&] {
        if (korvane::BuildFileList(folder.Path(), "*.KRD") != 1) return false;
        korvane::gFileList.listMode = 'P';
        korvane::ShowPlanList();
        Settle();
        return true;
    };
    const auto closeList = [] {
        korvane::ClosePlanList();
        Settle();
    };
    // Once untimed: the program a user waits on has its windows and theme
    // loaded already.
    if (!listFolder()) {
        state.SkipWithError("no plan listed");
        return;
    }
    closeList();
    for (auto _ : state) {
        listFolder();
        state.PauseTiming();
        closeList();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlanList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
