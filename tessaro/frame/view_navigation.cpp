// The view's camera handling: reset and fit, mouse gestures, keys, the 40 ms
// camera timer, viewpoints; and the slide-show commands with the slide timer.
#include "tessaro/frame/viewer_view.h"

#include <cmath>

#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/paths.h"
#include "platform/ui/save_dialog.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

// Turns input into camera moves and drives the slide show. Mouse drags are measured from the
// anchor that OnButtonDown sets and OnMouseMove moves along. Keys map to reset, help, free mode,
// the high-quality frame and full screen. The camera timer applies the automatic spins only in
// visualisation mode. The slide timer moves the show on through OnNextSlide, and OnStopDiaporama
// both toggles the pause and restarts that timer with the current slide's tempo. Viewpoint
// commands place the camera on the scene's markers, shifted by the same centre offset that
// RenderScene gives the model.
void CViewerView::SetCameraMode(int32_t mode)
{
    cameraMode = mode;
    camera.ChangeMode(mode);
}

void CViewerView::ResetView()
{
    // Between the slides of a running show the camera keeps its place, also
    // while the next slide's model is not on show yet.
    if (context_.DiaporamaMode && context_.DiaporamaStarting != 1) return;
    // Read before the camera is touched; with no model the camera gets a fixed default pose
    // instead of one fitted to the scene.
    const bool loaded = ModelLoaded();
    camera.Reset();
    camera.Apply();
    // Stops any automatic spin and pauses the show, so OnTimer's slide branch returns until
    // OnStopDiaporama resumes it.
    autoRotation = autoElevation = 0;
    paused = 1;
    if (loaded) {
        const float extent = document->Scene().box.largestExtent;
        // The fit distance comes from the scene's largest extent and is kept even in visualisation
        // mode; an extent of 10 gives cos(0.2617993875)·10/sin(0.7853981625) ≈ 0.966·10/0.707 ≈
        // 13.66.
        fittedDistance = static_cast<float>(std::cos(0.2617993875) * extent / std::sin(0.7853981625));
        if (cameraMode == kCameraVisualisation) {
            camera.Rotate(15, 0);
            // Visualisation sets its orbit distance directly instead of advancing: an extent of 10
            // gives 10/0.707·2/3 ≈ 9.43.
            camera.distance = static_cast<float>(extent / std::sin(0.7853981625) * 0.6666666666666666);
        } else {
            camera.Rotate(10, 0);
            camera.Advance(fittedDistance);
        }
    } else if (cameraMode == kCameraVisualisation) {
        camera.Rotate(10, 0);
    } else {
        camera.Advance(20);
        camera.Rotate(10, 0);
    }
}

void CViewerView::OnButtonDown(int32_t x, int32_t y)
{
    lastMouseX = x;
    lastMouseY = y;
}

void CViewerView::OnMouseMove(uint32_t keyFlags, int32_t x, int32_t y)
{
    // -1 is the sentinel that OnInitialUpdate sets; moves before the first button press have no
    // anchor and are ignored.
    if (lastMouseX == -1 || lastMouseY == -1) return;
    const float dx = static_cast<float>(x - lastMouseX);
    // Y is flipped, so dy is positive when the pointer moves towards a smaller y.
    const float dy = static_cast<float>(lastMouseY - y);
    bool acted = false;
    // The branches below are not exclusive: a left drag with Shift both rotates and runs the
    // middle-button branch in the same move.
    if (keyFlags & plat::kModLeftButton) {
        // In visualisation only the second Rotate axis follows the drag: 15 px to the right gives
        // Rotate(0, 5).
        if (cameraMode == kCameraVisualisation)
            camera.Rotate(0, dx / 3);
        else
            camera.Rotate(-0.2f * dy, 0.2f * dx);
        acted = true;
    }
    // A right drag zooms by dy/7, so a dy of 14 advances 2; viewpoint mode keeps its fixed eye.
    if ((keyFlags & plat::kModRightButton) && cameraMode != kCameraViewpoint) {
        camera.Advance(dy / 7);
        acted = true;
    }
    if ((keyFlags & (plat::kModMiddleButton | plat::kModShift)) && cameraMode != kCameraViewpoint) {
        if (cameraMode == kCameraFree) {
            camera.Elevate(0.05f * dy);
            camera.Strafe(0.05f * dx);
        } else if (!(keyFlags & plat::kModControl)) {
            camera.Rotate(0.05f * dy, 0);
        } else {
            camera.Elevate(-0.05f * dy);
            camera.Strafe(-0.05f * dx);
        }
        acted = true;
    }
    // The anchor follows the pointer even when nothing acted, so each move is measured from the
    // last one.
    lastMouseX = x;
    lastMouseY = y;
    if (acted) Invalidate();
}

