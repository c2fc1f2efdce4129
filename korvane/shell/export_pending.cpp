// PLACEHOLDER: temporary bodies of the routines declared in export_pending.h,
// so that the export driver links and its tests run. This file goes away when
// the plan list lands.
#include "korvane/shell/export_pending.h"

namespace korvane {

void OpenListEntry(int32_t) {}
int32_t ListSelection()
{
    return -1;
}
void BaseName(std::string_view path, std::string& name)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const size_t dot = path.rfind('.');
    name = std::string(path.substr(0, dot));
}
int32_t PlanListEntryCount()
{
    return 0;
}
char PlanListMode()
{
    return 'P';
}
std::string PlanListCurrentFile()
{
    return {};
}

}  // namespace korvane
