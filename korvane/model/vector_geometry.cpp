// The vector geometry library (see vector_geometry.h).
#include "korvane/model/vector_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

FacetteTable gFacetteTable;

namespace {

struct Angles {
    float length;  // |BA|
    float diff;    // direction of BA minus direction of BC
};

// Both directions are taken from B. The callers turn |BA| with the sine and cosine of diff into a
// distance from line BC and a projection onto it.
Angles AnglesAt(float ax, float ay, float bx, float by, float cx, float cy)
{
    const float l = GetDistance(ax, ay, bx, by);
    const float t1 = GetVectorAngle(ay - by, ax - bx);
    const float t2 = GetVectorAngle(cy - by, cx - bx);
    return {l, t1 - t2};
}

void Vertex3(int32_t e, int32_t i, float* v)
{
    GetElemVertexXYZ(v[0], v[1], v[2], i, e);
}

// Entry (i, j), 1-based, of a matrix stored column by column.
float& At(float* m, int32_t i, int32_t j)
{
    // Entry (2, 3) is m[(3-1)·3 + 2-1] = m[7].
    return m[(j - 1) * 3 + i - 1];
}
float At(const float* m, int32_t i, int32_t j)
{
    return m[(j - 1) * 3 + i - 1];
}

}  // namespace

float DistPointLine(float ax, float ay, float bx, float by, float cx, float cy)
{
    const Angles a = AnglesAt(ax, ay, bx, by, cx, cy);
    // Distance from A to the line through B and C. Anything below 1, or NaN, answers 0.
    const float d = std::fabs(std::sin(a.diff)) * a.length;
    return !(d >= 1.0f) ? 0.0f : d;
}

float GetProjectionLength(float ax, float ay, float bx, float by, float cx, float cy)
{
    const Angles a = AnglesAt(ax, ay, bx, by, cx, cy);
    // Unlike GetProjectionSigned, no small value is rounded to 0 here.
    return std::fabs(std::cos(a.diff)) * a.length;
}

float GetProjectionSigned(float ax, float ay, float bx, float by, float cx, float cy)
{
    const Angles a = AnglesAt(ax, ay, bx, by, cx, cy);
    const float d = std::cos(a.diff) * a.length;
    // A projection with magnitude under 1, or NaN, answers 0; otherwise the sign is kept. For
    // example, -0.4 gives 0 and -3 gives -3.
    return !(std::fabs(d) >= 1.0f) ? 0.0f : d;
}

void GetLineEquation(float x1, float y1, float x2, float y2, float& slope, float& intercept, int32_t& kind)
{
    // Kind 1 is a horizontal line (intercept y1) and kind 2 a vertical one (intercept x1); kind 0
    // gives y = slope·x + intercept. Two equal points pass both tests and end as kind 2. slope is
    // not written for kinds 1 and 2.
    kind = 0;
    if (y2 == y1) {
        kind = 1;
        intercept = y1;
    }
    if (x2 == x1) {
        kind = 2;
        intercept = x1;
    }
    if (kind == 0) {
        slope = (y1 - y2) / (x1 - x2);
        intercept = y1 - slope * x1;
    }
}

void DivideInteger(int32_t a, int32_t b, int32_t& q, int32_t& r)
{
    // b == 0 gives q 0 and r = a instead of dividing.
    if (b == 0) {
        q = 0;
        r = a;
        return;
    }
    // The quotient is computed in 64 bits and clamped because INT32_MIN / -1 does not fit: it
    // becomes INT32_MAX with r = -1. Division truncates toward zero, so -7 / 2 gives q -3 and r
    // -1.
    const int64_t q64 = static_cast<int64_t>(a) / b;
    q = static_cast<int32_t>(std::clamp<int64_t>(q64, INT32_MIN, INT32_MAX));
    r = static_cast<int32_t>(std::clamp<int64_t>(a - static_cast<int64_t>(q) * b, INT32_MIN, INT32_MAX));
}

