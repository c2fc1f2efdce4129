// An unattended show of 1,000 playlist entries (the demo plans in turn) in a
// real main window: the time per entry and the resident memory after the first
// 100 entries and after all of them (the show must not grow). Needs a display;
// without one it reports that it was skipped.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "korvane/shell/app.h"
#include "korvane/shell/presentation.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/viewer_window.h"
#include "platform/app/loop.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

constexpr int kEntries = 1000;

// Reads the second field of /proc/self/statm, the resident page count, and multiplies it by the
// page size to give kilobytes. If the file cannot be read, both fields stay 0 and the result is 0.
double ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Dispatches every queued message without waiting, so the work posted by one slide change runs
// before the next timer message is sent.
void Pump()
{
    plat::Msg msg;
    while (plat::PeekMessage(msg, true)) plat::DispatchMessage(msg);
}

void BM_ShowOfThousandEntries(benchmark::State& state)
{
    if (!gtk_init_check(nullptr, nullptr)) {
        state.SkipWithError("no display");
        return;
    }
    // A fresh run folder receives a copy of the sample TALV plans, the playlist and the
    // configuration folder. All of it is deleted at the end.
    const fs::path root = benchfiles::RunFolder() / "show";
    fs::create_directories(root / "TALV");
    fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", root / "TALV", fs::copy_options::recursive);
    {
        // Written in binary so the "\r\n" line ends reach the file unchanged. Entries cycle
        // through the three plans; every third one (n % 3 == 2) names the backslash path and has
        // TypeInfo 3.
        std::ofstream list(root / "LISTE.INI", std::ios::binary);
        list << "[Global]\r\nNb=" << kEntries << "\r\n";
        const char* plans[] = {"B010042_01.KRD", "B010042_02.KRD", "\\PLANS\\Tilleuls R+1.KRD"};
        for (int n = 0; n < kEntries; ++n)
            list << "[File" << n << "]\r\nFichierSource=" << plans[n % 3]
                 << "\r\nTypeInfo=" << (n % 3 == 2 ? 3 : 0) << "\r\nTempo=1\r\n";
    }
    // Points the configuration folder into the run folder, so the settings this run reads and
    // writes stay inside it.
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    SetProgramPathForTests((root / "korvane").string());
    for (auto _ : state) {
        CKorvaneApp app;
        if (app.InitInstance("-TEMPO LISTE.INI") != 1) {
            state.SkipWithError("no main window");
            break;
        }
        gSlideSettings.boucle = 1;
        // The playlist timer starts the show; the loop then sends 999 slide timers, one for each
        // later entry.
        plat::SendMessage(gShell.mainWindow, plat::kMsgTimer, kPlaylistTimer);
        double after100 = 0.0;
        for (int n = 1; n < kEntries; ++n) {
            plat::SendMessage(gShell.mainWindow, plat::kMsgTimer, kSlideTimer);
            Pump();
            if (n == 100) after100 = ResidentKb();
        }
        const double after = ResidentKb();
        state.counters["rss_after_100_kb"] = after100;
        state.counters["rss_after_1000_kb"] = after;
        // Growth relative to the sample taken after 100 entries, for example 50,000 KB then 51,000
        // KB gives 2 percent. The guard keeps an unreadable first sample from dividing by zero.
        state.counters["growth_percent"] = after100 > 0.0 ? 100.0 * (after - after100) / after100 : 0.0;
        app.ExitInstance();
        // Clears the quit request that the app left behind, before any later main loop in this
        // process runs.
        plat::ResetQuitRequest();
    }
    state.counters["entries"] = kEntries;
    SetProgramPathForTests({});
    fs::remove_all(root);
}
BENCHMARK(BM_ShowOfThousandEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
