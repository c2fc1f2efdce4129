// Toolbar commands on the plan on show and on the plan list: print the listed
// plans, delete the plan on show or every listed plan, copy the plan file, and
// the rename command that keeps every name.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

void PrintListEntries(int32_t colourFlag);
void DeleteCurrentPlan();
void DeleteAllPlans();
void OnCopyPlan();
void OnRenamePlan();

// The destination name with ".HAB" or ".KRD" appended unless it already ends
// with it (without regard to case).
std::string WithPlanExtension(std::string name, char listMode);

}  // namespace korvane
