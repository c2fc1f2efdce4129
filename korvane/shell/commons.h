// The registration of the plan model's storage: the one table through which the
// window, dialog and support code reaches the plan model's areas. It is filled
// before any window exists and never changes afterwards; the areas themselves are
// static storage of the plan code and outlive every reader.
#pragma once

#include <array>
#include <cstdint>

#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/vector_font_tables.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// The count and the columns of the element table, in registration order.
struct ElemColumns {
    int32_t* count;
    int32_t* lineType;
    int32_t* vertexCount;
    int32_t* phase;
    int32_t* width;
    int32_t* colour;
    int32_t* status;
    int32_t* hatch;
    char (*code)[4];
    char* subKind;
    int32_t* view;
    // The vertex fields and the per-view words are columns over rows sized to
    // each element (elem_table.h), indexed the same way.
    decltype(ElemTable::x)* x;
    decltype(ElemTable::y)* y;
    decltype(ElemTable::z)* z;
    decltype(ElemTable::kind)* kind;
    decltype(ElemTable::flag)* flag;
    int32_t (*params)[kElemParamWords + 1];
    decltype(ElemTable::vueWord)* vueWords;
    float* value;
};

struct CommonPointers {
    static constexpr int kSlots = 50;

    CartoucheFormatTable* cartoucheFormats;  // 0
    FolderPaths* folderPaths;                // 1
    PaireTable* paires;                      // 2
    PhaseCouleurTable* phaseCouleurs;        // 3
    int32_t* blocCount;                      // 4
    ImageArea* images;                       // 5: picture count and current picture record
    LibraryPaths* libraryPaths;              // 6 (also LogoNom)
    GeneratorState* generatorSettings;       // 7: the generators' settings block
    ZoomState* zoomSettings;                 //   and the TailleCurseur word
    int32_t* colisCount;                     // 8
    CoteBlock* coteBlock;                    // 9
    char (*texteStrings)[kTexteChars];       // 10
    char (*texteAnchors)[2];                 // 11
    int32_t* texteCount;                     // 12
    CompositionTable* compositions;          // 13
    ElemColumns elem;                        // 14..32
    PlanStateWords* planState;               // 33
    ModeRecord* modeRecord;                  // 34
    PoliceTraitTable* policeTrait;           // 35
    PoliceContourTable* policeContour;       // 36
    PlanIdentity* planIdentity;              // 37
    VueTable* vueOrigins;                    // 38: the origins and per-view words of the view block
    VueTable* vueTable;                      // 39: the requested cell and phase
    CurrentCalque* currentCalque;            // 40
    FolderRecord* folderRecord;              // 41
    PeripheriqueBlock* peripherique;         // 42
    TransfoTable* transfos;                  // 43
    int32_t* sortieMode;                     // 44
    PlanFlags* planFlags;                    // 45: sheet size and display flags
    PlanSettings* planSettings;              // 46
    PickNumberBases* pickBases;              // 47
    CartoucheFields* cartouche;              // 48
    CalqueTable* calques;                    // 49
};

extern CommonPointers gCommonPointers;

// Clears the five text-origin words of the drawing layer, then registers every area.
void RegisterCommons();
// The fixed areas (slots 0-13 and 33-49).
void RegisterFixedCommons();
// The element count and its 18 columns (slots 14-32), in argument order.
void RegisterElemCommons(const ElemColumns& columns);

// The 50 slots as addresses, in slot order (slot 7 gives the generators' block).
std::array<const void*, CommonPointers::kSlots> CommonPointerSlots();

}  // namespace korvane
