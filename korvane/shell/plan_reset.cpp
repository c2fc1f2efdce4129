// Program start-up, new-plan reset, new drawing and the single-view filter.
#include "korvane/shell/plan_reset.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/contour_refusals.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/panel_widths.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/zoom.h"
#include "korvane/view/printer_setup.h"

namespace korvane {

void BlankPlanFileName()
{
    BlankField(gPlanIdentity.fileName);
    gPlanIdentity.fileName[0] = '%';
}

namespace {

// A text without its trailing blanks and control characters.
std::string Trimmed(const std::string& s)
{
    return s.substr(0, static_cast<size_t>(GetLongueurChamp(s.data(), static_cast<int32_t>(s.size()))));
}

void BuildLibraryPaths()
{
    LibraryPaths& l = gLibraryPaths;
    const std::string& data = gFolderRecord.dataRoot;
    const std::string& install = gFolderRecord.installRoot;
    l.bibFolder = data + "\\talv\\bib\\";
    l.symbFolder = data + "\\talv\\symb\\";
    l.plansFolder = data + "\\talv\\plans\\";
    l.secondPlansFolder = data + "\\talv\\plans\\";
    l.standardPlansFolder = data + "\\talv\\plansstandards\\";
    std::string user(l.userName, static_cast<size_t>(std::clamp(l.userNameLength, 0, 50)));
    l.saveFile = data + "\\talv\\svg\\" + user + "-MEM00.txt";
    // The groups folder's four-character suffix is never set, so it is left out.
    if (gModeRecord.folderMode == 1) {
        l.clientPlansFolder = gFolderRecord.studyFolder + "\\plans clients\\";
        l.groupsFolder = gFolderRecord.studyFolder + "\\groupes\\";
    } else {
        l.clientPlansFolder = install + "\\talv\\tsf\\";
        l.groupsFolder = install + "\\talv\\groupes\\";
    }
}

// The dimension settings a plan file may carry: the default style, the second
// unit (a second value under each dimension) and the extension-line word.
void ResetCoteSettings()
{
    gCoteBlock.defaultStyle = 0;
    std::memset(gCoteBlock.secondUnit, ' ', 2);
    gCoteBlock.extensionLines = 0;
}

// The sheet the settings give: their paper format at their scale, the scale's
// reals and the sheet's size (the window's mapping follows when the sheet is
// next shown).
void ResetSheet()
{
    PlanSettings& s = gPlanSettings;
    s.currentScale = s.currentScaleCopy = static_cast<float>(s.scale);
    SetSheetSize(s.paperFormat, UsableScale(s.currentScale));
}

// Every field a plan, cell or dressing file may set, back to its reset value:
// blank texts, 0 words, or the program's settings for the fields that the
// settings give until a file sets them. Each read then starts from what its
// own file sets and these values, never from the file read before it (an
// older proposal layout carries no modification date, no per-view block
// placement and no dimension texts), and a failed read leaves the reset sheet:
// the settings' paper format and scale, the phase colours of the colour file.
void ResetFileFields()
{
    PlanIdentity& id = gPlanIdentity;
    id.studyNumber = 0;
    id.cellNumber = 0;
    id.studyNumberFromName = 0;
    id.planKind = 0;
    id.titleBlockWord = 0;
    id.offsetWord = 4;

    CartoucheFields& c = gCartoucheFields;
    BlankField(c.modificationDate);
    BlankField(c.planIndex);
    BlankField(c.planNumber);
    BlankField(c.code2);
    c.titleBlockWord = 0;
    BlankField(c.logoPath);
    c.logoPathLength = 0;
    for (std::string& path : gCartoucheFormatTable.planEntry) path.clear();

    PlanSettings& s = gPlanSettings;
    VersionText(s.version);
    s.cellOnShow = 0;
    s.titleBlockOption = 0;
    s.customSheetWidth = s.customSheetHeight = 0.0f;
    // What the settings give until a file sets it, then the sheet they make.
    ApplyFileSettings();
    ResetSheet();
    gCoteBlock.textHeight = 2.5f;
    LoadPhaseCouleurs();

    // The plan-state words (the binary reader's record word is no file's).
    for (int32_t k = 1; k < static_cast<int32_t>(std::size(gPlanState.word)); ++k) gPlanState.word[k] = 0;
    SetPointReferenceLength(0.0f);
    RaisePointReferenceLength();
    gGeneratorState.settingsWord = 0;
    gGeneratorState.colisMoveX = gGeneratorState.colisMoveY = 0.0f;
    gGeneratorState.familyWord1 = gGeneratorState.familyWord2 = 0;
    gModeRecord.generatorMode = 0;
    gDressingSettings = DressingSettings{};
    SetSystemeBanche(0);
    gLargeurBancheTable = LargeurBancheTable{};  // the panel system's widths are loaded when asked
    gColisTable.numberSwitch = 1;
    CreateDefaultCalques();  // from the settings' scale and format
    CurrentCalque& views = gCurrentCalque;
    views.vueCount = 0;
    std::fill(std::begin(views.cell), std::end(views.cell), 0);
    std::fill(std::begin(views.phase), std::end(views.phase), 0);
    std::fill(std::begin(gVueTable.redraw), std::end(gVueTable.redraw), 0);
    std::memset(views.cellFile, 0, sizeof views.cellFile);
    std::fill(std::begin(views.cellFileLength), std::end(views.cellFileLength), 0);
}

}  // namespace

void InitProgram()
{
    SetLanguage(1);
    gCurrentCalque.current = 0;
    gPlanSettings.scaleRatio1 = gPlanSettings.scaleRatio2 = 1.0f;
    gPlanIdentity.titleBlockWord = 0;
    gPlanState.elemReaderState = 0;
    gModeRecord.generatorMode = 0;
    gColisTable.numberSwitch = 1;
    VersionText(gPlanSettings.version);

    BlankPlanFileName();
    LibraryPaths& l = gLibraryPaths;
    l.plansFolder.clear();
    l.bibFolder.clear();
    l.symbFolder.clear();
    l.groupsFolder.clear();
    l.clientPlansFolder.clear();
    l.standardPlansFolder.clear();
    l.further1.clear();
    l.further2.clear();
    l.saveFile.clear();
    l.logoName.clear();
    l.secondPlansFolder.clear();
    std::string user = GetWindowsUserName();
    l.userNameLength = StringToPaddedText(user, l.userName, 50);

    LoadDefaultSettings();
    if (gModeRecord.programMode <= 1 || gModeRecord.programMode == 99) LoadSettings();
    if (gModeRecord.folderMode == 0) gFolderRecord.studyFolder.clear();
    if (gZoomState.stepCount == 0) gZoomState.stepCount = 80;
    if (gPlanFlags.landscape == 1) {
        int32_t format = gPlanSettings.paperFormat;
        if (format == 4) PreparePrinter(4, gPlanFlags.usPaper);
        if (format == 3 || format == 11) PreparePrinter(3, gPlanFlags.usPaper);
    }
    if (gPlanSettings.arcFactor == 0.0f) gPlanSettings.arcFactor = 5.0f;
    if (gModeRecord.programMode == kModePresentationOperations) {
        l.logoName = Trimmed(l.logoName);
        gFolderRecord.dataRoot = Trimmed(gFolderRecord.dataRoot);
    }
    if (gFolderRecord.dataRoot.empty()) gFolderRecord.dataRoot = gFolderRecord.installRoot;
    BuildLibraryPaths();
    BlankPlanFileName();

    // A scale of 0 or below (no settings) is taken as 1 so that the size factor stays finite.
    int32_t scale = gPlanSettings.scale;
    gPlanSettings.currentScale = static_cast<float>(scale);
    gPlanSettings.scaleFactor = 0.1f / static_cast<float>(std::max(scale, 1));

    ResetCoteSettings();
    for (int32_t k = 1; k <= 4; ++k) gPlanState.word[k] = 0;
    gPlanState.binaryRecordWord = 50;
    gCalqueTable.capacity = kMaxCalques;
    CreateDefaultCalques();
    gPickNumberBases.elem = 200;
    gPickNumberBases.texte = 200 + kMaxElems;
    gPickNumberBases.cote = 200 + kMaxElems + kMaxTextes;
    gPlanSettings.captureStamp = 0;
    ForgetContourRefus();
    RaisePointReferenceLength();
    LoadPhaseCouleurs();
    ResetVues();
    LoadStrokeFonts();
}

void ResetPlan()
{
    InvalidatePlanMetafile();
    BlankPlanFileName();

    PlanIdentity& id = gPlanIdentity;
    BlankField(id.clientName);
    BlankField(id.titleField2);
    BlankField(id.drawer);
    BlankField(id.titleField16);
    BlankField(id.titleField8);
    CartoucheFields& c = gCartoucheFields;
    BlankField(c.designation1);
    BlankField(c.designation2);
    for (auto& line : c.clientLine) BlankField(line);
    BlankField(c.siteLine2);
    BlankField(c.siteLine3);
    for (auto& line : c.thirdGroup) BlankField(line);
    SetField(c.steelGrade, "S235JR");
    if (gModeRecord.folderMode != 1) std::memcpy(id.drawer, gLibraryPaths.userName, 16);

    gElemTable.count = 0;
    ReleaseElemRows();  // the vertices of the last plan give their memory back
    gTexteTable.count = 0;
    gBlocTable.count = 0;
    gColisTable.count = 0;
    gPaireTable.count = 0;
    gCompositionTable.count = 0;
    gCurrentCalque.current = 0;
    gPlanFlags.phasedDisplay = 0;
    gPlanState.word[kPlanStateTroisCalques] = 0;

    ResetZoomState();
    ResetCellState();
    gVueTable.viewWord = 0;
    ResetPointInputState();

    BlankField(c.creationDate);
    c.quantity = 1;

    PlanSettings& s = gPlanSettings;
    s.textSize1 = 2.0f;
    s.textSize2 = 2.5f;
    s.fontCode = 1;
    s.pageOriginX = s.pageOriginY = 0.0f;
    s.scaleAtLoad = s.currentScale;
    s.scaleRatio1 = s.scaleRatio2 = 1.0f;
    s.captureStamp = 0;
    s.widthOverride = 0;
    gModeRecord.rescaleWithScale = 1;

    gGeneratorState.displayWord = 1;
    ResetMotifState();
    gModeRecord.viewFamilyFilter = 0;

    id.proposalNumber = 0;
    BlankField(id.creationDate);

    // Each plan, cell or proposal starts from a new plan's values for what its
    // file does not set: an older proposal carries no view titles and no second
    // unit, and must not show those of the plan read before it.
    ResetCoteSettings();
    ResetVues();
    ResetFileFields();

    ClearPlanTables();
    ClearAllTextes();
    ClearAllBlocs();
    ClearAllColis();
    ClearCotes();
    ClearImages();
    ClearZonesTexte();
    ClearTableOverflows();
    ForgetContourRefus();  // the next plan's refusals and notices are told again
    CopyFormatSymbolPaths();
}

void ShowTableOverflows(std::string_view fileName)
{
    if (gTableOverflows.told || !AnyTableOverflow()) return;
    gTableOverflows.told = true;
    const std::string french = TableOverflowText(fileName, false);
    const std::string english = TableOverflowText(fileName, true);
    ShowWarning(MainWindow(), french.c_str(), english.c_str(), 1);
}

void ClearPlanTables()
{
    for (int32_t e = 1; e <= 2000; ++e) {
        InitElem(e, 0, 0, 0, "    ", 0.0f);
        SetElemAttribs(e, 0, 0, 0, 0, ' ');
        gElemTable.view[e] = 0;
        gElemTable.status[e] = 1;
        std::fill(std::begin(gElemTable.params[e]), std::end(gElemTable.params[e]), 0);
    }
}

void CopyFormatSymbolPaths()
{
    for (int32_t k = 0; k < 6; ++k) {
        const std::string& s = gCartoucheFormatTable.entry[k];
        SetField(gCadreSymbolPaths.path[k], 255, s.data(),
                 static_cast<int32_t>(std::min<size_t>(s.size(), 255)));
    }
}

void NewDrawing()
{
    SetupFolders(0);
    InitProgram();
    int32_t remembered = gModeRecord.folderMode;
    if (remembered == 1 && gFolderRecord.studyFolder.empty()) gModeRecord.folderMode = 0;
    ResetPlan();
    SetupFolders(1);
    int32_t adjusted = gModeRecord.folderMode;
    gModeRecord.folderMode = remembered;
    InitGraphics();
    gModeRecord.folderMode = adjusted;
    RefreshPlan();
    SetTitreFenetreLangue("Nouveau Plan", "New Drawing");
    ElemHook(0);
}

void StartNewDrawing()
{
    NewDrawing();
}

void FilterVueFamilies()
{
    int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t e = 1; e <= elems; ++e) {
        if (IsObjetVisible(kObjetElem, e) == 0) {
            gElemTable.status[e] = 0;
            continue;
        }
        static const char* const kStructure[] = {"POTO", "DALL", "SEUI", "LINT", "POUT", "ESCA", "LB3D"};
        bool structure = ElemCodeIs(e, "MUR", 3);
        for (const char* code : kStructure) structure = structure || ElemCodeIs(e, code, 4);
        if (structure) {
            gElemTable.phase[e] = 1;
            gElemTable.view[e] = 1;
        }
    }
    int32_t textes = std::clamp(gTexteTable.count, 0, kMaxTextes);
    for (int32_t t = 1; t <= textes; ++t) {
        if (IsObjetVisible(kObjetTexte, t) == 0)
            gTexteTable.status[t] = 0;
        else
            gTexteTable.view[t] = 1;
    }
    int32_t cotes = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    for (int32_t d = 1; d <= cotes; ++d) {
        if (IsObjetVisible(kObjetCote, d) == 0)
            gCoteBlock.current.status = 0;
        else
            gCoteBlock.current.view = 1;
        PutCote(d);
    }
    int32_t images = std::max(gImageArea.count, 0);
    for (int32_t i = 1; i <= images; ++i) {
        if (IsObjetVisible(kObjetImage, i) == 0)
            gImageArea.current.state = 0;
        else
            gImageArea.current.calque = 1;
        PutImage(i);
    }
    gCurrentCalque.current = 0;
    PlanLoadedHook();
    CreateDefaultCalques();