void CViewerView::OnKeyDown(uint32_t key)
{
    switch (key) {
        case plat::kKeyEscape:
            ResetView();
            break;
        case plat::kKeyF1 + 1:  // F2
            ToggleSwitch(helpShown);
            break;
        case plat::kKeyF1 + 2:  // F3
            OnCommand(kCmdToggleFreeMode);
            break;
        case plat::kKeyF1 + 4:  // F5
            // Set, not toggled; OnDraw takes the eight-pass path for as long as it stays 1.
            highQuality = 1;
            break;
        default:
            break;
    }
    Invalidate();
}

void CViewerView::OnChar(uint32_t code)
{
    if (code == 'f' || code == 'F') {
        if (dialogs.toggleFullScreen) dialogs.toggleFullScreen();
    }
}

void CViewerView::OnTimer(uintptr_t id)
{
    if (id == kSlideTimer) {
        // A show that ended (a file opened over it) moves on no more.
        if (paused || !context_.DiaporamaMode) return;
        // OnNextSlide may show a new slide, and ResetView, for one, zeroes these; saving and
        // restoring them keeps the user's automatic spin across the slide change.
        const int32_t rotation = autoRotation, elevation = autoElevation;
        OnNextSlide();
        autoRotation = rotation;
        autoElevation = elevation;
        return;
    }
    // The camera timer spins only in visualisation mode; any other timer id is ignored.
    if (id != kCameraTimer || cameraMode != kCameraVisualisation) return;
    bool acted = false;
    const DiapositiveRecord* slide = context_.CurrentSlide();
    // A paused show stops the slide's own spin, but not the user's automatic spin below.
    if (context_.DiaporamaMode && !paused && slide && slide->rotation) {
        camera.Rotate(0, 1);
        acted = true;
    }
    if (autoRotation) {
        // A value of 1 spins one way and any other non-zero value the other; with the slide's spin
        // on, autoRotation -1 cancels it within the same tick.
        camera.Rotate(0, autoRotation == 1 ? 1.0f : -1.0f);
        acted = true;
    }
    if (autoElevation) {
        camera.Rotate(autoElevation == 1 ? 1.0f : -1.0f, 0);
        acted = true;
    }
    if (acted) Invalidate();
}

void CViewerView::OnViewpoint(int32_t id)
{
    // Free mode is set first, so every early return below leaves the camera in free mode rather
    // than on a stale viewpoint.
    SetCameraMode(kCameraFree);
    if (!ModelLoaded()) return;
    const CScene& scene = document->Scene();
    const CVertex& centre = scene.box.centre;
    // Markers are shifted by the box centre in x and z only, which matches the translation
    // RenderScene gives the model.
    auto moved = [&](const CVertex& p) { return CVector3D(p.x - centre.x, p.y, p.z - centre.z); };
    // Ids first to first+9 are direction markers, which set eye and target; first+10 falls in
    // neither range and does nothing; first+11 onward are point markers, so first+12 picks point
    // marker 1.
    if (id >= kCmdFirstViewpoint && id <= kCmdFirstViewpoint + 9) {
        const int32_t k = id - kCmdFirstViewpoint;
        if (k >= scene.directionMarkerCount) return;
        camera.eye = moved(scene.directionMarkers[k].from);
        camera.target = moved(scene.directionMarkers[k].to);
    } else if (id >= kCmdFirstViewpoint + 11 && id <= kCmdLastViewpoint) {
        const int32_t k = id - (kCmdFirstViewpoint + 11);
        if (k >= scene.pointMarkerCount) return;
        // Point markers move only the target; the eye stays where it was.
        camera.target = moved(scene.pointMarkers[k]);
    } else {
        return;
    }
    camera.direction = camera.target - camera.eye;
    // Viewpoint mode blocks zoom and pan in OnMouseMove, which leaves only left-drag rotation.
    SetCameraMode(kCameraViewpoint);
    Invalidate();
}

void CViewerView::OnNextSlide()
{
    if (context_.slideCount <= 0) return;
    if (context_.currentSlide < context_.slideCount - 1) {
        ++context_.currentSlide;
    } else {
        // After the last slide the show wraps to 0, so with 3 slides index 2 goes to 0; the close
        // is only posted, so the first slide is still shown before the window handles it.
        if (context_.CloseAfterLastSlide && window_) plat::PostMessage(window_, plat::kMsgClose);
        context_.currentSlide = 0;
    }
    // The pause state survives whatever showing the slide does to it; once a slide shows,
    // DiaporamaStarting 0 makes ResetView keep the camera from then on.
    const int32_t wasPaused = paused;
    if (context_.ShowDiaporamaSlide()) context_.DiaporamaStarting = 0;
    paused = wasPaused;
}

