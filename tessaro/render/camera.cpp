/*
 * Vector arithmetic and camera movement in three modes. The direction comes from pitch and yaw by
 * turning (0,0,1) about x and then y. In visualisation mode the eye sits distance back from the
 * target along it; in the other modes the target lies one direction ahead of the eye. ChangeMode
 * converts between these so that the view holds, and Apply must follow any move before eye and
 * target are read.
 */
#include "tessaro/render/camera.h"

#include <cmath>

namespace tessaro {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

float DegreesToRadians(float degrees)
{
    // For example, 180 degrees gives about 3.1415927.
    return degrees * 0.0055555557f * 3.1415927f;
}

// For example, 90 degrees takes (0,0,1) to (0,-1,0).
void CVector3D::RotateX(float degrees)
{
    const float a = DegreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float oldY = y, oldZ = z;
    y = c * oldY - s * oldZ;
    z = c * oldZ + s * oldY;
}

// For example, 90 degrees takes (0,0,1) to (1,0,0).
void CVector3D::RotateY(float degrees)
{
    const float a = DegreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float oldX = x, oldZ = z;
    x = c * oldX + s * oldZ;
    z = c * oldZ - s * oldX;
}

float CVector3D::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

float CVector3D::AngleTo(const CVector3D& u) const
{
    // Dividing by this vector's length gives the cosine only when u has unit length; a zero
    // vector, or a cosine just above 1, yields NaN and therefore 0.
    const float angle = static_cast<float>(std::acos(Dot(u) / Length()) * kDegreesPerRadian);
    return std::isnan(angle) ? 0.0f : angle;
}

CCamera::CCamera()
{
    Reset();
}

// For example, pitch 15 and yaw 0 give about (0, -0.259, 0.966).
void CCamera::BuildDirection()
{
    direction = CVector3D(0, 0, 1);
    direction.RotateX(pitch);
    direction.RotateY(yaw);
    if (mode == kCameraFree || mode == kCameraViewpoint) direction.z = -direction.z;
}

// For example, target at the origin, pitch 15 and distance 10 put the eye at about (0, 2.59,
// 9.66).
CVector3D CCamera::OrbitEye() const
{
    return {target.x - direction.x * distance, target.y - direction.y * distance,
            target.z + direction.z * distance};
}

void CCamera::Reset()
{
    target = CVector3D();
    pitch = 15;
    yaw = 0;
    distance = 10;
    // The mode is kept, so Rotate rebuilds the direction with the present mode's sign of z.
    Rotate(0, 0);
    eye = mode == kCameraVisualisation ? CVector3D() : target + direction * distance;
}

void CCamera::Rotate(float dPitch, float dYaw)
{
    pitch += dPitch;
    yaw += dYaw;
    BuildDirection();
}

// A positive s moves the free eye backwards and the orbit outwards. At the 1-unit limit the target
// is pushed forward along the orbit's direction instead, so further advancing still moves forward;
// viewpoint mode ignores it.
void CCamera::Advance(float s)
{
    if (mode == kCameraFree) {
        eye -= direction * s;
        target = eye + direction;
    } else if (mode == kCameraVisualisation) {
        distance += s;
        if (distance < 1) {
            distance = 1;
            target.x += direction.x;
            target.y += direction.y;
            target.z -= direction.z;
        }
    }
}

void CCamera::Elevate(float s)
{
    if (mode == kCameraFree)
        eye.y += s;
    else if (mode == kCameraVisualisation)
        target.y += s;
}

// Sideways along the yaw only, whatever the pitch; Apply then moves the partner point in free and
// visualisation modes.
void CCamera::Strafe(float s)
{
    const float a = DegreesToRadians(yaw);
    const float dx = std::cos(a) * s, dz = std::sin(a) * s;
    if (mode == kCameraFree || mode == kCameraViewpoint) {
        eye.x += dx;
        eye.z += dz;
    }
    if (mode == kCameraVisualisation || mode == kCameraViewpoint) {
        target.x += dx;
        target.z += dz;
    }
}

void CCamera::TakeAnglesFromDirection(float yawOffset)
{
    // The yaw is measured on the direction's horizontal part, so that a change
    // of mode keeps the direction at any pitch.
    const CVector3D horizontal(direction.x, 0, direction.z);
    // AngleTo gives an unsigned angle, so the sign comes from x. A straight up or down direction
    // has no horizontal part and takes only the offset.
    yaw = horizontal.AngleTo(CVector3D(0, 0, 1)) + yawOffset;
    if (direction.x > 0) yaw = -yaw;
    const double level = std::sqrt(double(direction.x) * direction.x + double(direction.z) * direction.z);
    pitch = static_cast<float>(std::atan2(double(direction.y), level) * -kDegreesPerRadian);
}

void CCamera::ChangeMode(int32_t newMode)
{
    if (newMode != mode) {
        if (mode == kCameraVisualisation && (newMode == kCameraViewpoint || newMode == kCameraFree)) {
            eye = OrbitEye();
            BuildDirection();  // built in visualisation mode: z as the orbit has it
            direction.z = -direction.z;
        } else if (mode == kCameraFree && newMode == kCameraVisualisation) {
            TakeAnglesFromDirection(180);
            mode = kCameraVisualisation;
            BuildDirection();
        } else if ((mode == kCameraFree && newMode == kCameraViewpoint) ||
                   (mode == kCameraViewpoint && newMode == kCameraFree)) {
            // Free and viewpoint modes both negate z, so Rotate rebuilds the same convention
            // before the mode is switched.
            distance = direction.Length();
            TakeAnglesFromDirection(-180);
            Rotate(0, 0);
        } else if (mode == kCameraViewpoint && newMode == kCameraVisualisation) {
            distance = direction.Length();
            TakeAnglesFromDirection(180);
            mode = kCameraVisualisation;
            BuildDirection();
        }
    }
    mode = newMode;
}

void CCamera::Apply()
{
    if (mode == kCameraVisualisation)
        eye = OrbitEye();
    else
        target = eye + direction;
}

}  // namespace tessaro
