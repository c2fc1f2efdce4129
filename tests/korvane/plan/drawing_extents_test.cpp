// The drawing extents: element outlines for the extents (circles, arcs, slabs
// with their openings, the phase openings take from their hosts), the extents
// of the elements and of the whole drawing, and the outline box of an element.
#include "korvane/plan/drawing_extents.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

namespace korvane {
namespace {

int32_t Rect(const char* code, float x0, float y0, float x1, float y1, int32_t status = 1)
{
    return fixtures::AddTestElem(code, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, status);
}

struct Contour {
    int32_t n = -1;
    std::vector<float> x = std::vector<float>(kMaxContourTypePoints), y = x, z = x;
    std::vector<int32_t> kind = std::vector<int32_t>(kMaxContourTypePoints);
};

Contour ContourOf(int32_t e)
{
    Contour c;
    GetElemContourType(e, c.n, c.x.data(), c.y.data(), c.z.data(), c.kind.data());
    return c;
}

class DrawingExtents : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel(1);
        gPlanSettings.arcFactor = 5.0f;
    }
};

TEST_F(DrawingExtents, CircleArcAndEllipseOutlines)
{
    const int32_t circle = fixtures::AddTestElem("POTO", {{1000, 2000}, {1100, 2000}});
    gElemTable.kind[circle][1] = kVertexCircle;
    gElemTable.z[circle][1] = 300.0f;
    Contour c = ContourOf(circle);
    ASSERT_EQ(c.n, 49);  // angle 0, 47 steps of 7.5 degrees, and the closing point at 6.28
    EXPECT_EQ(c.kind[0], kVertexMove);
    EXPECT_EQ(c.kind[48], kVertexLine);
    EXPECT_FLOAT_EQ(c.z[20], 300.0f);
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (int32_t k = 0; k < c.n; ++k) {
        xmin = std::min(xmin, c.x[k]), xmax = std::max(xmax, c.x[k]);
        ymin = std::min(ymin, c.y[k]), ymax = std::max(ymax, c.y[k]);
    }
    EXPECT_NEAR(xmin, 900.0f, 0.01);
    EXPECT_NEAR(xmax, 1100.0f, 0.01);
    EXPECT_NEAR(ymin, 1900.0f, 0.01);
    EXPECT_NEAR(ymax, 2100.0f, 0.01);

    const int32_t dot = fixtures::AddTestElem("POTO", {{0, 0}, {0.05f, 0}});
    gElemTable.kind[dot][1] = kVertexCircle;
    EXPECT_EQ(ContourOf(dot).n, 0);  // adds nothing to the extents

    // A half turn about (0, 0), counter-clockwise from (100, 0) to (-100, 0): 20 steps of pi / 20.
    const int32_t arc = fixtures::AddTestElem("POUT", {{0, 0}, {100, 0}, {-100, 0}});
    gElemTable.kind[arc][1] = kVertexArc;
    gElemTable.flag[arc][1] = 1;
    c = ContourOf(arc);
    EXPECT_NEAR(c.n, 21, 1);
    EXPECT_NEAR(c.y[10], 100.0f, 0.01);
    EXPECT_NEAR(c.x[c.n - 1], -100.0f, 0.01);

    const int32_t ellipse = fixtures::AddTestElem("POUT", {{0, 0}, {400, 0}, {200, 100}});
    gElemTable.kind[ellipse][1] = kVertexEllipse;
    c = ContourOf(ellipse);
    ASSERT_GT(c.n, 30);
    EXPECT_NEAR(c.x[0], 400.0f, 0.01);
    EXPECT_NEAR(c.x[c.n - 1], 400.0f, 0.01);
}

TEST_F(DrawingExtents, SlabOpeningsAndPhasesFromTheHosts)
{
    const int32_t slab = Rect("DALL", 0, 0, 1000, 1000);
    gElemTable.phase[slab] = 3;
    const int32_t inside = fixtures::AddTestElem("OUVD", {{200, 200}, {400, 200}, {400, 400}, {200, 400}}, 2);
    gElemTable.hatch[inside] = 17;
    const int32_t outside = fixtures::AddTestElem("OUVD", {{2200, 200}, {2400, 200}, {2400, 400}}, 2);
    gElemTable.phase[outside] = 9;
    // The slab: its 5 vertices, then its first vertex and the opening's 4 and first again.
    EXPECT_EQ(ContourOf(slab).n, 5 + 1 + 4 + 1);
    // Opening phases: the host's, or 0 outside every slab; the fill code goes.
    ContourOf(inside);
    ContourOf(outside);
    EXPECT_EQ(gElemTable.phase[inside], 3);
    EXPECT_EQ(gElemTable.hatch[inside], 0);
    EXPECT_EQ(gElemTable.phase[outside], 0);
    // A wall gets no openings in this outline.
    const int32_t wall = Rect("MUR ", 5000, 0, 6000, 200);
    Rect("OUVM", 5200, 0, 5400, 200);
    EXPECT_EQ(ContourOf(wall).n, 5);
}

