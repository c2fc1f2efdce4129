// The symbol insertion offered to the support library, which inserts the
// pictures and page-format symbols of the data root through it.
#include "korvane/plan/symbols.h"

#include "korvane/base/support.h"

namespace korvane {

namespace {
[[maybe_unused]] const bool gRegistered = (SetSymbolInsertion(InsertSymbole), true);
}

}  // namespace korvane
