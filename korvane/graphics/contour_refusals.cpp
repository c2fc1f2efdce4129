// Refusal messages of the outline builders and notices of a drawing: told once,
// later, and not in a show.
#include "korvane/graphics/contour_refusals.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/elem_table.h"
#include "platform/app/loop.h"

namespace korvane {

namespace {

// More refused elements than this in one plan are not remembered one by one:
// the rest stay silent.
constexpr size_t kMaxTold = 4096;
constexpr size_t kMaxPending = 8;

struct Refusal {
    const char* french;
    const char* english;
};

struct RefusalState {
    std::unordered_set<uint64_t> told;
    std::vector<Refusal> pending;
    bool showing = false;
};

RefusalState& State()
{
    static RefusalState state;
    return state;
}

// Names element e by its vertex list (count, coordinates, kinds).
uint64_t Fingerprint(int32_t e)
{
    const ElemTable& t = gElemTable;
    const int32_t n = GetElemVertexCount(e);
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<uint32_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        mix(std::bit_cast<uint32_t>(t.x[e][i]));
        mix(std::bit_cast<uint32_t>(t.y[e][i]));
        mix(static_cast<uint32_t>(t.kind[e][i]));
    }
    return h;
}

bool InPresentation()
{
    const int32_t mode = gModeRecord.programMode;
    return mode == kModePresentation || mode == kModePresentationOperations;
}

void Queue(const char* french, const char* english)
{
    RefusalState& s = State();
    if (s.pending.size() >= kMaxPending) return;
    s.pending.push_back({french, english});
    if (MainWindow() != nullptr) plat::PostMessage(MainWindow(), kMsgContourRefus);
}

}  // namespace

void ReportContourRefus(int32_t e, const char* french, const char* english)
{
    RefusalState& s = State();
    if (InPresentation()) return;
    if (s.told.size() >= kMaxTold) return;
    if (!s.told.insert(Fingerprint(e)).second) return;
    Queue(french, english);
}

void ReportDrawingNotice(const char* french, const char* english)
{
    RefusalState& s = State();
    if (InPresentation()) return;
    // Told by its text: the screen redraws the same plan at every zoom and pan.
    if (gSortieMode == kSortieEcran &&
        !s.told.insert(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(french))).second)
        return;
    const bool waiting = std::any_of(s.pending.begin(), s.pending.end(),
                                     [french](const Refusal& r) { return r.french == french; });
    if (!waiting) Queue(french, english);
}

void ShowPendingContourRefus()
{
    RefusalState& s = State();
    if (s.showing || s.pending.empty()) return;
    PlanMetafile& m = gPlanMetafile;
    if (m.capturing != 0) {  // not in the middle of a drawing: later
        if (MainWindow() != nullptr) plat::PostMessage(MainWindow(), kMsgContourRefus);
        return;
    }
    // The boxes' own loops repaint the window from the last captured drawing.
    const int32_t captureEnabled = m.captureEnabled;
    m.captureEnabled = 0;
    s.showing = true;
    while (!s.pending.empty()) {
        const Refusal r = s.pending.front();
        s.pending.erase(s.pending.begin());
        if (!InPresentation()) ShowMessageLangue(r.french, r.english);
    }
    s.showing = false;
    m.captureEnabled = captureEnabled;
}

int32_t PendingContourRefusCount()
{
    return static_cast<int32_t>(State().pending.size());
}

void ForgetContourRefus()
{
    RefusalState& s = State();
    s.told.clear();
    if (!s.showing) s.pending.clear();
}

}  // namespace korvane