float DotProduct(const float* a, const float* b, int32_t n)
{
    const float d = a[0] * b[0] + a[1] * b[1];
    // n == 2 uses two components; any other n uses three.
    return n == 2 ? d : d + a[2] * b[2];
}

float VectorNorm(const float* a, int32_t n)
{
    return std::sqrt(DotProduct(a, a, n));
}

void CrossProductUnit(const float* a, const float* b, float* c)
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    const float l = std::sqrt(x * x + y * y + z * z);
    // Cross products shorter than 2000, or NaN, answer the zero vector. For example, u = (10,0,0)
    // and v = (0,10,0) give length 100 and so (0,0,0).
    if (l >= 2000.0f) {
        c[0] = x / l, c[1] = y / l, c[2] = z / l;
    } else {
        c[0] = c[1] = c[2] = 0.0f;
    }
}

float Determinant3(const float* a, const float* b, const float* c)
{
    // The scalar triple product a · (b × c), the determinant of the rows a, b and c.
    return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

float IsSameVector(const float* a, const float* b, int32_t n)
{
    // Components are compared exactly. n = 3 compares three components, any other n two. The
    // answer is 1 or 0 as a real.
    const int32_t k = n == 3 ? 3 : 2;
    for (int32_t i = 0; i < k; ++i)
        if (a[i] != b[i]) return 0.0f;
    return 1.0f;
}

void GetElemCentroid(int32_t n, float& x, float& y)
{
    x = y = 0.0f;
    int32_t count = GetElemVertexCount(n);
    if (count < 1) return;
    float fx, fy, lx, ly;
    GetElemVertex(fx, fy, 1, n);
    GetElemVertex(lx, ly, count, n);
    // When the last vertex repeats the first, the last one is dropped so the first is not counted
    // twice.
    if (count > 1 && fx == lx && fy == ly) --count;
    // Sums are kept in double. With no counted point the answer stays (0, 0), as for an element
    // without vertices.
    double sx = 0.0, sy = 0.0;
    int32_t points = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t k = GetElemVertexKind(i, n);
        float vx, vy;
        GetElemVertex(vx, vy, i, n);
        // A move or line vertex is left out when it follows a circle or arc vertex, when an arc
        // vertex lies two before it, or when the vertex two ahead lies at the same place. Every
        // other move or line vertex counts once.
        if (k == kVertexMove || k == kVertexLine) {
            const int32_t before = i > 1 ? GetElemVertexKind(i - 1, n) : 0;
            if (before == kVertexCircle || before == kVertexArc) continue;
            if (i > 2 && GetElemVertexKind(i - 2, n) == kVertexArc) continue;
            if (i + 2 < count) {
                float ox, oy;
                GetElemVertex(ox, oy, i + 2, n);
                if (ox == vx && oy == vy) continue;
            }
            sx += vx, sy += vy, ++points;
        } else if (k == kVertexCircle) {
            sx += vx, sy += vy, ++points;
        } else if (k == kVertexArc) {
            float ax, ay, bx, by;
            GetElemVertex(ax, ay, i + 1, n);
            GetElemVertex(bx, by, i + 2, n);
            // An arc vertex counts once, as the mean of itself and the two vertices after it.
            sx += (vx + ax + bx) / 3.0, sy += (vy + ay + by) / 3.0, ++points;
        }
    }
    if (points == 0) return;
    x = static_cast<float>(sx / points);
    y = static_cast<float>(sy / points);
}

float DistVertexLine(int32_t i, int32_t n, int32_t j, int32_t m, int32_t k, int32_t p)
{
    float ax, ay, bx, by, cx, cy;
    GetElemVertex(ax, ay, i, n);
    GetElemVertex(bx, by, j, m);
    GetElemVertex(cx, cy, k, p);
    // A, B and C may come from three different elements.
    return DistPointLine(ax, ay, bx, by, cx, cy);
}

