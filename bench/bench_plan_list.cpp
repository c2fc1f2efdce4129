// The plan list of a folder of 2,000 and 20,000 plan files: the listing, the list
// window filled with every name and laid out on the display, as a user waits
// for it after "Charger des plans". The time should grow linearly with the
// number of files (20,000 within ten times the time of 2,000).
// Needs a display (./run bench runs it under Xvfb when there is none).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "korvane/shell/plan_list.h"
#include "platform/app/message_box.h"

namespace {

// A folder of count plan files under the temporary folder, removed at exit.
class PlanFolder {
   public:
    explicit PlanFolder(int count)
        : path_(std::filesystem::temp_directory_path() /
                ("korvane-bench-list-" + std::to_string(::getpid()) + "-" + std::to_string(count)))
    {
        std::filesystem::create_directories(path_);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "B%06d_%02d.KRD", 10000 + i / 100, i % 100);
            std::ofstream(path_ / name) << "x";
        }
    }
    ~PlanFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

   private:
    std::filesystem::path path_;
};

const PlanFolder& Folder(int count)
{
    static std::map<int, std::unique_ptr<PlanFolder>> folders;
    auto& folder = folders[count];
    if (!folder) folder = std::make_unique<PlanFolder>(count);
    return *folder;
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
    const PlanFolder& folder = Folder(static_cast<int>(state.range(0)));
    plat::ScriptedBoxes boxes;  // no box waits for a user
    for (auto _ : state) {
        if (korvane::BuildFileList(folder.Path(), "*.KRD") != 1) {
            state.SkipWithError("no plan listed");
            return;
        }
        korvane::gFileList.listMode = 'P';
        korvane::ShowPlanList();
        Settle();
        state.PauseTiming();
        korvane::ClosePlanList();
        Settle();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlanList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
