// Program start-up and new-plan reset: the routines that put the plan model
// into a known state. InitProgram sets every default of the program run,
// ResetPlan empties the model before each plan is read, NewDrawing chains them
// into an empty drawing on screen, and FilterVueFamilies turns the view on show
// of a single-view proposal into a plain one-view plan.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

void InitProgram();
void ResetPlan();
// The plan on show names no file ("%" first in PlanIdentity's file name).
void BlankPlanFileName();
// Resets element slots 1..2,000 (not the whole table).
void ClearPlanTables();
void CopyFormatSymbolPaths();
void NewDrawing();
void StartNewDrawing();
void FilterVueFamilies();

// Says what the tables of the plan or proposal just read could not hold, once
// for that plan: a warning box naming the file and, table by table, what the
// file held and what is shown. Nothing when everything was held, or when it
// was said already.
void ShowTableOverflows(std::string_view fileName);

// Resets element e and makes it a "GRCO" element of n vertices.
void InitGrcoElem(int32_t e, int32_t n);
// Both per-view words of packages 1..500 in views 1..200 to 0.
void ClearColisVueWords();

}  // namespace korvane
