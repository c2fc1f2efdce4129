// The view without a window: its commands with their check and enable rules
// (also through the actions), the camera's reset and fit, the mouse gestures,
// the keys, the camera timer and the viewpoint buttons.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/tessaro_files.h"
#include "platform/app/message.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/view_actions.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

using namespace tessaro;

// The members are built in order: the view takes the app in its constructor, so app_ must be
// declared before view_. Each test gets a fresh scratch folder, app, document and view.
class ViewTest : public testing::Test {
   protected:
    // Opens a version 5 model: a wall 4 wide, 3 high, with two viewpoint
    // markers with direction and one without.
    void OpenModel()
    {
        // The wall runs 4 along x and 3 up z, in the plane y = 0.
        fixtures::ModelPolygon wall;
        wall.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}};
        fixtures::ModelPolygon eye1;
        // A name starting "-PVU" makes a direction marker; "PVU-1" makes a point marker.
        // Viewpoints checks the counts as 2 and 1.
        eye1.name = "-PVU1";
        eye1.vertices = {{1, -10, 2}, {1, 0, 1}, {1, 0, 1}};
        fixtures::ModelPolygon eye2;
        eye2.name = "-PVU2";
        eye2.vertices = {{5, -8, 1}, {2, 0, 2}, {2, 0, 2}};
        fixtures::ModelPolygon target;
        target.name = "PVU-1";
        target.vertices = {{3, 0, 3}, {3, 0, 3}, {3, 0, 3}};
        const std::string path = (dir_ / "m.vxl").string();
        fixtures::WriteFile(path, fixtures::WriteVxl(5, {wall, eye1, eye2, target}));
        ASSERT_EQ(doc_.OnOpenDocument(path).kind, DocOutcome::Loaded);
        // The view sees the model only once this pointer is set; opening the document alone does
        // not reach it.
        view_.document = &doc_;
    }

    fixtures::ScratchDir dir_{"view"};
    // The view's context, as at start-up.
    CTessaroApp app_;
    CViewerDoc doc_;
    CViewerView view_{app_};
};

// The view copies ground and sky from the settings when it is built, so the settings are changed
// before the local view is made. It starts in display mode 4, with a visualisation camera, paused,
// and with the caption shown.
TEST_F(ViewTest, StartsFromTheSettings)
{
    app_.preferences.settings.ground = 0;
    app_.preferences.settings.sky = 0;
    CViewerView view(app_);
    EXPECT_EQ(view.displayMode, 4);
    EXPECT_EQ(view.ground, 0);
    EXPECT_EQ(view.sky, 0);
    EXPECT_EQ(view.cameraMode, kCameraVisualisation);
    EXPECT_EQ(view.paused, 1);
    EXPECT_EQ(view.captionShown, 1);
}

TEST_F(ViewTest, CommandsAndTheirMarks)
{
    // Each step runs a command, then checks one command that must show a check mark and one that
    // must not; a zero skips that check. The steps depend on the state left by the steps before
    // them.
    struct Step {
        int32_t command;
        int32_t checkedCommand;  // shows a check mark afterwards
        int32_t clearedCommand;  // shows none afterwards
    };
    const Step steps[] = {
        {kCmdPoints, kCmdPoints, kCmdTextured},
        {kCmdFilledFaces, kCmdFilledFaces, kCmdPoints},
        {kCmdBoundingBox, kCmdBoundingBox, 0},
        {kCmdBoundingBox, 0, kCmdBoundingBox},
        {kCmdFlat, kCmdFlat, kCmdSmooth},
        {kCmdAutoRotateLeft, kCmdAutoRotateLeft, kCmdAutoRotateRight},
        // Right while turning left stops the rotation; again, it turns right.
        {kCmdAutoRotateRight, 0, kCmdAutoRotateLeft},
        {kCmdAutoRotateRight, kCmdAutoRotateRight, kCmdAutoRotateLeft},
        {kCmdAutoDescent, kCmdAutoDescent, kCmdAutoElevation},
        {kCmdAutoElevation, 0, kCmdAutoDescent},
        {kCmdFreeMode, kCmdFreeMode, kCmdVisualisationMode},
        {kCmdToggleFreeMode, kCmdVisualisationMode, kCmdFreeMode},
        {kCmdViewpointMode, kCmdViewpointMode, kCmdVisualisationMode},
        {kCmdToggleFreeMode, kCmdVisualisationMode, kCmdViewpointMode},
        {kCmdGround, 0, kCmdGround},
        {kCmdSky, 0, kCmdSky},
        {kCmdBackgroundWhite, kCmdBackgroundWhite, kCmdBackgroundCustom},
        {kCmdBackgroundBlue, kCmdBackgroundBlue, kCmdBackgroundWhite},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        EXPECT_TRUE(view_.OnCommand(step.command));
        if (step.checkedCommand) EXPECT_TRUE(view_.QueryCommand(step.checkedCommand).checked);
        if (step.clearedCommand) EXPECT_FALSE(view_.QueryCommand(step.clearedCommand).checked);
    }
    const ViewerSettings& s = app_.preferences.settings;
    // FilledFaces was the last display-mode command, so mode 3 is stored in the settings.
    EXPECT_EQ(s.displayMode, 3);  // "Rendu" follows the display mode
    EXPECT_EQ(s.ground, 0);
    EXPECT_EQ(s.sky, 0);
    // The blue background is written to the settings as red 0.23, and the view clears with blue
    // 0.77.
    EXPECT_FLOAT_EQ(s.backgroundRed, 0.23f);
    EXPECT_FLOAT_EQ(view_.clearColour[2], 0.77f);
    // An unknown command id returns false.
    EXPECT_FALSE(view_.OnCommand(12345));
}

