// The shared records of Korvane's plan model that the shell fills and every
// subsystem reads: program mode, roots, standard paths, plan settings, display
// flags, the identity of the plan on show and the library paths.
//
// Numbers are 32-bit integers and single-precision reals as the plan code uses
// them. Fixed-width texts are blank-padded char arrays without terminator; paths
// are std::string (no fixed path buffers), with '/' or '\' separators resolved by
// the platform's file layer. Each record is one global instance, in static storage.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace korvane {

// Program modes, fixed for the whole run.
enum ProgramMode : int32_t {
    kModeInteractive = 1,
    kModePresentation = 2,
    kModePresentationOperations = 3,
};

struct ModeRecord {
    int32_t walkwayFill = 0;       // 28 when RemplissagePasserelle is 1, else 0
    int32_t wallFill = 0;          // RemplissageMur (a 1 read from the file is stored as -2)
    int32_t walkwayFill2 = 0;      // 16 when RemplissagePasserelle is 1, else 0
    int32_t programMode = 0;       // ProgramMode
    int32_t folderMode = 0;        // Dossier: 1 = the plan lists work on study folders
    int32_t viewFamilyFilter = 0;  // 1 marks a single-view dressing proposal
    int32_t fastZoom = 0;          // ZoomRapide
    int32_t visualLine = 0;        // LigneVisuelle
    int32_t attraction = 0;        // Attraction (nothing acts on it)
    int32_t generatorMode = 0;     // read by the accessory generators; 0 at start-up
    int32_t rescaleWithScale = 0;  // 1: a scale change rescales texts and text zones
};

// The two roots of the system and the current study folder.
struct FolderRecord {
    std::string dataRoot;
    std::string installRoot;
    std::string studyFolder;    // empty = no study folder
    std::string keptStudyName;  // the study folder name kept by the presentation
};

// The ten standard paths (index 0 to 9 for entries 1 to 10).
struct FolderPaths {
    static constexpr int kCount = 10;
    std::string entry[kCount];
};

struct PlanSettings {
    float scaleFactor = 0.0f;       // f = 0.1 / current scale: sizes constant on paper are k / f
    int32_t paperFormat = 0;        // FormatPapier (codes of the paper-format module)
    int32_t scale = 0;              // Echelle: the n of 1/n
    int32_t titleBlockType = 0;     // TypeCartouche
    int32_t titleBlockOption = 0;   // per-calque title-block option word
    char unit[2] = {' ', ' '};      // Unite
    float arcFactor = 0.0f;         // FacteurDArc: angular step in degrees used to draw arcs
    int32_t drawingLanguage = 0;    // LangueDessin
    int32_t interfaceLanguage = 0;  // LangueMenu: 1 French, 2 English, 5 Russian
    int32_t backgroundColour = 0;   // CouleurFond
    int32_t inputType = 0;          // TypeSaisie
    int32_t printMotifs = 0;        // ImprimeMotifs
    int32_t shortcutType = 0;       // TypeRaccourcis
    char version[10] = {};          // VersionText
    float currentScale = 0.0f;      // the current scale as a real
    float currentScaleCopy = 0.0f;  // its copy
    float scaleAtLoad = 0.0f;       // the scale when the plan was loaded
    float scaleRatio1 = 1.0f;       // the two scale-ratio reals of the scale change
    float scaleRatio2 = 1.0f;
    float textSize1 = 2.0f;  // text-size reals reset with the plan
    float textSize2 = 2.5f;
    int32_t fontCode = 1;  // font code of the drawing layer's texts
    float pageOriginX = 0.0f;
    float pageOriginY = 0.0f;
    int32_t captureStamp = 0;       // a new capture is made when it changes
    int32_t widthOverride = 0;      // thin-lines override of the pens
    int32_t pageNumber = 0;         // page number drawn by the title block while printing
    int32_t cellOnShow = 0;         // number of the cell on show (plan files, cell names)
    float customSheetWidth = 0.0f;  // sheet size of paper format 99, in paper millimetres
    float customSheetHeight = 0.0f;
};

// The sheet size followed by the display flags.
struct PlanFlags {
    float sheetWidth = 0.0f;  // sheet size in plan units
    float sheetHeight = 0.0f;
    int32_t phasedDisplay = 0;  // written by the window procedure
    int32_t usPaper = 0;        // FormatUS
    int32_t landscape = 0;      // FormatPaysage
    int32_t personalLogo = 0;   // LogoPersonnel
};