float GetVertexProjectionSigned(int32_t i, int32_t n, int32_t j, int32_t m, int32_t k, int32_t p)
{
    float ax, ay, bx, by, cx, cy;
    GetElemVertex(ax, ay, i, n);
    GetElemVertex(bx, by, j, m);
    GetElemVertex(cx, cy, k, p);
    return GetProjectionSigned(ax, ay, bx, by, cx, cy);
}

void GetLineFrame(float x1, float y1, float x2, float y2, float* u, float* nrm, int32_t& sense)
{
    float slope = 0.0f, intercept = 0.0f;
    int32_t kind = 0;
    GetLineEquation(x1, y1, x2, y2, slope, intercept, kind);
    // A slope that underflows to 0 is a horizontal line (no normal from -s / slope).
    if (kind == 0 && (slope == 0.0f || !std::isfinite(slope))) kind = slope == 0.0f ? 1 : 2;
    int32_t s;
    if (kind == 0) {
        // s is -1 when the segment runs towards +X or +Y, 1 otherwise. From (0,0) to (1,1): slope
        // 1, s = -1, u = (1,1)/√2 and nrm = (-1,1)/√2. u·nrm is s - s = 0, so the two are
        // perpendicular.
        s = (x2 - x1 > 0.0f || y2 - y1 > 0.0f) ? -1 : 1;
        u[0] = 1.0f, u[1] = slope;
        nrm[0] = static_cast<float>(s), nrm[1] = -static_cast<float>(s) / slope;
    } else {
        s = kind == 1 ? (x2 > x1 ? 1 : -1) : (y2 > y1 ? 1 : -1);
        u[0] = static_cast<float>(s), u[1] = 0.0f;
        nrm[0] = 0.0f, nrm[1] = static_cast<float>(s);
    }
    for (float* v : {u, nrm}) {
        const float l = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        // A zero or non-finite length leaves the vector unscaled.
        if (l > 0.0f && std::isfinite(l)) v[0] /= l, v[1] /= l;
    }
    sense = s;
}

void GetPlaneEquation(float* e1, float* e2, float* plane, const float* p1, const float* p2, const float* p3)
{
    auto set = [&](float a, float b, float c, float d) {
        plane[0] = a, plane[1] = b, plane[2] = c, plane[3] = d;
    };
    // Planes are a·x + b·y + c·z + d = 0. Three points sharing x give x = p1x, tested before equal
    // y and then equal z. e1 and e2 are not written on these returns.
    if (p1[0] == p2[0] && p2[0] == p3[0]) return set(1.0f, 0.0f, 0.0f, -p1[0]);
    if (p1[1] == p2[1] && p2[1] == p3[1]) return set(0.0f, 1.0f, 0.0f, -p1[1]);
    if (p1[2] == p2[2] && p2[2] == p3[2]) return set(0.0f, 0.0f, 1.0f, -p1[2]);
    // Only e1[0] and e2[1] are written; the other components keep what the caller gave.
    e1[0] = 1.0f;
    e2[1] = 1.0f;
    // Determinant of the rows (x, y, 1), in double so that collinear points read as such.
    const double det =
        (double(p2[0]) - p1[0]) * (double(p3[1]) - p1[1]) - (double(p3[0]) - p1[0]) * (double(p2[1]) - p1[1]);
    // Points collinear in XY give the vertical plane through their line. When p1 and p2 coincide
    // in XY, the line is taken through p2 and p3.
    if (det == 0.0) {
        const bool same12 = p1[0] == p2[0] && p1[1] == p2[1];
        const float* a = same12 ? p2 : p1;
        const float* b = same12 ? p3 : p2;
        float slope = 0.0f, intercept = 0.0f;
        int32_t kind = 0;
        GetLineEquation(a[0], a[1], b[0], b[1], slope, intercept, kind);
        // Kind 0 gives -slope·x + y - intercept = 0.
        if (kind == 0) return set(-slope, 1.0f, 0.0f, -intercept);
        if (kind == 1) return set(0.0f, 1.0f, 0.0f, -intercept);
        return set(1.0f, 0.0f, 0.0f, -intercept);
    }
    // z = a x + b y + c through the three points (Cramer's rule).
    const double dz2 = double(p2[2]) - p1[2], dz3 = double(p3[2]) - p1[2];
    const double dx2 = double(p2[0]) - p1[0], dx3 = double(p3[0]) - p1[0];
    const double dy2 = double(p2[1]) - p1[1], dy3 = double(p3[1]) - p1[1];
    // Points (0,0,0), (1,0,2) and (0,1,3) give det 1, a = 2, b = 3 and c = 0, so the plane is (-2,
    // -3, 1, 0).
    const double a = (dz2 * dy3 - dz3 * dy2) / det;
    const double b = (dx2 * dz3 - dx3 * dz2) / det;
    const double c = p1[2] - a * p1[0] - b * p1[1];
    set(static_cast<float>(-a), static_cast<float>(-b), 1.0f, static_cast<float>(-c));
}

