// The view's camera: `CVector3D` and `CCamera`. The camera works in three
// modes: free (1: the eye moves and looks along a direction), visualisation
// (2: the eye orbits a target at a distance) and viewpoint (4: eye and target
// fixed by a viewpoint marker, only the direction turns). Angles are degrees.
// No OpenGL here: Apply() gives the eye and target that the paint path hands
// to gluLookAt.
#pragma once

#include <cstdint>

namespace tessaro {

constexpr int32_t kCameraFree = 1;
constexpr int32_t kCameraVisualisation = 2;
constexpr int32_t kCameraViewpoint = 4;

// Degrees to radians with the single-precision factors 1/180 and pi.
float DegreesToRadians(float degrees);

struct CVector3D {
    float x = 0, y = 0, z = 0;

    CVector3D() = default;
    CVector3D(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void RotateX(float degrees);
    void RotateY(float degrees);
    float Length() const;
    float Dot(const CVector3D& other) const { return x * other.x + y * other.y + z * other.z; }
    // The angle to the unit vector u in degrees; 0 when it is not a number.
    float AngleTo(const CVector3D& u) const;

    CVector3D operator+(const CVector3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    CVector3D operator-(const CVector3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    CVector3D operator*(float s) const { return {x * s, y * s, z * s}; }
    CVector3D& operator-=(const CVector3D& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
};

class CCamera {
   public:
    CCamera();
    virtual ~CCamera() = default;

    // Target at the origin, pitch 15, yaw 0, distance 10; the eye at the
    // origin in visualisation mode, else at target + direction x distance.
    void Reset();
    void Rotate(float dPitch, float dYaw);
    void Advance(float s);
    void Elevate(float s);
    void Strafe(float s);
    void ChangeMode(int32_t newMode);
    // Places the eye (visualisation) or the target (other modes) from the
    // direction; the eye and target are then those to look from and at.
    void Apply();

    CVector3D eye;
    CVector3D target;
    CVector3D direction;
    float distance = 10;
    float pitch = 15;
    float yaw = 0;
    int32_t mode = kCameraVisualisation;

   private:
    // The direction from pitch and yaw; its z negated in free and viewpoint modes.
    void BuildDirection();
    CVector3D OrbitEye() const;
    // Yaw and pitch that give the present direction back (yaw's offset: 180
    // into visualisation mode, -180 into the other modes).
    void TakeAnglesFromDirection(float yawOffset);
};

}  // namespace tessaro
