// `CViewerView`, the view: the OpenGL drawing of the document in the frame's
// client area, through its `CGLRenderer` base. It owns the camera and every
// display setting, answers the display, camera, background, text-colour and
// slide-show commands with their check and enable rules, the mouse, the keys
// and its two timers (40 ms camera motion, the slide timer).
//
// Files: viewer_view.cpp (messages), view_commands.cpp (the command table), view_navigation.cpp (camera,
// mouse, keys, timers, slides), view_render.cpp (the paint path).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/message.h"
#include "tessaro/frame/command_table.h"
#include "tessaro/render/camera.h"
#include "tessaro/render/frame_rate.h"
#include "tessaro/render/gl_renderer.h"
#include "tessaro/render/prepared_model.h"
#include "tessaro/scene/gl/opengl_scene.h"

namespace plat {
struct Window;
}

namespace tessaro {

class CViewerDoc;
class FrameContext;

// Command ids of the view.
enum ViewCommand : int32_t {
    kCmdPoints = 32771,
    kCmdWireFrame = 32772,
    kCmdFilledFaces = 32773,
    kCmdTextured = 32774,
    kCmdBoundingBox = 32775,
    kCmdEdges = 32776,
    kCmdNormals = 32777,
    kCmdSmooth = 32780,
    kCmdFlat = 32781,
    kCmdRenderSettings = 32784,
    kCmdGLInfo = 32785,
    kCmdAutoElevation = 32794,
    kCmdAutoRotateLeft = 32795,
    kCmdAutoRotateRight = 32796,
    kCmdFreeMode = 32797,
    kCmdVisualisationMode = 32801,
    kCmdAutoDescent = 32802,
    kCmdGround = 32805,
    kCmdExportCAD = 32807,
    kCmdBackgroundWhite = 32808,
    kCmdBackgroundBlue = 32809,
    kCmdBackgroundCustom = 32811,
    kCmdNextSlide = 32816,
    kCmdPreviousSlide = 32817,
    kCmdStopDiaporama = 32819,
    kCmdToggleFreeMode = 32821,
    kCmdDiaporamaSettings = 32823,
    kCmdSaveDiaporama = 32825,
    kCmdTextWhite = 32826,
    kCmdTextBlack = 32827,
    kCmdTextCustom = 32828,
    kCmdShowCaption = 32829,
    kCmdViewpointMode = 32832,
    kCmdSky = 32838,
    kCmdPrint = 57607,
    kCmdPrintDirect = 57608,
    kCmdPrintPreview = 57609,
    kCmdFirstViewpoint = 35001,
    kCmdLastViewpoint = 35020,
};

constexpr uintptr_t kCameraTimer = 1;
constexpr uintptr_t kSlideTimer = 2;
constexpr uint32_t kCameraTimerPeriod = 40;

// What the view asks of the dialogs and output of the main frame: each is
// optional, and a command whose seam is empty does nothing.
struct ViewDialogs {
    // A colour chosen by the user (red, green, blue 0 to 255), nothing on cancel.
    std::function<std::optional<uint32_t>()> chooseColour;
    // The render settings dialog on the view's seven switches.
    std::function<void()> renderSettings;
    std::function<void()> glInfo;
    std::function<void()> diaporamaEditor;
    std::function<void()> exportToCAD;
    std::function<void(int32_t command)> print;
    // Full screen and back (the "f" key).
    std::function<void()> toggleFullScreen;
};

class CViewerView : public virtual CGLRenderer {
   public:
    // The view starts from the context's settings and reads and changes its
    // slide show, settings and font lists.
    explicit CViewerView(FrameContext& context);
    ~CViewerView() override = default;

    // The window's messages; kMsgCreate's answer -1 makes the frame fail.
    intptr_t OnMessage(plat::MessageId message, uintptr_t wParam, intptr_t lParam);

    bool OnCreate(plat::Window* window, plat::GLView* view);
    void OnSize(int32_t width, int32_t height);
    // After a document was opened or emptied: camera reset, 40 ms timer,
    // mouse position forgotten.
    void OnInitialUpdate();