void CViewerView::OnPreviousSlide()
{
    if (context_.slideCount <= 0) return;
    // Wraps from the first slide to the last: with 3 slides, index 0 goes to 2.
    context_.currentSlide = context_.currentSlide > 0 ? context_.currentSlide - 1 : context_.slideCount - 1;
    const int32_t wasPaused = paused;
    if (context_.ShowDiaporamaSlide()) context_.DiaporamaStarting = 0;
    paused = wasPaused;
}

void CViewerView::OnStopDiaporama()
{
    // A toggle: it pauses a running show and resumes a paused one.
    paused = paused ? 0 : 1;
    // The timer is killed in both cases, so resuming never leaves two slide timers running.
    if (window_) plat::KillTimer(window_, kSlideTimer);
    const DiapositiveRecord* slide = context_.CurrentSlide();
    // On resume the period comes from the current slide's tempo, or from kDefaultTempo when there
    // is no current slide.
    if (!paused && window_)
        plat::SetTimer(window_, kSlideTimer, SlideTimerPeriod(slide ? slide->tempo : kDefaultTempo));
}

void CViewerView::OnDiaporamaSettings()
{
    // Cleared so that the toggle below always ends paused, with the slide timer stopped while the
    // editor is open.
    paused = 0;
    OnStopDiaporama();
    if (dialogs.diaporamaEditor) dialogs.diaporamaEditor();
}

namespace {

// Tells that the show saved will not find the models of some slides (from 0).
std::string UnreachableModelsText(const std::vector<int32_t>& slides, uint16_t language)
{
    // Indices arrive from 0 and are shown from 1: {0, 2} gives "1, 3" with the plural wording.
    const bool one = slides.size() == 1;
    std::string numbers;
    for (const int32_t j : slides) numbers += (numbers.empty() ? "" : ", ") + std::to_string(j + 1);
    return std::string(InterfaceText{"Le diaporama est enregistré, mais il ne trouvera pas le modèle ",
                                     "The slide show is saved, but it will not find the model of "}
                           .In(language)) +
           (one ? InterfaceText{"de la diapositive ", "slide "}
                : InterfaceText{"des diapositives ", "slides "})
               .In(language) +
           numbers +
           InterfaceText{" : depuis son dossier, aucun chemin qu'un diaporama peut contenir n'y mène (",
                         ": from its folder, no path a slide show can hold leads there (at most "}
               .In(language) +
           std::to_string(kModelPathMax) +
           InterfaceText{" caractères au plus, sans le texte « vide »).",
                         " characters, without the text \"vide\")."}
               .In(language);
}

}  // namespace

void CViewerView::SaveDiaporama()
{
    plat::SaveFileRequest request;
    request.title = InterfaceText{"Sauvegarder", "Save"}.In(language);
    request.language = language;
    request.filterName = InterfaceText{"Fichier TALV (*.vsh)", "TALV file (*.vsh)"}.In(language);
    request.pattern = "*.vsh";
    // In the show's own folder, with no name proposed.
    const std::string showFolder = plat::FullPath(context_.DiaporamaFolder);
    // The dialog opens in the show's folder only when one is set and exists.
    if (!context_.DiaporamaFolder.empty() && plat::DirectoryExists(showFolder))
        request.initialFolder = showFolder;
    request.complete = [](const std::string& chosen, int32_t) {
        // The chosen name goes through FileNameOfKind for the slide-show kind before it is
        // returned.
        return FileNameOfKind(chosen, DocumentKind::SlideShow);
    };
    const std::optional<std::string> path = plat::AskSaveFileName(window_, request);
    if (!path) return;
    // The show on screen stays as it is: only the file written has its model
    // paths made to lead from its own folder.
    const DiapositiveTable none;
    // With no slide table an empty one is saved, so a file is still written.
    const DiaporamaSaving saving = SaveDiaporamaAs(*path, context_.DiaporamaFolder, context_.DiaporamaVersion,
                                                   context_.slides ? *context_.slides : none);
    // A failed write gets an error box; a written file whose slides can't reach some of their
    // models gets a warning instead.
    if (!saving.written) {
        plat::MessageBox(window_, RefuseSaving(*path, saving.error).MessageIn(language), "Tessaro TALV",
                         plat::BoxButtons::Ok, plat::BoxIcon::Error);
    } else if (!saving.unreachable.empty()) {
        plat::MessageBox(window_, UnreachableModelsText(saving.unreachable, language), "Tessaro TALV",
                         plat::BoxButtons::Ok, plat::BoxIcon::Warning);
    }
}

}  // namespace tessaro
