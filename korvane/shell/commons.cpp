/*
 * Fills the single pointer table gCommonPointers with the addresses of the plan model's static
 * areas and reads it back as fifty addresses in slot order. RegisterCommons clears the text
 * attributes, registers the fixed areas, then the element table's count and columns, and only then
 * marks the registration done. CommonPointerSlots only reads the table, so it gives complete
 * addresses only after RegisterCommons has run.
 */
#include "korvane/shell/commons.h"

#include "korvane/base/messages.h"

namespace korvane {

CommonPointers gCommonPointers;

void RegisterFixedCommons()
{
    CommonPointers& c = gCommonPointers;
    c.cartoucheFormats = &gCartoucheFormatTable;
    c.folderPaths = &gFolderPaths;
    c.paires = &gPaireTable;
    c.phaseCouleurs = &gPhaseCouleurTable;
    c.blocCount = &gBlocTable.count;
    c.images = &gImageArea;
    c.libraryPaths = &gLibraryPaths;
    c.generatorSettings = &gGeneratorState;
    c.zoomSettings = &gZoomState;
    c.colisCount = &gColisTable.count;
    c.coteBlock = &gCoteBlock;
    // The text columns are arrays and decay to the address of their first row; the count beside
    // them is taken by address.
    c.texteStrings = gTexteTable.text;
    c.texteAnchors = gTexteTable.anchor;
    c.texteCount = &gTexteTable.count;
    c.compositions = &gCompositionTable;
    c.planState = &gPlanState;
    c.modeRecord = &gModeRecord;
    c.policeTrait = &gPoliceTrait;
    c.policeContour = &gPoliceContour;
    c.planIdentity = &gPlanIdentity;
    // vueOrigins and vueTable both hold gVueTable, so slots 38 and 39 give the same address.
    c.vueOrigins = &gVueTable;
    c.vueTable = &gVueTable;
    c.currentCalque = &gCurrentCalque;
    c.folderRecord = &gFolderRecord;
    c.peripherique = &gPeripheriqueBlock;
    c.transfos = &gTransfoTable;
    c.sortieMode = &gSortieMode;
    c.planFlags = &gPlanFlags;
    c.planSettings = &gPlanSettings;
    c.pickBases = &gPickNumberBases;
    c.cartouche = &gCartoucheFields;
    c.calques = &gCalqueTable;
}

void RegisterElemCommons(const ElemColumns& columns)
{
    gCommonPointers.elem = columns;
}

void RegisterCommons()
{
    gTexteAttribs.originX = 0.0f;
    gTexteAttribs.originY = 0.0f;
    gTexteAttribs.charWidth = 0.0f;
    gTexteAttribs.height = 0.0f;
    gTexteAttribs.angle = 0.0f;
    RegisterFixedCommons();
    ElemTable& t = gElemTable;
    // The braced list fills ElemColumns in field order, so the arguments must follow that order
    // exactly; a column put out of place would register one column under another's name.
    RegisterElemCommons({&t.count, t.lineType, t.vertexCount, t.phase, t.width, t.colour, t.status, t.hatch,
                         t.code, t.subKind, t.view, &t.x, &t.y, &t.z, &t.kind, &t.flag, t.params, &t.vueWord,
                         t.value});
    // Marked last, so the table is full by the time the registration shows as done.
    MarkCommonsRegistered();
}

std::array<const void*, CommonPointers::kSlots> CommonPointerSlots()
{
    const CommonPointers& c = gCommonPointers;
    const ElemColumns& e = c.elem;
    // zoomSettings has no entry here, so slot 7 gives only the generators' block; the list must
    // keep the slot numbering of CommonPointers.
    return {c.cartoucheFormats,
            c.folderPaths,
            c.paires,
            c.phaseCouleurs,
            c.blocCount,
            c.images,
            c.libraryPaths,
            c.generatorSettings,
            c.colisCount,
            c.coteBlock,
            c.texteStrings,
            c.texteAnchors,
            c.texteCount,
            c.compositions,
            e.count,
            e.lineType,
            e.vertexCount,
            e.phase,
            e.width,
            e.colour,
            e.status,
            e.hatch,
            e.code,
            e.subKind,
            e.view,
            e.x,
            e.y,
            e.z,
            e.kind,
            e.flag,
            e.params,
            e.vueWords,
            e.value,
            c.planState,
            c.modeRecord,
            c.policeTrait,
            c.policeContour,
            c.planIdentity,
            c.vueOrigins,
            c.vueTable,
            c.currentCalque,
            c.folderRecord,
            c.peripherique,
            c.transfos,
            c.sortieMode,
            c.planFlags,
            c.planSettings,
            c.pickBases,
            c.cartouche,
            c.calques};
}

}  // namespace korvane