float GetElemMaxDistance(const float* p, int32_t n, int32_t& flag)
{
    const int32_t count = GetElemVertexCount(n);
    float best = 0.0f, z1 = 0.0f;
    // flag stays 1 only when every vertex has the z of the first. An element without vertices
    // answers 0 with flag 1.
    flag = 1;
    for (int32_t i = 1; i <= count; ++i) {
        float v[3];
        Vertex3(n, i, v);
        if (i == 1) z1 = v[2];
        if (v[2] != z1) flag = 0;
        best = std::max(best, GetDistance3D(p[0], p[1], p[2], v[0], v[1], v[2]));
    }
    return best;
}

namespace {

// The "beyond" test of faces and elements: 0 as soon as a point of the second
// list lies on the first plane or on the other side from (-7000, -7000, -7000).
template <typename PointOf>
float IsBeyond(const float* p1, const float* p2, const float* p3, int32_t count, PointOf pointOf)
{
    float e1[3] = {}, e2[3] = {}, plane[4] = {};
    GetPlaneEquation(e1, e2, plane, p1, p2, p3);
    auto value = [&](const float* q) {
        return plane[0] * q[0] + plane[1] * q[1] + plane[2] * q[2] + plane[3];
    };
    const float ref[3] = {-7000.0f, -7000.0f, -7000.0f};
    // The sign of the reference point's value marks one side. When the reference lies on the
    // plane, r is 0 and any non-empty list answers 0. An empty list answers 1, and a NaN value
    // answers 0.
    const float r = value(ref);
    for (int32_t i = 1; i <= count; ++i) {
        float q[3];
        pointOf(i, q);
        if (!(value(q) * r > 0.0f)) return 0.0f;
    }
    return 1.0f;
}

bool IsFacette(int32_t n)
{
    return n >= 1 && n <= kMaxFacettes;
}

int32_t FacettePoints(int32_t n)
{
    // The stored count is clamped to 0..kMaxFacettePoints and an invalid face has 0 points, so
    // loops up to it index only 1..kMaxFacettePoints.
    return IsFacette(n) ? std::clamp(gFacetteTable.pointCount[n], 0, kMaxFacettePoints) : 0;
}

void FacettePoint(int32_t n, int32_t i, float* q)
{
    // An invalid face or point index gives the point (0, 0, 0).
    if (!IsFacette(n) || i < 1 || i > kMaxFacettePoints) {
        q[0] = q[1] = q[2] = 0.0f;
        return;
    }
    q[0] = gFacetteTable.x[n][i], q[1] = gFacetteTable.y[n][i], q[2] = gFacetteTable.z[n][i];
}

}  // namespace

float IsFaceBeyondFace(int32_t n, int32_t m, const char* mode)
{
    // Only mode "l", alone or followed by a space, runs the test; every other mode answers 1.
    if (!(mode[0] == 'l' && (mode[1] == ' ' || mode[1] == '\0'))) return 1.0f;
    float p[3][3];
    for (int32_t k = 0; k < 3; ++k) FacettePoint(n, k + 1, p[k]);
    // The plane is that of face n's first three points.
    return IsBeyond(p[0], p[1], p[2], FacettePoints(m), [&](int32_t i, float* q) { FacettePoint(m, i, q); });
}