    gModeRecord.viewFamilyFilter = 1;
    gCurrentCalque.vueCount = 1;
    gCurrentCalque.current = 1;
    gCurrentCalque.cell[1] = 1;
    gCurrentCalque.phase[1] = 1;
    gGeneratorState.displayWord = 1;
    gPlanState.word[1] = 10;
    gPlanIdentity.cellNumber = 1;
    gVueTable.scale[1] = gPlanSettings.scale;
    gVueTable.paperFormat[1] = gPlanSettings.paperFormat;
    gColisTable.numberSwitch = 0;
    gPlanFlags.phasedDisplay = 0;
    if (gModeRecord.folderMode == 1) gPlanIdentity.proposalNumber = 1;
    gVueTable.redraw[1] = 0;
    PaintClotureFond(4);
}

void InitGrcoElem(int32_t e, int32_t n)
{
    ClearElem(e);
    InitElem(e, 0, -1, n, "GRCO", 0.0f);
    SetElemAttribs(e, 1, 3, 1, 0, ' ');
    if (IsElemSlot(e)) gElemTable.view[e] = 0;
}

void ClearColisVueWords()
{
    std::memset(gColisTable.presence, 0, sizeof gColisTable.presence);
    std::memset(gColisTable.variant, 0, sizeof gColisTable.variant);
}

}  // namespace korvane