    // The view's commands (view_commands.cpp). OnCommand runs one when it is
    // enabled; false for an id the view does not know.
    static std::span<const Command<CViewerView>> Commands();
    bool OnCommand(int32_t id);
    CommandState QueryCommand(int32_t id) const;

    // Camera and navigation.
    void ResetView();
    void OnMouseMove(uint32_t keyFlags, int32_t x, int32_t y);
    void OnButtonDown(int32_t x, int32_t y);
    void OnKeyDown(uint32_t key);
    void OnChar(uint32_t code);
    void OnTimer(uintptr_t id);
    void OnViewpoint(int32_t id);
    void SetCameraMode(int32_t mode);

    // Slide shows.
    void OnNextSlide();
    void OnPreviousSlide();
    void OnStopDiaporama();
    void OnDiaporamaSettings();
    void SaveDiaporama();

    void SetBackgroundColour(float r, float g, float b);
    void SetTextColour(float r, float g, float b);

    // Painting.
    void OnDraw();
    void RenderFrame(bool withOverlays);
    void RenderAntialiased();
    void RenderScene(bool withOverlays);
    void InitGLState() override;
    // "%3u FPS": the rate at which frames are drawn (see FrameRate).
    std::string FramesPerSecondText() const;

    bool ModelLoaded() const;
    // Queues a repaint of the window (nothing without one).
    void Invalidate();

    CViewerDoc* document = nullptr;
    ViewDialogs dialogs;
    // The language of the view's dialogs and messages (the frame's).
    uint16_t language = plat::kLanguageFrench;

    double frameTime = 0;  // seconds the last frame took
    FrameRate frameRate;
    int32_t autoRotation = 0;
    int32_t autoElevation = 0;
    int32_t paused = 1;
    CCamera camera;
    int32_t cameraMode = kCameraVisualisation;
    int32_t helpShown = 0;
    int32_t captionShown = 1;
    int32_t edges = 0;
    int32_t normals = 0;
    int32_t globalAxis = 0;
    int32_t buildingAxis = 0;
    int32_t ground = 0;
    int32_t cameraPosition = 0;
    int32_t statistics = 0;
    int32_t lighting = 1;
    int32_t culling = 0;
    int32_t depthTest = 1;
    int32_t highQuality = 0;
    int32_t shadeModel = 2;
    int32_t displayMode = 4;
    int32_t lastMouseX = -1;
    int32_t lastMouseY = -1;
    float fittedDistance = 0;
    float fogColour[4] = {0, 0, 0, 0};
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t backgroundChoice = 3;
    int32_t sky = 0;
    // Frames drawn since the start (tests and benchmarks count passes with it).
    int64_t scenePasses = 0;

    // The line drawn at the top of the view while the help is hidden, in the
    // language of the "Langue" setting.
    const char* HelpPrompt() const;

   protected:
    void InitContextResources() override;

   private:
    void DrawGround(float size);
    void DrawSkyBox(float size);
    void DrawOverlays();
    void ToggleAuto(int32_t& setting, int32_t value);
    void ToggleSwitch(int32_t& setting);
    bool InSlideShow() const;
    // Writes a text with the context's font lists at window pixel (x + 5,
    // y + 5), y counted from the bottom edge: size 1 the small font, 2 the
    // large one. Texts are cp1252 bytes, up to 259 of them.
    void GLPrintf(int32_t size, int32_t x, int32_t y, const char* format, ...);

    struct SavedTextureNames {
        int32_t names[1000];
        int32_t sky[6];
    };

    FrameContext& context_;
    plat::Window* window_ = nullptr;
    plat::GLView* glView_ = nullptr;
    OpenGlScene sceneGl_;
    // The model prepared once for the window and the off-screen pictures.
    PreparedModel preparedModel_;
    std::unique_ptr<SavedTextureNames> windowTextures_;
};

}  // namespace tessaro