// The plan on show.
struct PlanIdentity {
    int32_t studyNumberFromName = 0;
    char creationDate[6] = {};
    char clientName[40] = {};
    char titleField2[40] = {};
    char drawer[16] = {};
    int32_t cellNumber = 0;
    int32_t studyNumber = 0;     // aa * 10000 + eeee
    int32_t proposalNumber = 0;  // 0 = none
    int32_t planKind = 0;        // 2 and 3: plans with the works or the standard title block
    int32_t titleBlockWord = 0;
    int32_t offsetWord = 0;   // dressing files' offset word; 4 after the new-plan reset
    char fileName[255] = {};  // blank-padded; '%' as first character = no plan
    char titleField8[8] = {};
    char titleField16[16] = {};
};

// The zoom state of the view commands: zoom step count, pan step and the menu
// command word passed through by the input loop.
struct ZoomState {
    int32_t stepCount = 0;    // zoom steps per window height; 80 when 0 or less
    float panStep = 0.0f;     // window height / step count, plan units
    int32_t menuCommand = 0;  // command identifier of the last WM_COMMAND seen by the input loop
};

// The library paths built by the program start-up.
struct LibraryPaths {
    std::string plansFolder;
    std::string bibFolder;
    std::string symbFolder;
    std::string groupsFolder;
    std::string clientPlansFolder;
    std::string standardPlansFolder;
    char userName[50] = {};
    int32_t userNameLength = 0;
    std::string further1;
    std::string further2;
    std::string saveFile;
    std::string logoName;  // LogoNom
    std::string secondPlansFolder;
};

// Title-block texts per paper format: A0, A1, A2, A3, A4, A4 portrait.
struct CartoucheFormatTable {
    static constexpr int kCount = 6;
    std::string entry[kCount];
    std::string planEntry[kCount];  // six further paths a plan file carries; not used further
};

// The settings read from the settings file, with their defaults.
struct IniSettings {
    int32_t langueMenu = 0;
    int32_t langueDessin = 0;
    int32_t echelle = 0;
    std::string unite;
    int32_t couleurFond = 0;
    int32_t typeSaisie = 0;
    int32_t tailleCurseur = 0;
    int32_t facteurDArc = 0;
    int32_t imprimeMotifs = 0;
    int32_t typeRaccourcis = 0;
    int32_t dossier = 0;
    int32_t zoomRapide = 0;
    int32_t symboleInRacine = 0;
    int32_t attraction = 0;
    int32_t logoPersonnel = 0;
    std::string logoNom;
    int32_t typeCartouche = 0;
    std::string cartouche[CartoucheFormatTable::kCount];
    int32_t formatPapier = 0;
    int32_t formatUS = 0;
    int32_t formatPaysage = 0;
    int32_t cotesAssociatives = 0;
    int32_t cotesExtremites = 0;
    int32_t cotesPrecision = 0;
    int32_t cotesSupprimeZero = 0;
    std::string racine;
    int32_t remplissageMur = 0;
    int32_t remplissagePasserelle = 0;
    int32_t ligneVisuelle = 0;
    int32_t annuleMax = 0;
    int32_t annuleTempo = 0;
    int32_t annuleTempoNettoyage = 0;
    int32_t ecraser = 0;
    int32_t infosDemarrage = 0;
};

// The presentation settings (a section of the user's WIN.INI).
struct SlideSettings {
    int32_t timer = 0;      // Timer
    int32_t timerTps = 0;   // TimerTps
    int32_t boucle = 0;     // Boucle: start again after the last plan
    int32_t operation = 0;  // Operation: 1 = presentation with operations
};

extern ModeRecord gModeRecord;
extern FolderRecord gFolderRecord;
extern FolderPaths gFolderPaths;
extern PlanSettings gPlanSettings;
extern PlanFlags gPlanFlags;
extern PlanIdentity gPlanIdentity;
extern LibraryPaths gLibraryPaths;
extern ZoomState gZoomState;
extern CartoucheFormatTable gCartoucheFormatTable;
extern IniSettings gIniSettings;
extern SlideSettings gSlideSettings;

// The background colour word of PlanSettings: the palette index that erases.
inline int32_t BackgroundIndex()
{
    return gPlanSettings.backgroundColour;
}

// A direct colour code: 10000 + r + 256 g + 65536 b, saturated.
inline int32_t MakeCouleurRVB(int32_t r, int32_t g, int32_t b)
{
    const int64_t v =
        10000 + static_cast<int64_t>(r) + 256 * static_cast<int64_t>(g) + 65536 * static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Paper format codes of PlanSettings.
inline constexpr int32_t kFormatA0 = 0;
inline constexpr int32_t kFormatA3 = 3;
inline constexpr int32_t kFormatA4 = 4;
inline constexpr int32_t kFormatA4Upright = 10;
inline constexpr int32_t kFormatCustom = 99;

}  // namespace korvane
