// Toolbar commands on the plan on show and on the plan list: print the listed
// plans, delete the plan on show or every listed plan, copy the plan file, and
// the rename command that keeps every name.
#pragma once

#include <cstdint>
#include <optional>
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

// After a save dialog that asked about the name as typed: the file to write
// for the name completed with its extension. That name when it is the name
// typed or replaces no file; else the file it would replace (its own, or one
// whose name differs from it only in case), when the user agrees to replace it
// (Yes/No, "Le fichier ... existe déjà." naming that file); nothing on No.
std::optional<std::string> ConfirmCompletedName(const std::string& typed, const std::string& completed);

}  // namespace korvane