TEST_F(ViewTest, EnableRules)
{
    const int32_t slideCommands[] = {kCmdNextSlide,         kCmdPreviousSlide, kCmdStopDiaporama,
                                     kCmdDiaporamaSettings, kCmdSaveDiaporama, kCmdShowCaption};
    // Outside a slide show the six slide commands are disabled. Setting DiaporamaMode enables all
    // six.
    for (int32_t command : slideCommands) EXPECT_FALSE(view_.QueryCommand(command).enabled) << command;
    EXPECT_FALSE(view_.QueryCommand(kCmdShowCaption).checked);  // cleared outside slide shows
    EXPECT_FALSE(view_.QueryCommand(kCmdExportCAD).enabled);
    app_.DiaporamaMode = 1;
    for (int32_t command : slideCommands) EXPECT_TRUE(view_.QueryCommand(command).enabled) << command;
    EXPECT_TRUE(view_.QueryCommand(kCmdShowCaption).checked);
    // The view starts paused, so Stop shows checked.
    EXPECT_TRUE(view_.QueryCommand(kCmdStopDiaporama).checked);  // paused
    OpenModel();
    // Export needs an open model.
    EXPECT_TRUE(view_.QueryCommand(kCmdExportCAD).enabled);
}

TEST_F(ViewTest, ActionsRunCommandsAndShowTheirState)
{
    // The test owns the returned group and unrefs it at the end.
    GSimpleActionGroup* group = CreateViewActions(view_);
    GActionGroup* actions = G_ACTION_GROUP(group);
    auto checked = [&](const char* name) {
        // The state may be null for an action that has none. Otherwise it is a new reference,
        // released right after the boolean is read.
        GVariant* state = g_action_group_get_action_state(actions, name);
        const bool on = state && g_variant_get_boolean(state);
        if (state) g_variant_unref(state);
        return on;
    };
    // The start-up display mode 4 maps to "display-textured".
    EXPECT_TRUE(checked("display-textured"));
    g_action_group_activate_action(actions, "display-wire-frame", nullptr);
    EXPECT_EQ(view_.displayMode, 2);
    EXPECT_TRUE(checked("display-wire-frame"));
    EXPECT_FALSE(checked("display-textured"));
    EXPECT_FALSE(g_action_group_get_action_enabled(actions, "next-slide"));
    // A key changes the view; the marks follow at the next refresh.
    view_.OnKeyDown(plat::kKeyF1 + 2);
    RefreshViewActions(group, view_);
    EXPECT_TRUE(checked("free-mode"));
    g_action_group_activate_action(actions, "viewpoint", g_variant_new_int32(35001));
    // Viewpoint 35001 has no marker without a model, so the camera stays in free mode.
    EXPECT_EQ(view_.cameraMode, kCameraFree);  // no model: no marker, free mode stays
    EXPECT_STREQ(ViewActionNameOf(kCmdSky), "sky");
    // Every viewpoint id maps to the one "viewpoint" action. An id with no action gives null.
    EXPECT_STREQ(ViewActionNameOf(35020), "viewpoint");
    EXPECT_EQ(ViewActionNameOf(1), nullptr);
    g_object_unref(group);
}

