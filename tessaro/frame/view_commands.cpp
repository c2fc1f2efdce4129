// The view's command table: the display, camera, background, text-colour,
// slide-show, export and printing commands with their menu texts, buttons,
// actions and check and enable rules.
#include <optional>

#include "tessaro/app/frame_context.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/scene_env.h"

namespace tessaro {

namespace {

// The picture of the slide show's start, after the viewpoint buttons' in the strip.
constexpr int32_t kStartSlideShowPicture = 40;

// A command with a check mark that is always enabled, marked when on is true.
CommandState Check(bool on)
{
    return {true, true, on};
}

// A plain command without a check mark, enabled as given.
CommandState EnabledWhen(bool enabled)
{
    return {enabled, false, false};
}

}  // namespace

// The table is built once, on the first call, and the span points into that static array for the
// rest of the program. Each entry gives the id, the action name, menu texts in both languages, an
// accelerator, the tool-bar button, what the command does and, when not null, how its enabled and
// checked state follows from the view.
std::span<const Command<CViewerView>> CViewerView::Commands()
{
    using V = CViewerView;
    // The colour dialog, then the colour (0 to 1 each) applied.
    static constexpr auto chosenColour = [](V& v, void (*apply)(V&, float, float, float)) {
        // Without a colour dialog hook, or when the dialog gives no colour, nothing is applied and
        // the view keeps its colour.
        if (!v.dialogs.chooseColour) return;
        // The colour comes packed as 0xRRGGBB: 0x3A75C4 gives red 58 / 255 ≈ 0.227, green 117 /
        // 255 ≈ 0.459 and blue 196 / 255 ≈ 0.769.
        if (std::optional<uint32_t> rgb = v.dialogs.chooseColour())
            apply(v, ((*rgb >> 16) & 0xFF) / 255.0f, ((*rgb >> 8) & 0xFF) / 255.0f, (*rgb & 0xFF) / 255.0f);
    };
    static constexpr auto setDisplayMode = [](V& v, int32_t mode) {
        // The chained assignment stores the mode both in the view and in the preferences'
        // settings, so the two stay equal. The entries below use 1 for points, 2 for wire frame, 3
        // for filled faces and 4 for textured.
        v.displayMode = v.context_.preferences.settings.displayMode = mode;
    };
    static constexpr auto setShadeModel = [](V& v, int32_t model) {
        // The model is stored even when no GL context can be made current, so the check mark
        // follows the choice; the GL state itself only changes with a current context. 2 selects
        // GL_SMOOTH, any other value GL_FLAT.
        v.shadeModel = model;
        if (v.MakeCurrent()) glShadeModel(model == 2 ? GL_SMOOTH : GL_FLAT);
    };
    // The entries are listed in the order that Commands() returns, which is also the order
    // CreateViewActions and RefreshViewActions walk.
    static const Command<V> table[] = {
        {kCmdPoints,
         "display-points",
         {"points", "points"},
         nullptr,
         {5, {"Affichage en points", "Points display"}, true},
         [](V& v) { setDisplayMode(v, 1); },
         [](const V& v) { return Check(v.displayMode == 1); }},
        {kCmdWireFrame,
         "display-wire-frame",
         {"filaire", "wire frame"},
         nullptr,
         {6, {"Affichage filaire", "Wire-frame display"}},
         [](V& v) { setDisplayMode(v, 2); },
         [](const V& v) { return Check(v.displayMode == 2); }},
        {kCmdFilledFaces,
         "display-filled-faces",
         {"faces pleines", "Filled faces"},
         nullptr,
         {7, {"Affichage en faces pleines", "Filled faces display"}},
         [](V& v) { setDisplayMode(v, 3); },
         [](const V& v) { return Check(v.displayMode == 3); }},
        {kCmdTextured,
         "display-textured",
         {"textures", "textured"},
         nullptr,
         {8, {"Affichage texturé", "Textured display"}},
         [](V& v) { setDisplayMode(v, 4); },
         [](const V& v) { return Check(v.displayMode == 4); }},
        {kCmdBoundingBox,
         "bounding-box",
         {"Bounding box", "Bounding box"},
         nullptr,
         {9, {"Bounding box", "Bounding box"}, true},
         [](V& v) { v.ToggleSwitch(gSceneEnv.boundingBoxFlag); },
         [](const V&) { return Check(gSceneEnv.boundingBoxFlag != 0); }},
        {kCmdEdges,
         "polygon-edges",
         {"Contours polygones", "Polygons edge"},
         nullptr,
         {10, {"Contours polygones", "Polygons edge"}},
         [](V& v) { v.ToggleSwitch(v.edges); },
         [](const V& v) { return Check(v.edges != 0); }},
        {kCmdNormals,
         "vertex-normals",
         {"Normales des sommets", "Normals"},
         nullptr,
         {11, {"Normales des sommets", "Normals"}},
         [](V& v) { v.ToggleSwitch(v.normals); },
         [](const V& v) { return Check(v.normals != 0); }},
        {kCmdSmooth,
         "shade-smooth",
         {"mode SMOOTH", "mode SMOOTH"},
         nullptr,
         {},
         [](V& v) { setShadeModel(v, 2); },
         [](const V& v) { return Check(v.shadeModel == 2); }},
        {kCmdFlat,
         "shade-flat",
         {"mode FLAT", "mode FLAT"},
         nullptr,
         {},
         [](V& v) { setShadeModel(v, 1); },
         [](const V& v) { return Check(v.shadeModel == 1); }},
        {kCmdRenderSettings,
         "render-settings",
         {"Configuration du rendu", "Configurate Render"},
         nullptr,
         {},
         [](V& v) {
             // When a dialog hook is left unset these commands do nothing, though OnCommand still
             // invalidates the view.
             if (v.dialogs.renderSettings) v.dialogs.renderSettings();
         },
         nullptr},
        {kCmdGLInfo,
         "gl-info",
         {"info GL/WIN32", "info GL/WIN32"},
         nullptr,
         {},
         [](V& v) {
             if (v.dialogs.glInfo) v.dialogs.glInfo();
         },
         nullptr},
        {kCmdAutoElevation,
         "auto-elevation",
         {},
         nullptr,
         {16, {"elevation auto", "Auto elevation"}},
         [](V& v) { v.ToggleAuto(v.autoElevation, 1); },
         [](const V& v) { return Check(v.autoElevation == 1); }},
        {kCmdAutoRotateLeft,
         "auto-rotate-left",
         {},
         nullptr,
         {14, {"rotation gauche auto", "Auto rotation to the left"}},
         [](V& v) { v.ToggleAuto(v.autoRotation, 1); },
         [](const V& v) { return Check(v.autoRotation == 1); }},
        {kCmdAutoRotateRight,
         "auto-rotate-right",
         {},
         nullptr,
         {15, {"rotation droite auto", "Auto rotation to the right"}},
         [](V& v) { v.ToggleAuto(v.autoRotation, 2); },
         [](const V& v) { return Check(v.autoRotation == 2); }},
        {kCmdFreeMode,
         "free-mode",
         {"mode libre", "Free mode"},
         nullptr,
         {},
         [](V& v) { v.SetCameraMode(kCameraFree); },
         [](const V& v) { return Check(v.cameraMode == kCameraFree); }},
        {kCmdVisualisationMode,
         "visualisation-mode",
         {"mode Visualisation", "Visualisation mode"},
         nullptr,
         {},
         [](V& v) { v.SetCameraMode(kCameraVisualisation); },
         [](const V& v) { return Check(v.cameraMode == kCameraVisualisation); }},
        {kCmdViewpointMode,
         "viewpoint-mode",
         {"point de vue", nullptr},
         nullptr,
         {},
         [](V& v) { v.SetCameraMode(kCameraViewpoint); },
         [](const V& v) { return Check(v.cameraMode == kCameraViewpoint); }},
        {kCmdAutoDescent,
         "auto-descent",
         {},
         nullptr,
         {17, {"descente auto", "Auto descent"}},
         [](V& v) { v.ToggleAuto(v.autoElevation, 2); },
         [](const V& v) { return Check(v.autoElevation == 2); }},
        {kCmdGround,
         "ground",
         {},
         nullptr,
         {12, {"affichage du quadrillage", "Grid display"}},
         [](V& v) {
             v.ToggleSwitch(v.ground);
             // The preference copies the value after the toggle, so it holds the new state. Ground
             // is checked only at exactly 1, while sky counts any non-zero value.
             v.context_.preferences.settings.ground = v.ground;
         },
         [](const V& v) { return Check(v.ground == 1); }},
        {kCmdSky,
         "sky",
         {"Activer le ciel", "With skybox"},
         nullptr,
         {},
         [](V& v) {
             v.ToggleSwitch(v.sky);
             v.context_.preferences.settings.sky = v.sky;
         },
         [](const V& v) { return Check(v.sky != 0); }},
        {kCmdExportCAD,
         "export-cad",
         {"Export CAO", "CAD Export"},
         nullptr,
         {18, {"Export vers application CAO", "Export to a CAD application"}},
         [](V& v) {
             // Enabled only with a loaded model, and OnCommand refuses to run a disabled command,
             // so through OnCommand the hook runs only with a model loaded.
             if (v.dialogs.exportToCAD) v.dialogs.exportToCAD();
         },
         [](const V& v) { return EnabledWhen(v.ModelLoaded()); }},
        {kCmdBackgroundWhite,
         "background-white",
         {"Blanc", "White"},
         nullptr,
         {},
         [](V& v) {
             // backgroundChoice decides which of the three background items is checked: 1 blue, 2
             // white, 3 custom.
             v.backgroundChoice = 2;
             v.SetBackgroundColour(1, 1, 1);
         },
         [](const V& v) { return Check(v.backgroundChoice == 2); }},
        {kCmdBackgroundBlue,
         "background-blue",
         {"Bleu", "Blue"},
         nullptr,
         {},
         [](V& v) {
             v.backgroundChoice = 1;
             v.SetBackgroundColour(0.23f, 0.46f, 0.77f);
         },
         [](const V& v) { return Check(v.backgroundChoice == 1); }},
        {kCmdBackgroundCustom,
         "background-custom",
         {"Couleur personnalisée...", "Your color..."},
         nullptr,
         {},
         [](V& v) {
             chosenColour(v, [](V& view, float r, float g, float b) {
                 // The custom choice is set only inside the apply callback, so dismissing the
                 // colour dialog keeps the earlier choice checked.
                 view.backgroundChoice = 3;
                 view.SetBackgroundColour(r, g, b);
             });
         },
         [](const V& v) { return Check(v.backgroundChoice == 3); }},
        {kCmdTextWhite,
         "text-white",
         {"Blanc", "White"},
         nullptr,
         {},
         [](V& v) { v.SetTextColour(1, 1, 1); },
         nullptr},
        {kCmdTextBlack,
         "text-black",
         {"Noir", "Black"},
         nullptr,
         {},
         [](V& v) { v.SetTextColour(0, 0, 0); },
         nullptr},
        {kCmdTextCustom,
         "text-custom",
         {"couleur personnalisée", "Own color"},
         nullptr,
         {},
         [](V& v) {
             // Unlike the background commands, the text-colour commands have no state rule and
             // record no choice field.
             chosenColour(v, [](V& view, float r, float g, float b) { view.SetTextColour(r, g, b); });
         },
         nullptr},
        {kCmdToggleFreeMode,
         "toggle-free-mode",
         {"Passage mode libre", "Free Mode"},
         "<Control>f",
         {13, {"Passage mode libre", "Free mode switch"}, true},
         [](V& v) {
             // Visualisation mode switches to free mode; free or viewpoint mode switches back to
             // visualisation.
             v.SetCameraMode(v.cameraMode == kCameraVisualisation ? kCameraFree : kCameraVisualisation);
         },
         nullptr},
        {kCmdNextSlide,
         "next-slide",
         {"Vue Suivante", "Next View"},
         nullptr,
         {21, {"Vue Suivante", "Next View"}},
         [](V& v) { v.OnNextSlide(); },
         [](const V& v) { return EnabledWhen(v.InSlideShow()); }},
        {kCmdPreviousSlide,
         "previous-slide",
         {"Vue Précédente", "Previous View"},
         nullptr,
         {19, {"Vue Précédente", "Previous View"}, true},
         [](V& v) { v.OnPreviousSlide(); },
         [](const V& v) { return EnabledWhen(v.InSlideShow()); }},
        {kCmdStopDiaporama,
         "start-stop-slide-show",
         {},
         nullptr,
         // While the show is paused the button offers to start it.
         {20,
          {"Arrête le diaporama", "Stops the slide show"},
          false,
          kStartSlideShowPicture,
          {"Lance le diaporama", "Starts the slide show"}},
         [](V& v) { v.OnStopDiaporama(); },
         [](const V& v) {
             // Enabled only during a slide show, and the checked flag carries the paused state.
             return CommandState{v.InSlideShow(), true, v.paused != 0};
         }},
        {kCmdDiaporamaSettings,
         "slide-show-settings",
         {"Paramétrage", "Parameters.."},
         nullptr,
         {},
         [](V& v) { v.OnDiaporamaSettings(); },
         [](const V& v) { return EnabledWhen(v.InSlideShow()); }},
        {kCmdSaveDiaporama,
         "save-slide-show",
         {"Sauvegarder", "Save"},
         nullptr,
         {},
         [](V& v) { v.SaveDiaporama(); },
         [](const V& v) { return EnabledWhen(v.InSlideShow()); }},
        // Outside slide shows the caption's check mark is cleared.
        {kCmdShowCaption,
         "show-caption",
         {"Voir les Informations", nullptr},
         nullptr,
         {},
         [](V& v) { v.ToggleSwitch(v.captionShown); },
         [](const V& v) {
             // Both the enabled flag and the check need a running slide show, so captionShown may
             // stay set underneath while no mark shows.
             return CommandState{v.InSlideShow(), true, v.InSlideShow() && v.captionShown != 0};
         }},
        {kCmdPrint,
         "print",
         {"_Imprimer...", "_Print..."},
         "<Control>p",
         {3, {"Imprimer", "Print"}, true},
         [](V& v) {
             // The three print commands share one hook and each passes its own id, so the printing
             // code tells print, direct print and preview apart.
             if (v.dialogs.print) v.dialogs.print(kCmdPrint);
         },
         nullptr},
        {kCmdPrintDirect,
         "print-direct",
         {},
         nullptr,
         {},
         [](V& v) {
             if (v.dialogs.print) v.dialogs.print(kCmdPrintDirect);
         },
         nullptr},
        {kCmdPrintPreview,
         "print-preview",
         {"Aperçu a_vant impression", "Print Pre_view"},
         nullptr,
         {},
         [](V& v) {
             if (v.dialogs.print) v.dialogs.print(kCmdPrintPreview);
         },
         nullptr},
    };
    return table;
}

bool CViewerView::OnCommand(int32_t id)
{
    // Viewpoint ids are handled by their range before the table is searched, and they always count
    // as handled.
    if (id >= kCmdFirstViewpoint && id <= kCmdLastViewpoint) {
        OnViewpoint(id);
        return true;
    }
    const Command<CViewerView>* command = FindCommand(Commands(), id);
    // False is returned only for an id that is neither in the viewpoint range nor in the table.
    if (!command) return false;
    // A disabled command does nothing, as its greyed menu item and button.
    if (!StateOf(*command, *this).enabled) return true;
    command->run(*this);
    // Every command that runs invalidates the view, so the window repaints with the change; a
    // refused command and the viewpoint branch return before this.
    Invalidate();
    return true;
}

// Gives a command's state without running it: the same StateOf result whose enabled flag OnCommand
// tests.
CommandState CViewerView::QueryCommand(int32_t id) const
{
    const Command<CViewerView>* command = FindCommand(Commands(), id);
    // An unknown id gets a default-constructed CommandState.
    return command ? StateOf(*command, *this) : CommandState{};
}

}  // namespace tessaro