float GetFaceMinZ(int32_t n)
{
    // A face with no points answers 1.0e7, and GetFaceMaxZ answers -1.0e7.
    float r = 1.0e7f;
    for (int32_t i = 1; i <= FacettePoints(n); ++i) r = std::min(r, gFacetteTable.z[n][i]);
    return r;
}

float GetFaceMaxZ(int32_t n)
{
    float r = -1.0e7f;
    for (int32_t i = 1; i <= FacettePoints(n); ++i) r = std::max(r, gFacetteTable.z[n][i]);
    return r;
}

float IsElemBeyondElem(int32_t n, int32_t m)
{
    float p[3][3];
    for (int32_t k = 0; k < 3; ++k) {
        GetElemVertex(p[k][0], p[k][1], k + 1, n);
        // Both elements are taken in the z = 0 plane. With all three z equal, GetPlaneEquation
        // answers from its equal-x, equal-y or equal-z test.
        p[k][2] = 0.0f;
    }
    return IsBeyond(p[0], p[1], p[2], GetElemVertexCount(m), [&](int32_t i, float* q) {
        GetElemVertex(q[0], q[1], i, m);
        q[2] = 0.0f;
    });
}

void GetPlaneThreePoints(float& a, float& b, float& c, float& d, float x1, float y1, float z1, float x2,
                         float y2, float z2, float x3, float y3, float z3, int32_t& flag)
{
    const float u[3] = {x2 - x1, y2 - y1, z2 - z1};
    const float v[3] = {x3 - x1, y3 - y1, z3 - z1};
    float w[3];
    CrossProductUnit(u, v, w);
    // A zero result from CrossProductUnit, for a short or NaN cross product, sets flag 1 and
    // leaves a, b, c and d as they were.
    if (w[0] == 0.0f && w[1] == 0.0f && w[2] == 0.0f) {
        flag = 1;
        return;
    }
    a = w[0], b = w[1], c = w[2];
    // d = -(n · P1), so the plane passes through the first point.
    d = -(a * x1 + b * y1 + c * z1);
    flag = 0;
}

float GetPlaneZ(float a, float b, float c, float d, float x, float y, int32_t& flag)
{
    // A plane with |c| under 0.01, or NaN, is too close to vertical to give a z: flag 1 and z 0.
    if (!(std::fabs(c) >= 0.01f)) {
        flag = 1;
        return 0.0f;
    }
    flag = 0;
    return -(a * x + b * y + d) / c;
}

void GetElemPlaneZ(float x, float y, int32_t n, float& z, int32_t& flag)
{
    float p[3][3];
    for (int32_t k = 0; k < 3; ++k) Vertex3(n, k + 1, p[k]);
    // The zero start matters. When the three points are degenerate, a..d stay 0, so c is 0 and
    // GetPlaneZ sets flag 1; the degenerate flag itself is never looked at.
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    int32_t degenerate = 0;
    GetPlaneThreePoints(a, b, c, d, p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1],
                        p[2][2], degenerate);
    z = GetPlaneZ(a, b, c, d, x, y, flag);
}

int32_t IsPointOnPlane(float x, float y, float z, float d, float a, float b, float c)
{
    // The test is exact float equality, and d comes before a, b and c in the parameters.
    return -(a * x + b * y + c * z) == d ? 1 : 0;
}