TEST_F(ViewTest, EscapeResetsAndFits)
{
    view_.camera.Rotate(30, 40);
    view_.autoRotation = 2;
    view_.paused = 0;
    view_.OnKeyDown(plat::kKeyEscape);
    // Escape also clears the automatic rotation and pauses the view.
    EXPECT_FLOAT_EQ(view_.camera.pitch, 25);  // 15 from the reset, 10 from the empty view
    EXPECT_FLOAT_EQ(view_.camera.yaw, 0);
    EXPECT_FLOAT_EQ(view_.camera.distance, 10);
    EXPECT_EQ(view_.autoRotation, 0);
    EXPECT_EQ(view_.paused, 1);

    OpenModel();
    view_.ResetView();
    const float extent = doc_.Scene().box.largestExtent;
    // The angles are π/4 and π/12, that is 45° and 15°. For example, an extent of 3 gives a
    // distance of 3 / 0.7071 × 2/3 ≈ 2.83 and a fitted distance of 0.9659 × 4.243 ≈ 4.10.
    EXPECT_NEAR(view_.camera.distance, extent / std::sin(0.7853981625) * 2 / 3, 1e-4);
    EXPECT_FLOAT_EQ(view_.camera.pitch, 30);
    EXPECT_NEAR(view_.fittedDistance, std::cos(0.2617993875) * extent / std::sin(0.7853981625), 1e-4);

    // Between the slides of a running show, nothing moves.
    app_.DiaporamaMode = 1;
    // During a running show, ResetView leaves the camera alone, so the 20° yaw remains.
    view_.camera.Rotate(0, 20);
    view_.ResetView();
    EXPECT_FLOAT_EQ(view_.camera.yaw, 20);
}

