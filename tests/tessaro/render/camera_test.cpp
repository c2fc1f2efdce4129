// The camera's maths: reset, the moves of each mode, the distance clamp, and
// the changes of mode that keep where the camera looks.
#include "tessaro/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tessaro::CCamera;
using tessaro::CVector3D;

// Each coordinate is checked on its own within the tolerance; the default 1e-4 allows for float
// trigonometry, and the mode-change test loosens it to 1e-3.
void ExpectNear(const CVector3D& v, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Where the camera looks from and to, after it is applied.
CVector3D LookDirection(CCamera camera)
{
    // The camera is taken by value, so Apply changes only this copy and the caller's camera keeps
    // its state; the eye and target read next are those Apply leaves.
    camera.Apply();
    const CVector3D d = camera.target - camera.eye;
    // The difference is scaled to unit length, so looks from modes that keep different distances
    // can be compared.
    return d * (1.0f / d.Length());
}

TEST(Camera, VectorRotationsAndAngles)
{
    CVector3D v(0, 0, 1);
    // The expected results fix the rotation signs: RotateX(90) turns (0,0,1) into (0,-1,0), and
    // RotateY(90) turns it into (1,0,0).
    v.RotateX(90);
    ExpectNear(v, 0, -1, 0);
    CVector3D w(0, 0, 1);
    w.RotateY(90);
    ExpectNear(w, 1, 0, 0);
    // Angles are in degrees: the x and z axes are 90 apart.
    EXPECT_NEAR(CVector3D(1, 0, 0).AngleTo(CVector3D(0, 0, 1)), 90, 1e-3);
    // No direction at all: the angle is not a number, and reads as 0.
    EXPECT_EQ(CVector3D(0, 0, 0).AngleTo(CVector3D(0, 0, 1)), 0);
}

TEST(Camera, ResetLooksAtTheOriginFromPitch15)
{
    CCamera camera;
    EXPECT_EQ(camera.mode, tessaro::kCameraVisualisation);
    EXPECT_EQ(camera.pitch, 15);
    EXPECT_EQ(camera.yaw, 0);
    EXPECT_EQ(camera.distance, 10);
    camera.Apply();
    // p is 15 degrees in radians, about 0.2618, so the eye expected below is about (0, 2.588,
    // 9.659).
    const float p = 15 * 3.1415927f / 180;
    // Orbit: above and in front (+z) of the target, looking down towards -z.
    ExpectNear(camera.eye, 0, 10 * std::sin(p), 10 * std::cos(p));
    ExpectNear(camera.target, 0, 0, 0);
}

TEST(Camera, MovesByMode)
{
    struct Case {
        const char* what;
        int32_t mode;
        // A lambda without captures converts to this plain function pointer, so each case can
        // carry its own move.
        void (*move)(CCamera&);
        CVector3D eye, target;
        float distance;
    };
    // From a reset at yaw 90 (direction along +x in visualisation mode).
    const Case cases[] = {
        {"advance, visualisation: distance only",
         tessaro::kCameraVisualisation,
         [](CCamera& c) { c.Advance(5); },
         {0, 0, 0},
         {0, 0, 0},
         15},
        {"elevate, visualisation: the target",
         tessaro::kCameraVisualisation,
         [](CCamera& c) { c.Elevate(2); },
         {0, 0, 0},
         {0, 2, 0},
         10},
        {"strafe, visualisation: the target along the yaw",
         tessaro::kCameraVisualisation,
         [](CCamera& c) { c.Strafe(2); },
         {0, 0, 0},
         {0, 0, 2},
         10},
        {"advance, viewpoint: nothing",
         tessaro::kCameraViewpoint,
         [](CCamera& c) { c.Advance(5); },
         {0, 0, 0},
         {0, 0, 0},
         10},
        {"elevate, viewpoint: nothing",
         tessaro::kCameraViewpoint,
         [](CCamera& c) { c.Elevate(5); },
         {0, 0, 0},
         {0, 0, 0},
         10},
        {"strafe, viewpoint: eye and target",
         tessaro::kCameraViewpoint,
         [](CCamera& c) { c.Strafe(2); },
         {0, 0, 2},
         {0, 0, 2},
         10},
        {"elevate, free: the eye",
         tessaro::kCameraFree,
         [](CCamera& c) { c.Elevate(3); },
         {0, 3, 0},
         {0, 0, 0},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCamera camera;
        camera.mode = c.mode;
        // The reset's pitch of 15 is cleared first, so after Rotate the only angle is the yaw of
        // 90.
        camera.pitch = 0;
        camera.yaw = 0;
        camera.Rotate(0, 90);
        // The eye and target are zeroed after Rotate, so each move's effect reads directly as the
        // expected positions.
        camera.eye = CVector3D();
        camera.target = CVector3D();
        c.move(camera);
        ExpectNear(camera.eye, c.eye.x, c.eye.y, c.eye.z);
        ExpectNear(camera.target, c.target.x, c.target.y, c.target.z);
        EXPECT_FLOAT_EQ(camera.distance, c.distance);
    }
}

TEST(Camera, FreeAdvanceMovesAgainstTheDirection)
{
    CCamera camera;
    // The free mode is entered from a reset camera, so the eye starts on the reset orbit.
    camera.ChangeMode(tessaro::kCameraFree);
    const CVector3D eye = camera.eye, d = camera.direction;
    camera.Advance(2);
    // Advance(2) moves the eye by two units of the direction, subtracted.
    ExpectNear(camera.eye, eye.x - 2 * d.x, eye.y - 2 * d.y, eye.z - 2 * d.z);
    // The target stays one unit of the direction ahead of the moved eye.
    ExpectNear(camera.target - camera.eye, d.x, d.y, d.z);
}

TEST(Camera, DistanceNeverFallsBelowOneAndPushesTheTarget)
{
    CCamera camera;  // distance 10
    const CVector3D d = camera.direction;
    // 10 - 9.5 would leave 0.5. The distance is held at 1, and the target is pushed one unit, with
    // the z sign opposite to the direction's.
    camera.Advance(-9.5f);
    EXPECT_FLOAT_EQ(camera.distance, 1);
    ExpectNear(camera.target, d.x, d.y, -d.z);
    // 1 - 3 would leave -2. The distance is again held at 1, and the target moves one more unit,
    // so in both calls the push is one unit whatever the amount.
    camera.Advance(-3);
    EXPECT_FLOAT_EQ(camera.distance, 1);
    ExpectNear(camera.target, 2 * d.x, 2 * d.y, -2 * d.z);
}

TEST(Camera, ChangesOfModeKeepTheLook)
{
    struct Case {
        float pitch, yaw;
    };
    // The pitches and yaws include negatives and yaws near ±180, where a wrong angle conversion
    // would show.
    const Case angles[] = {{15, 0}, {25, 30}, {-20, -130}, {40, 170}, {0, 90}, {60, -45}};
    // Each round goes to a mode and back, and the three rounds cover every pair of the three
    // modes.
    const int32_t round[][3] = {
        {tessaro::kCameraVisualisation, tessaro::kCameraFree, tessaro::kCameraVisualisation},
        {tessaro::kCameraFree, tessaro::kCameraViewpoint, tessaro::kCameraFree},
        {tessaro::kCameraVisualisation, tessaro::kCameraViewpoint, tessaro::kCameraVisualisation},
    };
    for (const Case& a : angles) {
        for (const auto& modes : round) {
            SCOPED_TRACE(testing::Message() << "pitch " << a.pitch << " yaw " << a.yaw << " modes "
                                            << modes[0] << modes[1] << modes[2]);
            CCamera camera;
            // The mode is set before the angles, so Rotate gives exactly a.pitch and a.yaw in that
            // mode.
            camera.ChangeMode(modes[0]);
            camera.pitch = 0;
            camera.yaw = 0;
            camera.Rotate(a.pitch, a.yaw);
            const CVector3D before = LookDirection(camera);
            camera.ChangeMode(modes[1]);
            const CVector3D middle = LookDirection(camera);
            // Two conversions add up float error, hence the looser 1e-3.
            ExpectNear(middle, before.x, before.y, before.z, 1e-3f);
            camera.ChangeMode(modes[2]);
            const CVector3D after = LookDirection(camera);
            ExpectNear(after, before.x, before.y, before.z, 1e-3f);
        }
    }
}

TEST(Camera, VisualisationToFreePlacesTheEyeOnTheOrbit)
{
    CCamera camera;
    // The target is moved off the origin, so the check shows the free eye is taken from the orbit.
    camera.target = CVector3D(1, 2, 3);
    camera.Apply();
    const CVector3D orbitEye = camera.eye;
    camera.ChangeMode(tessaro::kCameraFree);
    ExpectNear(camera.eye, orbitEye.x, orbitEye.y, orbitEye.z);
    camera.Apply();
    // The target is one unit ahead of the eye now.
    EXPECT_NEAR((camera.target - camera.eye).Length(), 1, 1e-5);
}

}  // namespace
