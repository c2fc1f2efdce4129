// Tessaro's modal dialogs on their templates (resources/tessaro/dialogs): the
// about box, the OpenGL information box, the render settings, the preferences
// with the floor's colour picker and picture, and the list of loaded textures.
#pragma once

#include <cstdint>
#include <string>

#include "platform/app/window.h"

namespace tessaro {

class CMainFrame;
class CViewerView;

// The template of a dialog id in the language (French or English; the French
// one when the language has none); empty when absent.
std::string DialogTemplate(int32_t id, uint16_t language);

// Each dialog shows its template in the language.
void RunAboutDialog(plat::Window* owner, uint16_t language);

// The strings of the OpenGL implementation of the context that is current.
struct OpenGLInfo {
    std::string renderer, vendor, version, extensions;
};
OpenGLInfo ReadOpenGLInfo();
void RunOpenGLInfoDialog(plat::Window* owner, const OpenGLInfo& info, uint16_t language);

// The seven switches of the render settings dialog.
struct RenderSwitches {
    int32_t depthTest = 0;
    int32_t culling = 0;
    int32_t statistics = 0;
    int32_t cameraPosition = 0;
    int32_t lighting = 0;
    int32_t globalAxis = 0;
    int32_t buildingAxis = 0;
};
// Runs the dialog on the switches; true (and the switches changed) on OK.
bool RunRenderConfigDialog(plat::Window* owner, RenderSwitches& switches, uint16_t language);
// The view's render settings command: its switches through the dialog.
void RunViewRenderSettings(plat::Window* owner, CViewerView& view, uint16_t language);

// The preferences (floor and language) of the frame's context, over the
// frame in its language; true on OK, which with "Image" loads the floor
// picture again (texture slot 0) in the view's context. Its button that lists
// the textures is 1040 in the French template, 1064 in the English one.
bool RunPreferencesDialog(CMainFrame& frame);
// The loaded textures, each previewed from the texture folder by its name but
// the floor's, which is previewed where its setting names it (a picture chosen
// elsewhere is kept by its whole path).
void RunTexturesDialog(plat::Window* owner, const std::string& textureFolder, uint16_t language);
class CColourPicker;
// The floor's colour picker of an open preferences dialog.
CColourPicker* PreferencesPicker(plat::Window* dialog);

}  // namespace tessaro
