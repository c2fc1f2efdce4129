// What every plan-file fuzz target shares: message boxes answered without being
// shown, emptying the parts of the model that a reader fills (a full new-plan
// reset per input would be far too slow), and a check that the counts it leaves
// stay within the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fixtures/model_builders.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "platform/app/message_box.h"

namespace fuzzing {

// The boxes a run shows: recorded and answered, never shown.
inline plat::ScriptedBoxes& Boxes()
{
    static plat::ScriptedBoxes boxes;
    return boxes;
}

inline void ResetReadState()
{
    Boxes().Clear();
    fixtures::ResetReadState();
}

inline void CheckCounts()
{
    using namespace korvane;
    auto within = [](int32_t n, int32_t cap) { return n >= 0 && n <= cap; };
    if (!within(gElemTable.count, kMaxElems) || !within(gTexteTable.count, kMaxTextes) ||
        !within(gBlocTable.count, kMaxBlocs) || !within(gCoteBlock.count, kMaxCotes) ||
        !within(gCalqueTable.count, kMaxCalques) || gImageArea.count < 0 || gCurrentCalque.current < 0) {
        std::abort();
    }
    for (int32_t e = 1; e <= gElemTable.count; ++e) {
        if (!within(gElemTable.vertexCount[e], kMaxElemVertices)) std::abort();
    }
    for (int32_t t = 1; t <= gTexteTable.count; ++t) {
        if (!within(gTexteTable.length[t], kTexteChars)) std::abort();
    }
    for (int32_t b = 1; b <= gBlocTable.count; ++b) {
        if (!within(gBlocTable.memberCount[b], kMaxBlocMembres)) std::abort();
    }
}

// What a dressing leaves: packages on blocks read, nested blocks among them.
inline void CheckDressing()
{
    using namespace korvane;
    if (gColisTable.count < 0 || gColisTable.count > kMaxColis || gCurrentCalque.vueCount < 0 ||
        gCurrentCalque.vueCount > kMaxVues)
        std::abort();
    for (int32_t p = 1; p <= gColisTable.count; ++p)
        if (gColisTable.block[p] < 0 || gColisTable.block[p] > gBlocTable.count) std::abort();
    for (int32_t b = 1; b <= gBlocTable.count; ++b)
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k)
            if (gBlocTable.memberKind[b][k] == kMembreBloc &&
                (gBlocTable.memberIndex[b][k] < 1 || gBlocTable.memberIndex[b][k] > gBlocTable.count))
                std::abort();
}

// One input read by a dressing reader over an emptied model; an unreadable file
// would start a new drawing, which the emptying stands for here.
inline void ReadDressing(void (*reader)(std::string_view, int32_t&), const uint8_t* data, size_t size)
{
    using namespace korvane;
    ResetReadState();
    SetHabillageNewDrawing(nullptr);
    gColisTable.count = 0;
    gCurrentCalque.vueCount = 0;
    int32_t ok = 0;
    reader(std::string_view(reinterpret_cast<const char*>(data), size), ok);
    CheckCounts();
    CheckDressing();
}

}  // namespace fuzzing
