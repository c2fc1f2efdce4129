// PLACEHOLDER declarations of the plan model's calque and view routines that
// the window uses, under the names and signatures of the model's own headers;
// this file goes when the model lands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

inline constexpr int32_t kMaxCalques = 10;

struct CalqueComboItem {
    std::string name;
    int32_t data;
};
std::vector<CalqueComboItem> CalqueComboItems(int32_t& selected);
void SelectCalque(int32_t cur, int32_t next, int32_t phasedRequest);
void CountCalques(int32_t& count);
int32_t CurrentVue();

}  // namespace korvane

namespace korvane {

// The plan reader and the plan's three-calque flag (plan-state word 7).
void ReadPlanFile(const char* name, int32_t length);
int32_t PlanThreeCalqueFlag();

}  // namespace korvane

namespace korvane {

// The views listed by the proposal reader (count, and per view from 1 its cell,
// phase and cell file name), and the cell and phase asked for next.
int32_t ListedVueCount();
void ListedVue(int32_t vue, int32_t& cell, int32_t& phase, std::string& cellFile);
void SetRequestedCellPhase(int32_t cell, int32_t phase);

}  // namespace korvane

#include <functional>

namespace korvane {

// The page-bound texts (status 5 or 105): their positions, one at a time.
void ForEachPageText(const std::function<void(float& x, float& y)>& visit);
// Height and width of the texts that follow the scale ("O" as first flag letter:
// all below status 100 when a proposal is on show, else those of the view on show).
void ScaleObjectTexts(float factor);
// Paper format and title-block type of the calque or view on show.
void StoreFormatOfShownCalque(int32_t format, int32_t titleBlockType);
// Scale of the calque or view on show.
void StoreScaleOfShownCalque(float scale);
// The drawing layer's real after its cursor-size word becomes 1.0.
void ResetCursorScaleReal();

}  // namespace korvane
