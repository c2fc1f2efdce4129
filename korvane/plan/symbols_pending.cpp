// Symbol insertion comes with the symbol-file reader; until then nothing is inserted.
#include "korvane/plan/symbols.h"

namespace korvane {

void InsertSymbole(const char* /*path*/, int32_t /*length*/, float& /*x*/, float& /*y*/, float& /*scale*/) {}

}  // namespace korvane