void BuildMatrix3(const float* a, const float* b, const float* c, float* m)
{
    // a, b and c become the columns of m.
    const float col[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
    std::memcpy(m, col, sizeof col);
}

void MatrixDeterminant3(const float* m, float& det)
{
    // The columns are passed as rows; a matrix and its transpose have the same determinant.
    det = Determinant3(m, m + 3, m + 6);
}

void CofactorMatrix3(const float* m, float* c)
{
    float out[9];
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            // The minor of (i, j): rows and columns other than i and j, in order.
            const int32_t r1 = i == 1 ? 2 : 1, r2 = i == 3 ? 2 : 3;
            const int32_t c1 = j == 1 ? 2 : 1, c2 = j == 3 ? 2 : 3;
            const float minor = At(m, r1, c1) * At(m, r2, c2) - At(m, r1, c2) * At(m, r2, c1);
            // The sign is (-1)^(i+j).
            At(out, i, j) = (i + j) % 2 == 0 ? minor : -minor;
        }
    // Written through a local array, so c may be the same array as m.
    std::memcpy(c, out, sizeof out);
}

void TransposeMatrix3(const float* m, float* t)
{
    float out[9];
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) At(out, i, j) = At(m, j, i);
    // The local copy lets t be m itself, as InvertMatrix3 uses it.
    std::memcpy(t, out, sizeof out);
}

void InvertMatrix3(const float* m, float* r)
{
    float det = 0.0f;
    MatrixDeterminant3(m, det);
    // A zero or non-finite determinant returns without writing r.
    if (det == 0.0f || !std::isfinite(det)) return;
    float c[9];
    CofactorMatrix3(m, c);
    // The transposed cofactors divided by det give the inverse.
    TransposeMatrix3(c, c);
    for (float& v : c) v /= det;
    std::memcpy(r, c, sizeof c);
}

void MultiplyMatrixVector3(const float* m, const float* v, float* r)
{
    float out[3];
    for (int32_t i = 1; i <= 3; ++i)
        out[i - 1] = At(m, i, 1) * v[0] + At(m, i, 2) * v[1] + At(m, i, 3) * v[2];
    std::memcpy(r, out, sizeof out);
}

void SolveLinear3(const float* r, const float* /*unused*/, const float* a, const float* b, const float* c,
                  float* x)
{
    // inv starts at zero, so a singular matrix answers x = (0, 0, 0).
    float m[9], inv[9] = {};
    BuildMatrix3(a, b, c, m);
    InvertMatrix3(m, inv);
    // Solves x[0]·a + x[1]·b + x[2]·c = r, with a, b and c as the columns.
    MultiplyMatrixVector3(inv, r, x);
}

void CrossProductOpt(const float* a, const float* b, float* c, int32_t mode)
{
    const float p1 = a[1] * b[2], p2 = a[2] * b[0], p3 = a[0] * b[1];
    const float q1 = a[2] * b[1], q2 = a[0] * b[2], q3 = a[1] * b[0];
    // Mode 0 answers the plain cross product. Any other mode answers its unit vector, and leaves c
    // as it was when the product has zero or non-finite length.
    if (mode == 0) {
        c[0] = p1 - q1, c[1] = p2 - q2, c[2] = p3 - q3;
        return;
    }
    UnitDifference(p1, p2, p3, q1, q2, q3, c);
}

void UnitDifference(float a, float b, float c, float d, float e, float f, float* v)
{
    const float x = a - d, y = b - e, z = c - f;
    const float l = std::sqrt(x * x + y * y + z * z);
    // A zero or non-finite length returns without writing v.
    if (!(l > 0.0f) || !std::isfinite(l)) return;
    v[0] = x / l, v[1] = y / l, v[2] = z / l;
}

void GetVertexDirection(int32_t i, int32_t n, int32_t j, int32_t m, float& ux, float& uy)
{
    float ax, ay, bx, by;
    GetElemVertex(ax, ay, i, n);
    GetElemVertex(bx, by, j, m);
    // The direction runs from vertex j of m towards vertex i of n; coinciding vertices answer (0,
    // 0).
    const float dx = ax - bx, dy = ay - by;
    const float l = std::sqrt(dx * dx + dy * dy);
    if (!(l > 0.0f) || !std::isfinite(l)) {
        ux = uy = 0.0f;
        return;
    }
    ux = dx / l, uy = dy / l;
}

}  // namespace korvane
