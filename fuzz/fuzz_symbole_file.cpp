// libFuzzer target: the symbol-file readers (header, counts, line, text and
// dimension records, groups) over any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_reset.h"
#include "korvane/base/cote_store.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/symbole_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::ResetReadState();
    TextLines file(std::string_view(reinterpret_cast<const char*>(data), size));
    int32_t ok = 0;
    const int32_t version = ReadSymboleEntete(file, ok);
    if (ok == 0) return 0;
    if (version < 1 || version > 3) std::abort();
    SymboleCounts counts;
    if (!ReadSymboleCounts(file, counts)) return 0;
    // Every record read stops at the end of the text: the loops end with it.
    for (int32_t n = 0; n < counts.lines; ++n)
        if (ReadSymboleElem(kSymboleElem, version, file) == 0) break;
    if (gElemTable.vertexCount[kSymboleElem] > kMaxElemVertices) std::abort();
    for (int32_t n = 0; n < counts.textes; ++n)
        if (ReadSymboleTexte(kSymboleTexte, version, file) == 0) break;
    if (gTexteTable.length[kSymboleTexte] < 0 || gTexteTable.length[kSymboleTexte] > 80) std::abort();
    for (int32_t n = 0; n < counts.cotes; ++n)
        if (ReadSymboleCote(file, kSymboleCote, version) == 0) break;
    for (int32_t n = 0; n < counts.groupes; ++n)
        if (ReadSymboleGroupe(3, 2.0f, file, version) == 0) break;
    fuzzing::CheckCounts();
    return 0;
}