TEST_F(DrawingExtents, ElementExtentsSkipWhatIsNotShown)
{
    float xmin, xmax, ymin, ymax, zmin, zmax;
    GetElemsExtents(xmin, xmax, ymin, ymax, zmin, zmax);  // empty table
    EXPECT_EQ(xmin, 0.0f);
    EXPECT_EQ(xmax, 1.0f);
    const int32_t other = Rect("PLAT", 0, 0, 100, 100);
    gElemTable.view[other] = 7;  // another view: not visible in view 1
    GetElemsExtents(xmin, xmax, ymin, ymax, zmin, zmax);
    EXPECT_EQ(xmin, 1.0e7f);
    EXPECT_EQ(xmax, -1.0e7f);

    Rect("MUR ", 100, 200, 900, 400);
    const int32_t z = Rect("MUR ", 100, 200, 300, 500);
    gElemTable.z[z][3] = 2700.0f;
    Rect("CONS", -5000, -5000, 5000, 5000);
    Rect("MUR ", -7000, 0, -6000, 10, 55);
    Rect("MUR ", -7000, 0, -6000, 10, 150);
    const int32_t nocolour = Rect("MUR ", -7000, 0, -6000, 10);
    gElemTable.colour[nocolour] = -1;
    GetElemsExtents(xmin, xmax, ymin, ymax, zmin, zmax);
    EXPECT_EQ(xmin, 100.0f);
    EXPECT_EQ(xmax, 900.0f);
    EXPECT_EQ(ymin, 200.0f);
    EXPECT_EQ(ymax, 500.0f);
    EXPECT_EQ(zmin, 0.0f);
    EXPECT_EQ(zmax, 2700.0f);

    float bx0, bx1, by0, by1;
    GetElemContourBox(nocolour, bx0, bx1, by0, by1);
    EXPECT_EQ(bx0, 1.0e7f);
    GetElemContourBox(z, bx0, bx1, by0, by1);
    EXPECT_EQ(bx1, 300.0f);
    const float qx[4] = {250, 260, 260, 250}, qy[4] = {450, 450, 460, 460};
    const float farX[4] = {2500, 2600, 2600, 2500};
    int32_t flag = -1;
    ElemBoxOverlapsQuad(z, qx, qy, flag);
    EXPECT_EQ(flag, 1);
    ElemBoxOverlapsQuad(z, farX, qy, flag);
    EXPECT_EQ(flag, 0);
    ElemBoxOverlapsQuad(nocolour, qx, qy, flag);
    EXPECT_EQ(flag, 0);
}

TEST_F(DrawingExtents, DrawingExtentsOfTextsDimensionsAndPictures)
{
    float xmin = 7, xmax = 7, ymin = 7, ymax = 7;
    GetDrawingExtents(xmin, xmax, ymin, ymax);  // nothing at all: untouched
    EXPECT_EQ(xmin, 7.0f);
    // Texts but no element: the empty element table's box (0, 1, 0, 1) counts.
    fixtures::AddTestTexte("TEXT", 5000, 6000);
    GetDrawingExtents(xmin, xmax, ymin, ymax);
    EXPECT_EQ(xmin, 0.0f);
    EXPECT_EQ(ymin, 0.0f);
    EXPECT_GE(xmax, 5000.0f);
    EXPECT_GE(ymax, 6000.0f);
    // A dimension counts with the margin of its contour, 2 mm on paper round its line.
    fixtures::AddTestCote(1, -300, -400, 200, -400);
    GetDrawingExtents(xmin, xmax, ymin, ymax);
    EXPECT_FLOAT_EQ(xmin, -300.0f);
    EXPECT_FLOAT_EQ(ymin, -400.0f - PaperLength(0.2f));
}

}  // namespace
}  // namespace korvane
