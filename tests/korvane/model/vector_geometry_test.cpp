// The vector geometry library: line equations, integer division, vectors,
// matrices, planes and the faces and element tests built on them.
#include "korvane/model/vector_geometry.h"

#include <gtest/gtest.h>

#include <climits>

#include "fixtures/model_builders.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

TEST(VectorGeometry, LineEquations)
{
    struct Case {
        float p[4];
        int32_t kind;
        float slope, intercept;
    } cases[] = {
        {{0, 0, 10, 10}, 0, 1, 0},   {{3, 5, 8, 5}, 1, 99, 5},  // slope untouched
        {{3, 5, 3, 9}, 2, 99, 3},    {{3, 5, 3, 5}, 2, 99, 3},  // two equal points: vertical
        {{0, 10, 10, 0}, 0, -1, 10},
    };
    for (const Case& c : cases) {
        float slope = 99, intercept = 99;
        int32_t kind = -1;
        GetLineEquation(c.p[0], c.p[1], c.p[2], c.p[3], slope, intercept, kind);
        EXPECT_EQ(kind, c.kind);
        EXPECT_FLOAT_EQ(slope, c.slope);
        EXPECT_FLOAT_EQ(intercept, c.intercept);
    }
    float u[2], n[2];
    int32_t sense = 0;
    GetLineFrame(0, 0, 10, 10, u, n, sense);
    EXPECT_NEAR(u[0], 0.7071f, 1e-4);
    EXPECT_NEAR(u[1], 0.7071f, 1e-4);
    EXPECT_NEAR(u[0] * n[0] + u[1] * n[1], 0.0f, 1e-6);  // the normal is normal
    EXPECT_EQ(sense, -1);
    GetLineFrame(10, 5, 0, 5, u, n, sense);
    EXPECT_EQ(sense, -1);
    EXPECT_EQ(u[0], -1.0f);
    EXPECT_EQ(n[1], -1.0f);
}

TEST(VectorGeometry, DivisionProjectionsAndDistances)
{
    struct Case {
        int32_t a, b, q, r;
    } cases[] = {
        {1234, 10, 123, 4}, {-1234, 10, -123, -4}, {-7, 2, -3, -1}, {7, 0, 0, 7}, {INT_MIN, -1, INT_MAX, -1}};
    for (const Case& c : cases) {
        int32_t q = 99, r = 99;
        DivideInteger(c.a, c.b, q, r);
        EXPECT_EQ(q, c.q) << c.a << " / " << c.b;
        EXPECT_EQ(r, c.r) << c.a << " / " << c.b;
    }
    EXPECT_NEAR(GetProjectionSigned(150, 30, 0, 0, 100, 0), 150.0f, 1e-3);
    EXPECT_NEAR(GetProjectionSigned(-40, 30, 0, 0, 100, 0), -40.0f, 1e-3);
    EXPECT_EQ(GetProjectionSigned(0.5f, 30, 0, 0, 100, 0), 0.0f);
}

