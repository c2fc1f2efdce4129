/*
 * Reads the program settings from TALV.INI under the install root into an IniSettings record, then
 * copies them into the global records the plan code uses. LoadDefaultSettings or LoadSettings
 * fills gIniSettings and applies it; ApplySettings ends with ApplyFileSettings, which can also run
 * alone for the paper, scale, unit, dimension and fill part. The file also derives the install
 * root from the program path, builds the folder table, creates the data tree and loads the stroke
 * font tables. SetupFolders(0) must run first, since IniPath and the defaults read installRoot;
 * its other step reads dataRoot, which ApplySettings sets.
 */
#include "korvane/shell/settings.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

#include "korvane/base/cote_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/support.h"
#include "korvane/graphics/vector_font_tables.h"
#include "platform/app/resources.h"
#include "platform/app/window.h"
#include "platform/files/ini.h"
#include "platform/files/paths.h"
#include "platform/ui/folder_browser.h"

namespace korvane {
namespace {

constexpr std::string_view kSection = "Init";
// Empty means the real program path; only SetProgramPathForTests sets it.
std::string gProgramPathOverride;

std::string ProgramFilePath()
{
    return gProgramPathOverride.empty() ? plat::ProgramPath() : gProgramPathOverride;
}

}  // namespace

// Cuts at the last '/', and in interactive mode one level higher: "/opt/talv/prog/korvane" gives
// "/opt/talv/prog", or "/opt/talv" in interactive mode. A path without '/' is returned whole; with
// a single separator, interactive mode cuts at that separator ("a/b" gives "a").
std::string InstallRootFromProgramPath(std::string_view program, int32_t programMode)
{
    const size_t last = program.rfind('/');
    if (last == std::string::npos) return std::string(program);
    size_t cut = last;
    if (programMode == kModeInteractive) {
        const size_t secondLast = last == 0 ? std::string::npos : program.rfind('/', last - 1);
        cut = secondLast == std::string::npos ? program.find('/') : secondLast;
    }
    return std::string(program.substr(0, cut));
}

namespace {

// Truncates to width bytes; shorter text comes back unchanged.
std::string Cut(std::string text, size_t width)
{
    if (text.size() > width) text.resize(width);
    return text;
}

}  // namespace

std::string IniPath()
{
    return gFolderRecord.installRoot + "/TALV/TALV.INI";
}

void ReadIniString(std::string_view key, std::string& value, std::string_view section)
{
    // The current value is passed as the default, so a missing key leaves value as it was; an
    // empty section means "Init".
    value = plat::GetProfileString(IniPath(), section.empty() ? kSection : section, key, value);
}

int32_t ReadIniInt(std::string_view key, int32_t& value, std::string_view section)
{
    // The integer goes through its decimal text as the default, so a missing key keeps it;
    // otherwise it becomes what LeadingInteger makes of the stored text, and is also returned.
    std::string text = std::to_string(value);
    ReadIniString(key, text, section);
    value = plat::LeadingInteger(text);
    return value;
}

// racine defaults to installRoot and logoNom is built from it, so the install root must already be
// set.
void SetDefaultSettings(IniSettings& s)
{
    s.racine = gFolderRecord.installRoot;
    s.logoNom = s.racine + "/TALV/SYMB/LOGOS/logotalv";
    for (auto& text : s.cartouche) text.clear();
    s.dossier = 1;
    s.langueMenu = 1;
    s.formatPapier = 3;
    s.echelle = 100;
    s.unite = "MM";
    s.typeSaisie = 1;
    s.formatUS = 0;
    s.formatPaysage = 1;
    s.facteurDArc = 5;
    s.imprimeMotifs = 1;
    s.typeRaccourcis = 1;
    s.cotesAssociatives = 0;
    s.tailleCurseur = 80;
    s.zoomRapide = 1;
    s.langueDessin = 1;
    s.cotesExtremites = 0;
    s.couleurFond = 1;
    s.logoPersonnel = 1;
    s.cotesPrecision = 0;
    s.cotesSupprimeZero = 1;
    s.typeCartouche = 0;
    s.annuleMax = 10;
    s.annuleTempo = 10;
    s.annuleTempoNettoyage = 3;
    s.attraction = 1;
    s.remplissageMur = 16;
    s.remplissagePasserelle = 1;
    s.ligneVisuelle = 0;
    s.ecraser = 0;
    s.symboleInRacine = 0;
    s.infosDemarrage = 0;
}

void ReadSettings(IniSettings& s)
{
    // Each key is read over the value s already holds, so keys absent from the file keep the
    // earlier values: the defaults only if SetDefaultSettings ran first, which LoadSettings does
    // not do.
    ReadIniInt("Dossier", s.dossier);
    ReadIniInt("LangueMenu", s.langueMenu);
    ReadIniInt("FormatPapier", s.formatPapier);
    ReadIniInt("Echelle", s.echelle);
    ReadIniString("Unite", s.unite);
    // Only the first three characters are kept, e.g. "METRE" becomes "MET".
    s.unite = Cut(s.unite, 3);
    ReadIniInt("TypeSaisie", s.typeSaisie);
    ReadIniInt("FormatUS", s.formatUS);
    ReadIniString("Racine", s.racine);
    ReadIniInt("FormatPaysage", s.formatPaysage);
    ReadIniInt("FacteurDArc", s.facteurDArc);
    ReadIniInt("ImprimeMotifs", s.imprimeMotifs);
    ReadIniInt("TypeRaccourcis", s.typeRaccourcis);
    ReadIniInt("CotesAssociatives", s.cotesAssociatives);
    ReadIniInt("TailleCurseur", s.tailleCurseur);
    ReadIniInt("ZoomRapide", s.zoomRapide);
    ReadIniInt("LangueDessin", s.langueDessin);
    ReadIniInt("CotesExtremites", s.cotesExtremites);
    ReadIniInt("CouleurFond", s.couleurFond);
    ReadIniInt("LogoPersonnel", s.logoPersonnel);
    ReadIniString("LogoNom", s.logoNom);
    ReadIniInt("CotesPrecision", s.cotesPrecision);
    ReadIniInt("CotesSupprimeZero", s.cotesSupprimeZero);
    ReadIniInt("TypeCartouche", s.typeCartouche);
    // The names are listed in the order of the cartouche slots, the same order ApplySettings
    // copies into gCartoucheFormatTable.entry.
    static constexpr std::string_view kCartoucheKeys[CartoucheFormatTable::kCount] = {
        "CartoucheA0", "CartoucheA1", "CartoucheA2", "CartoucheA3", "CartoucheA4", "CartoucheA4V"};
    for (int i = 0; i < CartoucheFormatTable::kCount; ++i) ReadIniString(kCartoucheKeys[i], s.cartouche[i]);
    ReadIniInt("AnnuleMax", s.annuleMax);
    ReadIniInt("AnnuleTempo", s.annuleTempo);
    ReadIniInt("AnnuleTempoNettoyage", s.annuleTempoNettoyage);
    ReadIniInt("Attraction", s.attraction);
    ReadIniInt("RemplissageMur", s.remplissageMur);
    // A wall fill of 1 in the file is stored as -2, the plan code's "no fill".
    if (s.remplissageMur == 1) s.remplissageMur = -2;
    ReadIniInt("RemplissagePasserelle", s.remplissagePasserelle);
    ReadIniInt("LigneVisuelle", s.ligneVisuelle);
    ReadIniInt("Ecraser", s.ecraser);
    ReadIniInt("SymboleInRacine", s.symboleInRacine);
    ReadIniInt("InfosDemarrage", s.infosDemarrage);
}

void ApplySettings()
{
    const IniSettings& s = gIniSettings;
    // Copies the general settings into the program records; dataRoot comes from racine here, which
    // SetupFolders' second step may read.
    gModeRecord.folderMode = s.dossier;
    SetLanguage(s.langueMenu);
    gPlanSettings.inputType = s.typeSaisie;
    gFolderRecord.dataRoot = s.racine;
    gPlanFlags.landscape = s.formatPaysage;
    gPlanSettings.arcFactor = static_cast<float>(s.facteurDArc);
    gPlanSettings.printMotifs = s.imprimeMotifs;
    gPlanSettings.shortcutType = s.typeRaccourcis;
    gZoomState.stepCount = s.tailleCurseur;
    gModeRecord.fastZoom = s.zoomRapide;
    gPlanSettings.backgroundColour = s.couleurFond;
    gCoteBlock.endStyle = s.cotesExtremites;
    gPlanFlags.personalLogo = s.logoPersonnel;
    // The logo and cartouche names are cut to 255 bytes before being stored.
    gLibraryPaths.logoName = Cut(s.logoNom, 255);
    for (int i = 0; i < CartoucheFormatTable::kCount; ++i)
        gCartoucheFormatTable.entry[i] = Cut(s.cartouche[i], 255);
    gModeRecord.visualLine = s.ligneVisuelle;
    gModeRecord.attraction = s.attraction;
    ApplyFileSettings();
}

void ApplyFileSettings()
{
    const IniSettings& s = gIniSettings;
    gPlanSettings.paperFormat = s.formatPapier;
    gPlanSettings.scale = s.echelle;
    // The unit text is padded into the fixed-size unit field rather than stored as a string.
    StringToPaddedText(s.unite, gPlanSettings.unit, sizeof gPlanSettings.unit);
    gPlanSettings.titleBlockType = s.typeCartouche;
    gPlanSettings.drawingLanguage = s.langueDessin;
    gPlanFlags.usPaper = s.formatUS;
    gCoteBlock.precision = s.cotesPrecision;
    gCoteBlock.associative = s.cotesAssociatives;
    gCoteBlock.zeroTrim = s.cotesSupprimeZero;
    gModeRecord.wallFill = s.remplissageMur;
    const bool walkway = s.remplissagePasserelle == 1;
    // Walkway fill is on only for a value of exactly 1 (the default); any other value sets both
    // fill fields to 0.
    gModeRecord.walkwayFill = walkway ? 28 : 0;
    gModeRecord.walkwayFill2 = walkway ? 16 : 0;
}

void LoadDefaultSettings()
{
    // Defaults are written over every field before applying, so no earlier file value survives.
    SetDefaultSettings(gIniSettings);
    ApplySettings();
}

void LoadSettings()
{
    // Reads over what gIniSettings already holds, then applies; keys missing from the file keep
    // those values.
    ReadSettings(gIniSettings);
    ApplySettings();
}

void SetProgramPathForTests(std::string path)
{
    gProgramPathOverride = std::move(path);
}

// Step 0 derives the install root, fills folder entries 0 to 7 under it and, in interactive mode,
// creates the data tree and program folders. Any other step sets entries 8 and 9 under dataRoot
// when symboleInRacine is nonzero, else under installRoot.
void SetupFolders(int32_t step)
{
    if (step == 0) {
        gFolderRecord.installRoot = InstallRootFromProgramPath(ProgramFilePath(), gModeRecord.programMode);
        const std::string& root = gFolderRecord.installRoot;
        static constexpr std::string_view kInstallPaths[8] = {
            "/talv/prog/images/", "/talv/prog/symb/", "/talv/prog/exe/",   "/talv/prog/fic/",
            "/talv/svg/",         "/talv/svg/fic/",   "/talv/lexique.lex", "/talv/lexique.b~k"};
        for (int i = 0; i < 8; ++i) gFolderPaths.entry[i] = root + std::string(kInstallPaths[i]);
        if (gModeRecord.programMode == kModeInteractive) {
            CreateDataTree(root);
            static constexpr std::string_view kProgramFolders[] = {
                "prog",
                "prog\\fic",
                "prog\\fic\\Modelisation",
                "prog\\fic\\Modelisation\\Mod\xE8les Param\xE9tr\xE9s",
                "svg",
                "svg\\fic",
                "bib",
                "symb",
                "groupes",
                "tsf",
                "coupes",
                "MesGrues",
                "csa",
                "zip"};
            // CreateDataTree has already made the root and its TALV folder, so these subfolders
            // have a parent to be created in.
            for (std::string_view name : kProgramFolders) MakeDataSubfolder(name);
        }
    } else {
        const std::string& root =
            gIniSettings.symboleInRacine != 0 ? gFolderRecord.dataRoot : gFolderRecord.installRoot;
        gFolderPaths.entry[8] = root + "/talv/bib/";
        gFolderPaths.entry[9] = root + "/talv/symb/";
    }
}

void CreateDataTree(std::string_view root)
{
    const std::string base(root);
    // The root and its TALV folder are made before the listed subfolders, which sit inside them.
    plat::MakeDirectory(base);
    plat::MakeDirectory(base + "/TALV/");
    static constexpr std::string_view kDataFolders[] = {"BETON",
                                                        "HABI",
                                                        "PLANS",
                                                        "PLANS ANNULES",
                                                        "PLANS ANNULES\\BETON",
                                                        "PLANS ANNULES\\HABI",
                                                        "PLANS ANNULES\\PLANS",
                                                        "PLANS ANNULES\\IMAGES",
                                                        "plansstandards",
                                                        "commande",
                                                        "PLANS ANNULES\\COMMANDE",
                                                        "Demos",
                                                        "Dossiers",
                                                        "images",
                                                        "vue3D",
                                                        "Vue3D\\Sup",
                                                        "Vue3D\\Beton",
                                                        "Vue3D\\Habi",
                                                        "LISTES",
                                                        "LISTES\\Excel"};
    for (std::string_view name : kDataFolders) plat::MakeDirectory(base + "/TALV/" + std::string(name));
}

void MakeDataSubfolder(std::string_view name)
{
    plat::MakeDirectory(gFolderRecord.installRoot + "/TALV/" + std::string(name));
}

// A cancelled browse clears path; a chosen path gets a trailing separator, e.g. "/home/x/plans"
// becomes "/home/x/plans/", and an empty choice becomes "/". The title is French only for
// kLangueFrancais, English for any other language; newStyle is ignored.
void BrowseSettingsFolder(std::string& path, plat::Window* owner, int32_t /*newStyle*/)
{
    const char* title =
        gPlanSettings.interfaceLanguage == kLangueFrancais ? "Selectionnez un dossier" : "Select a folder";
    const std::optional<std::string> chosen = plat::BrowseForFolder(owner, title, plat::NativePath(path));
    if (!chosen) {
        path.clear();
        return;
    }
    path = *chosen;
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
}

void LoadStrokeFonts()
{
    // Each table is copied whole, and only from a resource of exactly its size.
    const auto load = [](int32_t id, void* table, size_t size) {
        // A missing resource or one of another size leaves the table as it was and returns false.
        const std::optional<std::string> bytes = plat::LoadBinaryResource(id);
        if (!bytes || bytes->size() != size) return false;
        std::memcpy(table, bytes->data(), size);
        return true;
    };
    // The two loads are independent: a failure of the first still lets the second run, each
    // reporting its own error.
    if (!load(103, &gPoliceContour, sizeof gPoliceContour))
        ShowError("Impossible de charger PoPol ou taille incompatible!", "Unable to load Police1");
    if (!load(104, &gPoliceTrait, sizeof gPoliceTrait))
        ShowError("Impossible de charger Police1 ou taille incompatible!", "Unable to load Police2");
}

void VersionText(char (&field)[10])
{
    // Exactly ten bytes fill the ten-char field with no terminating null, so the field must be
    // read as fixed-width text, not a C string.
    std::memcpy(field, "6,10,11,01", 10);
}

}  // namespace korvane
