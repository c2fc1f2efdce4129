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

// After a save dialog that asked about the name as typed: true when the name
// completed with its extension is that name, is no file, or the user agrees to
// replace it (Yes/No, "Le fichier ... existe déjà.").
bool ConfirmCompletedName(const std::string& typed, const std::string& completed);

}  // namespace korvane