TEST(VectorGeometry, VectorsAndMatrices)
{
    const float a[3] = {10, 0, 0}, b[3] = {0, 10, 0}, big1[3] = {100, 0, 0}, big2[3] = {0, 100, 0};
    float c[3] = {9, 9, 9};
    CrossProductUnit(a, b, c);  // length 100: below 2000
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[2], 0.0f);
    CrossProductUnit(big1, big2, c);
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    CrossProductOpt(a, b, c, 0);
    EXPECT_FLOAT_EQ(c[2], 100.0f);
    CrossProductOpt(a, b, c, 1);
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    EXPECT_FLOAT_EQ(DotProduct(a, big1, 2), 1000.0f);
    EXPECT_FLOAT_EQ(VectorNorm(big2, 3), 100.0f);
    const float p[3] = {1, 2, 3}, q[3] = {1, 2, 4};
    EXPECT_EQ(IsSameVector(p, q, 2), 1.0f);
    EXPECT_EQ(IsSameVector(p, q, 3), 0.0f);

    // [A B C] with columns A, B, C; its inverse times itself is the identity.
    const float ca[3] = {2, 0, 1}, cb[3] = {1, 3, 0}, cc[3] = {0, 1, 4};
    float m[9], inv[9], det = 0;
    BuildMatrix3(ca, cb, cc, m);
    EXPECT_EQ(m[3], 1.0f);  // entry (1, 2) is B's first component
    MatrixDeterminant3(m, det);
    EXPECT_FLOAT_EQ(det, Determinant3(ca, cb, cc));
    InvertMatrix3(m, inv);
    for (int col = 0; col < 3; ++col) {
        float v[3];
        MultiplyMatrixVector3(inv, m + col * 3, v);
        for (int row = 0; row < 3; ++row) EXPECT_NEAR(v[row], row == col ? 1.0f : 0.0f, 1e-5);
    }
    const float r[3] = {5, 7, 9};
    float x[3];
    SolveLinear3(r, nullptr, ca, cb, cc, x);
    float back[3];
    MultiplyMatrixVector3(m, x, back);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], r[k], 1e-4);
    float t[9];
    TransposeMatrix3(m, t);
    EXPECT_EQ(t[1], m[3]);
    // A singular matrix leaves the output as it was.
    const float singular[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
    float out[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    InvertMatrix3(singular, out);
    for (float v : out) EXPECT_EQ(v, 7.0f);
    float v[3] = {4, 4, 4};
    UnitDifference(1, 1, 1, 1, 1, 1, v);
    EXPECT_EQ(v[0], 4.0f);
}

TEST(VectorGeometry, Planes)
{
    float e1[3] = {}, e2[3] = {}, plane[4] = {};
    const float p1[3] = {0, 0, 10}, p2[3] = {100, 0, 20}, p3[3] = {0, 100, 30};
    GetPlaneEquation(e1, e2, plane, p1, p2, p3);
    // z = 0.1 x + 0.2 y + 10, scaled so that C = 1.
    EXPECT_NEAR(plane[0], -0.1f, 1e-6);
    EXPECT_NEAR(plane[1], -0.2f, 1e-6);
    EXPECT_EQ(plane[2], 1.0f);
    EXPECT_NEAR(plane[3], -10.0f, 1e-5);
    EXPECT_EQ(e1[0], 1.0f);
    EXPECT_EQ(e2[1], 1.0f);
    const float q1[3] = {5, 0, 0}, q2[3] = {5, 10, 3}, q3[3] = {5, 20, 7};
    GetPlaneEquation(e1, e2, plane, q1, q2, q3);  // equal X: the plane x = 5
    EXPECT_EQ(plane[0], 1.0f);
    EXPECT_EQ(plane[3], -5.0f);
    const float r1[3] = {0, 0, 0}, r2[3] = {10, 10, 5}, r3[3] = {20, 20, 9};
    GetPlaneEquation(e1, e2, plane, r1, r2, r3);  // collinear in plan: the vertical plane y = x
    EXPECT_FLOAT_EQ(plane[0], -1.0f);
    EXPECT_FLOAT_EQ(plane[1], 1.0f);
    EXPECT_EQ(plane[2], 0.0f);

    float a, b, c, d;
    int32_t flag = -1;
    GetPlaneThreePoints(a, b, c, d, 0, 0, 0, 1000, 0, 0, 0, 1000, 0, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_NEAR(GetPlaneZ(a, b, c, d, 55, 66, flag), 0.0f, 1e-5);
    EXPECT_EQ(flag, 0);
    GetPlaneZ(1, 0, 0.001f, 0, 1, 1, flag);
    EXPECT_EQ(flag, 1);
    a = b = c = d = 3;
    GetPlaneThreePoints(a, b, c, d, 0, 0, 0, 10, 0, 0, 0, 10, 0, flag);  // product below 2000
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(IsPointOnPlane(1, 2, 3, -6, 1, 1, 1), 1);
    EXPECT_EQ(IsPointOnPlane(1, 2, 3, -5, 1, 1, 1), 0);
}

TEST(VectorGeometry, FacesAndElements)
{
    EXPECT_EQ(IsFaceBeyondFace(1, 2, "x "), 1.0f);
    EXPECT_EQ(IsFaceBeyondFace(1, 2, "l "), 1.0f);  // face 2 is empty
    EXPECT_EQ(GetFaceMinZ(1), 1.0e7f);
    EXPECT_EQ(GetFaceMaxZ(kMaxFacettes + 5), -1.0e7f);

    fixtures::ResetModel();
    // A wall outline with an arc: its centre counts, and the mean of the arc's three points.
    const int32_t e = fixtures::AddTestElem("MUR ", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    float x, y;
    GetElemCentroid(e, x, y);  // the closing vertex is left out
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    GetElemCentroid(0, x, y);
    EXPECT_EQ(x, 0.0f);

    EXPECT_FLOAT_EQ(DistVertexLine(3, e, 1, e, 2, e), 100.0f);
    float ux, uy;
    GetVertexDirection(2, e, 1, e, ux, uy);
    EXPECT_FLOAT_EQ(ux, 1.0f);
    GetVertexDirection(1, e, 5, e, ux, uy);  // the same point
    EXPECT_EQ(ux, 0.0f);
    int32_t flat = -1;
    const float p[3] = {0, 0, 0};
    EXPECT_NEAR(GetElemMaxDistance(p, e, flat), 141.421f, 1e-3);
    EXPECT_EQ(flat, 1);
    float z = 0;
    int32_t flag = -1;
    GetElemPlaneZ(10, 10, e, z, flag);  // the plane z = 0 of its first three vertices
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(z, 0.0f);
    SetElemVertexXY(1, 1, 2, e);  // vertices 1 to 3 too close for a plane
    SetElemVertexXY(2, 2, 3, e);
    GetElemPlaneZ(10, 10, e, z, flag);
    EXPECT_EQ(flag, 1);
}