TEST_F(ViewTest, MouseGestures)
{
    using plat::kModControl, plat::kModLeftButton, plat::kModMiddleButton, plat::kModRightButton,
        plat::kModShift;
    struct Case {
        const char* what;
        int32_t mode;
        uint32_t flags;
        int32_t dx, dy;  // screen motion (dy down)
        float pitch, yaw, distance, targetY, eyeY;
    };
    // From pitch 0, yaw 0, distance 10, all at the origin; moving the mouse up
    // is a positive dy for the gestures.
    const Case cases[] = {
        {"left, visualisation: turns by dx / 3", kCameraVisualisation, kModLeftButton, 30, 50, 0, 10, 10, 0,
         0},
        {"left, free: pitch and yaw", kCameraFree, kModLeftButton, 10, -20, -4, 2, 10, 0, 0},
        {"left, viewpoint: still turns", kCameraViewpoint, kModLeftButton, 10, -20, -4, 2, 10, 0, 0},
        {"right, visualisation: zoom by dy / 7", kCameraVisualisation, kModRightButton, 0, -14, 0, 0, 12, 0,
         0},
        {"right, viewpoint: nothing", kCameraViewpoint, kModRightButton, 0, -14, 0, 0, 10, 0, 0},
        {"middle, visualisation: pitch", kCameraVisualisation, kModMiddleButton, 0, -20, 1, 0, 10, 0, 0},
        {"shift as middle", kCameraVisualisation, kModShift, 0, -20, 1, 0, 10, 0, 0},
        {"middle + ctrl, visualisation: moves the target", kCameraVisualisation,
         kModMiddleButton | kModControl, 0, -20, 0, 0, 10, -1, 0},
        {"middle, free: raises the eye", kCameraFree, kModMiddleButton, 0, -20, 0, 0, 10, 0, 1},
        {"middle, viewpoint: nothing", kCameraViewpoint, kModMiddleButton, 0, -20, 0, 0, 10, 0, 0},
        {"no button: nothing", kCameraVisualisation, 0, 40, 40, 0, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own view from the shared app, so no motion carries over from one
        // case to the next.
        CViewerView view(app_);
        view.SetCameraMode(c.mode);
        view.camera.pitch = view.camera.yaw = 0;
        view.camera.Rotate(0, 0);
        view.camera.eye = view.camera.target = CVector3D();
        view.camera.distance = 10;
        // Before a button press the view has no last position, so the motion is ignored.
        view.OnMouseMove(c.flags, 100 + c.dx, 100 + c.dy);  // no position yet: nothing
        EXPECT_FLOAT_EQ(view.camera.yaw, 0);
        view.OnButtonDown(100, 100);
        view.OnMouseMove(c.flags, 100 + c.dx, 100 + c.dy);
        EXPECT_NEAR(view.camera.pitch, c.pitch, 1e-4);
        EXPECT_NEAR(view.camera.yaw, c.yaw, 1e-4);
        EXPECT_NEAR(view.camera.distance, c.distance, 1e-4);
        EXPECT_NEAR(view.camera.target.y, c.targetY, 1e-4);
        EXPECT_NEAR(view.camera.eye.y, c.eyeY, 1e-4);
        // The last position follows the mouse even in cases where the camera does not move.
        EXPECT_EQ(view.lastMouseX, 100 + c.dx);
    }
}

TEST_F(ViewTest, KeysAndTheCameraTimer)
{
    // F2 toggles the help on and off. F5 turns on the high-quality frame.
    view_.OnKeyDown(plat::kKeyF1 + 1);
    EXPECT_EQ(view_.helpShown, 1);
    view_.OnKeyDown(plat::kKeyF1 + 1);
    EXPECT_EQ(view_.helpShown, 0);
    view_.OnKeyDown(plat::kKeyF1 + 4);
    EXPECT_EQ(view_.highQuality, 1);

    view_.OnCommand(kCmdAutoRotateLeft);
    view_.OnCommand(kCmdAutoDescent);
    const float yaw = view_.camera.yaw, pitch = view_.camera.pitch;
    // One timer tick turns yaw by +1 for left rotation and pitch by -1 for descent.
    view_.OnTimer(kCameraTimer);
    EXPECT_FLOAT_EQ(view_.camera.yaw, yaw + 1);
    EXPECT_FLOAT_EQ(view_.camera.pitch, pitch - 1);
    // Free mode stops the motion without clearing the setting.
    view_.OnKeyDown(plat::kKeyF1 + 2);
    view_.OnTimer(kCameraTimer);
    EXPECT_FLOAT_EQ(view_.camera.yaw, yaw + 1);
    // Free mode stops the motion but leaves the rotation setting at 1.
    EXPECT_EQ(view_.autoRotation, 1);
}

TEST_F(ViewTest, SlideRotationTurnsOnlyARunningShow)
{
    // With one slide that asks for rotation in a show, the timer turns the camera only once the
    // show is not paused: +1 yaw per tick.
    app_.slides = std::make_unique<DiapositiveTable>(1);
    (*app_.slides)[0].rotation = 1;
    app_.slideCount = 1;
    app_.DiaporamaMode = 1;
    const float yaw = view_.camera.yaw;
    view_.OnTimer(kCameraTimer);  // paused
    EXPECT_FLOAT_EQ(view_.camera.yaw, yaw);
    view_.paused = 0;
    view_.OnTimer(kCameraTimer);
    EXPECT_FLOAT_EQ(view_.camera.yaw, yaw + 1);
}

TEST_F(ViewTest, Viewpoints)
{
    OpenModel();
    const CScene& scene = doc_.Scene();
    // The names chosen in OpenModel give two direction markers and one point marker.
    ASSERT_EQ(scene.directionMarkerCount, 2);
    ASSERT_EQ(scene.pointMarkerCount, 1);
    const CVertex& centre = scene.box.centre;

    // 35002 selects direction marker 1. The eye's x and z are shifted by the box centre, while y
    // is taken as it is.
    view_.OnViewpoint(35002);
    EXPECT_EQ(view_.cameraMode, kCameraViewpoint);
    const CVertex& from = scene.directionMarkers[1].from;
    const CVertex& to = scene.directionMarkers[1].to;
    EXPECT_FLOAT_EQ(view_.camera.eye.x, from.x - centre.x);
    EXPECT_FLOAT_EQ(view_.camera.eye.y, from.y);
    EXPECT_FLOAT_EQ(view_.camera.eye.z, from.z - centre.z);
    // The camera looks along the marker (one unit ahead in viewpoint mode).
    view_.camera.Apply();
    const CVector3D look = view_.camera.target - view_.camera.eye;
    const CVector3D marker(to.x - from.x, to.y - from.y, to.z - from.z);
    // The look vector has length 1 and points along the marker: its projection on the marker's
    // unit direction is 1.
    EXPECT_NEAR(look.Length(), 1, 1e-4);
    EXPECT_NEAR(look.Dot(marker) / marker.Length(), 1, 1e-4);

    const CVector3D eye = view_.camera.eye;
    // 35012 selects point marker 0. It moves the target only, and the target's x is shifted by the
    // box centre.
    view_.OnViewpoint(35012);  // a target only: the eye stays
    EXPECT_EQ(view_.cameraMode, kCameraViewpoint);
    EXPECT_FLOAT_EQ(view_.camera.eye.x, eye.x);
    EXPECT_FLOAT_EQ(view_.camera.target.x, scene.pointMarkers[0].x - centre.x);

    const struct {
        int32_t id;
    } beyond[] = {{35003}, {35010}, {35011}, {35013}};
    // 35003, 35010, 35011 and 35013 match no marker in this model, so each drops the camera to
    // free mode.
    for (const auto& b : beyond) {
        view_.SetCameraMode(kCameraViewpoint);
        view_.OnViewpoint(b.id);
        EXPECT_EQ(view_.cameraMode, kCameraFree) << b.id;
    }
}

}  // namespace
