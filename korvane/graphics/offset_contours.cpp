// Offset contours of wide lines, rings of wide circles and ellipses, parallels.
#include "korvane/graphics/offset_contours.h"

#include <algorithm>
#include <cmath>

#include "korvane/graphics/contour_refusals.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/kind_tests.h"
#include "korvane/model/numbers.h"
#include "korvane/model/vector_geometry.h"

namespace korvane {

// Piece table shared by BuildContourDecale, OffsetSegment, OffsetArc, JoinPieces, OutlineSize and
// WriteOutline. Pieces run 1..count, kind 1 straight or 4 arc. A straight piece enters with its
// start and end in slots 1 and 2; after offsetting, slots 1-2 are its right side and 4-3 its left,
// each from start to end. An arc enters as centre, start and end in slots 1-3; after offsetting,
// 1-2-3 are the right side's centre, start and end, and 4-6-5 the left side's.
TronconTable gTronconTable;

namespace {

// An element with more vertices is left unchanged by BuildContourDecale.
constexpr int32_t kMaxContourVertices = 125;  // longest line that is outlined
constexpr int32_t kMaxCercleVertices = 25;
// Sets the parallel's limit: OffsetElemParallele refuses more than 50 vertices.
constexpr int32_t kParalleleList = 100;  // work list of the parallel: two entries a vertex
constexpr int32_t kMaxParalleleVertices = kParalleleList / 2;
// Offset lines are lengthened this far so that neighbouring offsets still cross when the crossing
// lies beyond the original vertices.
constexpr float kLongLine = 10000.0f;  // half length of the lines crossed by the parallel
// Passed as the end angle, starting from 0, so the whole circle is tested; it is just short of 2π.
constexpr float kWholeTurn = 6.28f;

// A vertex of a work list.
struct WorkVertex {
    float x, y;
    // kind and flag are copied into the element's per-vertex kind and flag.
    int32_t kind, flag;
};

// What BuildContourDecale keeps between its steps.
struct ContourWork {
    // The width actually used: an input of 0 becomes 10.
    float width;
    // Distances of the right and left sides from the line, set by SideDistances.
    float dR, dL;
    // 1 when the line ends within 1 unit of its start. OutlineSize and WriteOutline both read it,
    // so it must be set before either runs.
    int32_t closed;
    // Index of the last vertex written by PutVertex.
    int32_t k;  // output counter
};
ContourWork gContourWork;

// Work lists indexed from 1, hence the extra entry.
WorkVertex gCercleList[kParalleleList + 1];
WorkVertex gParalleleList[kParalleleList + 1];

// The side distances of a mode (0, 1 or 2); false for any other mode.
bool SideDistances(int32_t mode, float w, float& dR, float& dL)
{
    // Mode 0 splits the width between both sides, mode 1 puts it all on the left, mode 2 all on
    // the right. Example with width 8: mode 0 gives 4 and 4, mode 1 gives dR 0 and dL 8.
    switch (mode) {
        case 0:
            dR = dL = w / 2.0f;
            return true;
        case 1:
            dR = 0.0f, dL = w;
            return true;
        case 2:
            dR = w, dL = 0.0f;
            return true;
        default:
            return false;
    }
}

float Dist(float x1, float y1, float x2, float y2)
{
    return static_cast<float>(std::hypot(double(x2) - x1, double(y2) - y1));
}

// Roots of a u^2 + b u + c = 0 in double precision: count 2 or 0.
void SolveQuadratic(double a, double b, double c, double& u1, double& u2, int32_t& count)
{
    // A negative or NaN discriminant, or a zero a, gives no roots. A double root is still reported
    // as two equal ones.
    const double d = b * b - 4.0 * a * c;
    if (!(d >= 0.0) || a == 0.0) {
        u1 = u2 = 0.0;
        count = 0;
        return;
    }
    const double s = std::sqrt(d);
    u1 = (-b - s) / (2.0 * a);
    u2 = (-b + s) / (2.0 * a);
    count = 2;
}

// x and y receive the crossing of the lines P1P2 and P3P4 when IntersectSegments
// finds one (whether on the segments or not); false when the lines do not cross.
bool CrossLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float& x,
                float& y)
{
    int32_t flag = 0;
    // cx and cy start as NaN, so any outcome in which IntersectSegments writes no finite point
    // counts as no crossing. Its flag is not consulted, so a crossing beyond both segments still
    // joins the pieces.
    float cx = NAN, cy = NAN;
    IntersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, flag, cx, cy);
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
    x = cx, y = cy;
    return true;
}

// The side test square of half-size s about (cx, cy).
void Square(float cx, float cy, float s, float* qx, float* qy)
{
    // Corners in the order (-s,-s), (+s,-s), (+s,+s), (-s,+s) about the centre, handed to the
    // arc-crossing calls as the area near the junction.
    qx[0] = cx - s, qy[0] = cy - s;
    qx[1] = cx + s, qy[1] = cy - s;
    qx[2] = cx + s, qy[2] = cy + s;
    qx[3] = cx - s, qy[3] = cy + s;
}

// Moves the end of piece b and the start of piece a on each side onto their crossing.
void JoinPieces(int32_t b, int32_t a)
{
    TronconTable& t = gTronconTable;
    float(&x)[TronconTable::kCapacity + 1][7] = t.x;
    float(&y)[TronconTable::kCapacity + 1][7] = t.y;
    float cx = 0.0f, cy = 0.0f;
    int32_t status = 0;
    // Two straight pieces: each side's two lines are crossed, and both the end of b and the start
    // of a move onto the crossing. A side whose lines give no crossing keeps its ends.
    if (t.kind[b] != 4 && t.kind[a] != 4) {
        if (CrossLines(x[b][1], y[b][1], x[b][2], y[b][2], x[a][1], y[a][1], x[a][2], y[a][2], cx, cy)) {
            x[b][2] = x[a][1] = cx;
            y[b][2] = y[a][1] = cy;
        }
        if (CrossLines(x[b][4], y[b][4], x[b][3], y[b][3], x[a][4], y[a][4], x[a][3], y[a][3], cx, cy)) {
            x[b][3] = x[a][4] = cx;
            y[b][3] = y[a][4] = cy;
        }
        return;
    }
    if (t.kind[b] != 4) {  // straight, then arc
        // b's right line is crossed with a's right circle (centre a[1], radius to its start a[2]).
        // IntersectLineCircle returns the crossing nearer the line's second point, which is b's
        // end. When the right side finds no crossing, the left side is not tried either.
        IntersectLineCircle(x[b][1], y[b][1], x[b][2], y[b][2], x[a][1], y[a][1],
                            Dist(x[a][1], y[a][1], x[a][2], y[a][2]), cx, cy, status);
        if (status <= 0) return;
        x[b][2] = x[a][2] = cx, y[b][2] = y[a][2] = cy;
        IntersectLineCircle(x[b][4], y[b][4], x[b][3], y[b][3], x[a][4], y[a][4],
                            Dist(x[a][4], y[a][4], x[a][6], y[a][6]), cx, cy, status);
        if (status > 0) x[b][3] = x[a][6] = cx, y[b][3] = y[a][6] = cy;
        return;
    }
    if (t.kind[a] != 4) {  // arc, then straight
        // The line is passed from a's end to its start, so the crossing picked is the one nearer
        // a's start. The circle is b's right arc, with the radius measured from its centre to its
        // end.
        IntersectLineCircle(x[a][2], y[a][2], x[a][1], y[a][1], x[b][1], y[b][1],
                            Dist(x[b][1], y[b][1], x[b][3], y[b][3]), cx, cy, status);
        if (status <= 0) return;
        x[b][3] = x[a][1] = cx, y[b][3] = y[a][1] = cy;
        IntersectLineCircle(x[a][3], y[a][3], x[a][4], y[a][4], x[b][4], y[b][4],
                            Dist(x[b][4], y[b][4], x[b][5], y[b][5]), cx, cy, status);
        if (status > 0) x[b][5] = x[a][4] = cx, y[b][5] = y[a][4] = cy;
        return;
    }
    // Arc, then arc: the whole circles of each side, the crossing near the junction.
    float qx[4], qy[4];
    int32_t kind = 0;
    const float r1 = Dist(x[b][1], y[b][1], x[b][3], y[b][3]), r2 = Dist(x[a][1], y[a][1], x[a][2], y[a][2]);
    // Both full circles are crossed, and the crossing is sought in a square about a's right start.
    // Its half-size is a sixth of the two radii: radii 30 and 30 give half-size 10.
    Square(x[a][2], y[a][2], (r1 + r2) / 6.0f, qx, qy);
    IntersectArcs(x[b][1], y[b][1], r1, 0.0f, kWholeTurn, x[a][1], y[a][1], r2, 0.0f, kWholeTurn, qx, qy,
                  kind, cx, cy);
    // Only kind 3 from IntersectArcs is taken as a crossing; otherwise neither side is moved.
    if (kind != 3) return;
    x[b][3] = x[a][2] = cx, y[b][3] = y[a][2] = cy;
    const float l1 = Dist(x[b][4], y[b][4], x[b][5], y[b][5]), l2 = Dist(x[a][4], y[a][4], x[a][6], y[a][6]);
    Square(x[a][6], y[a][6], (l1 + l2) / 6.0f, qx, qy);
    IntersectArcs(x[b][4], y[b][4], l1, 0.0f, kWholeTurn, x[a][4], y[a][4], l2, 0.0f, kWholeTurn, qx, qy,
                  kind, cx, cy);
    if (kind == 3) x[b][5] = x[a][6] = cx, y[b][5] = y[a][6] = cy;
}

// The number of vertices that the outline of the piece table takes in this mode.
int32_t OutlineSize(int32_t mode)
{
    // Each straight piece gives 2 vertices per side and each arc 3. Mode 0 writes both sides, a
    // trailing arc adds 2 when the right side is written, and an open line adds a closing vertex.
    // Example: three straight pieces, open, mode 0 give 3 x 2 x 2 + 1 = 13.
    const TronconTable& t = gTronconTable;
    int32_t size = 0;
    for (int32_t i = 1; i <= t.count; ++i) size += t.kind[i] == 4 ? 3 : 2;
    if (mode == 0) size *= 2;
    if (mode != 1 && t.count > 0 && t.kind[t.count] == 4) size += 2;
    if (gContourWork.closed == 0) size += 1;
    return size;
}

void PutVertex(int32_t e, float x, float y, int32_t kind, int32_t flag = 1)
{
    // k is advanced first, so the vertex lands at index k + 1 of the element. The vertex count is
    // only set by WriteOutline at the end.
    int32_t& k = gContourWork.k;
    ++k;
    ElemTable& t = gElemTable;
    t.x[e][k] = x;
    t.y[e][k] = y;
    t.kind[e][k] = kind;
    t.flag[e][k] = flag;
}

void WriteOutline(int32_t e, int32_t mode, int32_t n)
{
    const TronconTable& t = gTronconTable;
    ElemTable& et = gElemTable;
    int32_t& k = gContourWork.k;
    // Mode 0 overwrites the element from vertex 1. Modes 1 and 2 append after its n vertices and
    // keep the line itself.
    k = mode == 0 ? 0 : n;
    // The right side is written from start to end (modes 0 and 2), and the left side from end to
    // start (modes 0 and 1), so mode 0 makes one loop around the line.
    if (mode != 1) {
        for (int32_t i = 1; i <= t.count; ++i) {
            if (t.kind[i] == 4) {
                PutVertex(e, t.x[i][1], t.y[i][1], 4, t.flag[i]);
                PutVertex(e, t.x[i][2], t.y[i][2], 1);
                PutVertex(e, t.x[i][3], t.y[i][3], 2);
            } else {
                // Only the very first vertex written gets kind 1; every later straight vertex gets
                // kind 2.
                PutVertex(e, t.x[i][1], t.y[i][1], k == 0 ? 1 : 2);
                PutVertex(e, t.x[i][2], t.y[i][2], 2);
            }
        }
        const int32_t last = t.count;
        // After a final arc, the right side writes the arc's right end once more and then its left
        // end (slot 5), before the left side begins.
        if (last > 0 && t.kind[last] == 4) {
            PutVertex(e, t.x[last][3], t.y[last][3], 2);
            PutVertex(e, t.x[last][5], t.y[last][5], 2);
        }
    }
    if (mode != 2) {
        for (int32_t i = t.count; i >= 1; --i) {
            if (t.kind[i] == 4) {
                // Walked backwards, an arc's flag is negated, and its end (slot 5) comes before
                // its start (slot 6).
                PutVertex(e, t.x[i][4], t.y[i][4], 4, -t.flag[i]);
                PutVertex(e, t.x[i][5], t.y[i][5], 2);
                PutVertex(e, t.x[i][6], t.y[i][6], 2);
            } else {
                PutVertex(e, t.x[i][3], t.y[i][3], k == 0 ? 1 : 2);
                PutVertex(e, t.x[i][4], t.y[i][4], 2);
            }
        }
    }
    // An open outline is closed by copying vertex 1, or vertex 2 when the first piece is an arc,
    // with kind 0. In modes 1 and 2 that vertex belongs to the kept line itself.
    if (gContourWork.closed == 0) {
        const int32_t from = t.count > 0 && t.kind[1] == 4 ? 2 : 1;
        PutVertex(e, et.x[e][from], et.y[e][from], 0, 1);
    } else if (mode == 0) {
        // For a closed line in mode 0, vertex k / 2 + 1 gets kind 1: 12 vertices mark vertex 7.
        if (k > 0) et.kind[e][k / 2 + 1] = 1;
    } else if (k > n && et.kind[e][n + 1] != 4) {
        et.kind[e][n + 1] = 1;
    }
    SetElemVertexCount(e, k);
}

// Offsets point (x, y) to the right of a piece of direction a by d.
void OffsetRight(float x, float y, float d, float a, float& ox, float& oy)
{
    // The offset (0, -d) turned by a points to the right of the direction: a = 0 and d = 5 move
    // (x, y) to (x, y - 5).
    RotatePoint(x, y, 0.0f, -d, a, ox, oy);
}

// The offset of the piece from vertex i to vertex j of e, lengthened by kLongLine
// before its start (before) and beyond its end (beyond).
void LongOffsetLine(int32_t e, int32_t i, int32_t j, float d, bool before, bool beyond, float* lx, float* ly)
{
    const ElemTable& t = gElemTable;
    // Direction from vertex i to vertex j, used for both the perpendicular shift and the
    // lengthening.
    const float a = GetElemVertexAngle(j, e, i, e);
    float sx, sy, ex, ey;
    OffsetRight(t.x[e][i], t.y[e][i], d, a, sx, sy);
    OffsetRight(t.x[e][j], t.y[e][j], d, a, ex, ey);
    const float c = std::cos(a) * kLongLine, s = std::sin(a) * kLongLine;
    // Only the ends named by before and beyond are lengthened.
    lx[0] = before ? sx - c : sx, ly[0] = before ? sy - s : sy;
    lx[1] = beyond ? ex + c : ex, ly[1] = beyond ? ey + s : ey;
}

// The offset of vertex v of e along a piece of direction a, as a line from
// kLongLine before it to kLongLine beyond it.
void LineAboutVertex(int32_t e, int32_t v, float a, float d, float* lx, float* ly)
{
    float ox, oy;
    // The same shift as LongOffsetLine, but the line is centred on the one vertex and runs both
    // ways, so two neighbouring offsets can be crossed at a corner.
    OffsetRight(gElemTable.x[e][v], gElemTable.y[e][v], d, a, ox, oy);
    const float c = std::cos(a) * kLongLine, s = std::sin(a) * kLongLine;
    lx[0] = ox - c, ly[0] = oy - s;
    lx[1] = ox + c, ly[1] = oy + s;
}

// The ellipse shifts of the ring: along the axis V1-V2 by dR and dL, pointing from V1 towards V2.
void EllipseShifts(int32_t e, float angle, float dR, float dL, float* pR, float* pL)
{
    const ElemTable& t = gElemTable;
    // Magnitudes only; the signs below come from the order of V1 and V2. Example: angle 0, dR 2
    // and V2 to the right of V1 give pR = (2, 0), so the inner ring's V1 moves right by 2 and its
    // V2 left by 2.
    pR[0] = std::fabs(std::cos(angle) * dR), pR[1] = std::fabs(std::sin(angle) * dR);
    pL[0] = std::fabs(std::cos(angle) * dL), pL[1] = std::fabs(std::sin(angle) * dL);
    if (t.x[e][2] <= t.x[e][1]) pR[0] = -pR[0], pL[0] = -pL[0];
    if (t.y[e][2] <= t.y[e][1]) pR[1] = -pR[1], pL[1] = -pL[1];
}

}  // namespace

// Float front end to SolveQuadratic: the roots are computed in double and rounded back.
void SolveSecondDegre(float a, float b, float c, float& u1, float& u2, int32_t& count)
{
    double r1 = 0.0, r2 = 0.0;
    SolveQuadratic(a, b, c, r1, r2, count);
    u1 = static_cast<float>(r1);
    u2 = static_cast<float>(r2);
}

void GetPointsRayon(float cx, float cy, float px, float py, float d, float& ax, float& ay, float& bx,
                    float& by, int32_t& status)
{
    // Status stays 2 unless the quadratic has no root. With a = m² + 1 and a discriminant of 4 (m²
    // + 1) d², that happens only for non-finite input.
    status = 2;
    // When C and P share an x or a y, the two points are P plus and minus d along that line.
    if (px == cx) {
        ax = px, ay = py + d;
        bx = px, by = py - d;
    } else if (py == cy) {
        ax = px + d, ay = py;
        bx = px - d, by = py;
    } else {
        // (1 + m²) u² = d² gives u = ±d / √(1 + m²), and the points are P + (u, m u). Example: C
        // (0, 0), P (3, 4), d 5 give m = 4/3, u = ±3, and the points (6, 8) and (0, 0).
        const double m = (double(py) - cy) / (double(px) - cx);
        double u1 = 0.0, u2 = 0.0;
        SolveQuadratic(m * m + 1.0, 0.0, -double(d) * d, u1, u2, status);
        if (status == 2) {
            ax = static_cast<float>(px + u1), ay = static_cast<float>(py + m * u1);
            bx = static_cast<float>(px + u2), by = static_cast<float>(py + m * u2);
        } else {
            ax = ay = bx = by = 0.0f;
        }
    }
    // After the swap, A is the point nearer the centre and B the farther; in the example A is (0,
    // 0).
    if (Dist(cx, cy, bx, by) < Dist(cx, cy, ax, ay)) std::swap(ax, bx), std::swap(ay, by);
}

void IntersectLineCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, float& x,
                         float& y, int32_t& status)
{
    status = 0;
    // Coordinates are taken relative to the circle centre and held in double. A non-finite input
    // leaves status 0.
    const double ux1 = double(x1) - cx, uy1 = double(y1) - cy, ux2 = double(x2) - cx, uy2 = double(y2) - cy;
    const double r2 = double(r) * r;
    if (!std::isfinite(ux1 + uy1 + ux2 + uy2 + r2)) return;
    float slope = 0.0f, intercept = 0.0f;
    int32_t kind = 0;
    GetLineEquation(static_cast<float>(ux1), static_cast<float>(uy1), static_cast<float>(ux2),
                    static_cast<float>(uy2), slope, intercept, kind);
    // A line that touches the circle within rounding counts as tangent.
    auto rootOf = [r2](double h2, double& h) {
        // A negative h² down to -1e-5 r² is taken as 0, a single touching point: radius 10 accepts
        // h² down to -0.001.
        if (h2 < -1e-5 * r2) return false;
        h = std::sqrt(std::max(h2, 0.0));
        return true;
    };
    double px[2], py[2], h = 0.0;
    // Kind 1 from GetLineEquation is handled as the horizontal line y = uy1 and kind 2 as the
    // vertical x = ux1. Both report status 1, even with two crossings.
    if (kind == 1) {
        if (!rootOf(r2 - uy1 * uy1, h)) return;
        px[0] = -h, px[1] = h, py[0] = py[1] = uy1;
        status = 1;
    } else if (kind == 2) {
        if (!rootOf(r2 - ux1 * ux1, h)) return;
        px[0] = px[1] = ux1, py[0] = -h, py[1] = h;
        status = 1;
    } else {
        // The two crossings of the line with the circle, on the line itself.
        const double dx = ux2 - ux1, dy = uy2 - uy1, len2 = dx * dx + dy * dy;
        // s places F, the foot of the perpendicular from the centre, on the line; the crossings
        // lie h on either side of F along the line. Example relative to the centre: P1 (0, -10),
        // P2 (10, 0) and r 10 give F (5, -5) and h √50, so the crossings are P1 and P2 themselves.
        const double s = -(ux1 * dx + uy1 * dy) / len2;
        const double fx = ux1 + s * dx, fy = uy1 + s * dy;
        if (!rootOf(r2 - (fx * fx + fy * fy), h)) return;
        const double k = h / std::sqrt(len2);
        px[0] = fx - k * dx, py[0] = fy - k * dy;
        px[1] = fx + k * dx, py[1] = fy + k * dy;
        status = 2;
    }
    // Of the two crossings, the one nearer (x2, y2) is returned, which is how JoinPieces picks the
    // crossing at the junction end of a piece.
    const double d0 = std::hypot(px[0] - ux2, py[0] - uy2), d1 = std::hypot(px[1] - ux2, py[1] - uy2);
    const int pick = d1 < d0 ? 1 : 0;
    x = static_cast<float>(px[pick] + cx);
    y = static_cast<float>(py[pick] + cy);
}

void OffsetSegment(int32_t i, TronconPoints& x, TronconPoints& y, float dR, float dL)
{
    // The ends are copied first, because slots 1 and 2 are overwritten by the right side last.
    const float ax = x[i][1], ay = y[i][1], bx = x[i][2], by = y[i][2];
    const float t = std::atan2(by - ay, bx - ax);
    const float half = Pi() / 2.0f;
    // The left side at t + π/2 goes to slots 4 (start) and 3 (end); the right side at t − π/2 goes
    // to slots 1 and 2. Example: A (0, 0), B (10, 0) and both distances 2 give right (0, -2) to
    // (10, -2) and left (0, 2) to (10, 2).
    RotatePoint(ax, ay, dL, 0.0f, t + half, x[i][4], y[i][4]);
    RotatePoint(bx, by, dL, 0.0f, t + half, x[i][3], y[i][3]);
    RotatePoint(ax, ay, dR, 0.0f, t - half, x[i][1], y[i][1]);
    RotatePoint(bx, by, dR, 0.0f, t - half, x[i][2], y[i][2]);
}

void OffsetArc(int32_t i, TronconPoints& x, TronconPoints& y, const int32_t* flags, float dL, float dR)
{
    const float cx = x[i][1], cy = y[i][1], sx = x[i][2], sy = y[i][2], ex = x[i][3], ey = y[i][3];
    // The distances arrive left first, unlike in OffsetSegment. Flag -1 marks a clockwise arc,
    // whose right side is the inner one, nearer the centre; any other flag puts the right side
    // outside. Example: centre (0, 0), start (10, 0) and dR 2 give a right start of (8, 0) when
    // clockwise and (12, 0) otherwise.
    const bool clockwise = flags[i] == -1;
    float six, siy, sox, soy, eix, eiy, eox, eoy;
    int32_t status = 0;
    GetPointsRayon(cx, cy, sx, sy, dR, six, siy, sox, soy, status);
    GetPointsRayon(cx, cy, ex, ey, dR, eix, eiy, eox, eoy, status);
    if (clockwise)
        x[i][2] = six, y[i][2] = siy, x[i][3] = eix, y[i][3] = eiy;
    else
        x[i][2] = sox, y[i][2] = soy, x[i][3] = eox, y[i][3] = eoy;
    GetPointsRayon(cx, cy, sx, sy, dL, six, siy, sox, soy, status);
    GetPointsRayon(cx, cy, ex, ey, dL, eix, eiy, eox, eoy, status);
    if (clockwise)
        x[i][6] = sox, y[i][6] = soy, x[i][5] = eox, y[i][5] = eoy;
    else
        x[i][6] = six, y[i][6] = siy, x[i][5] = eix, y[i][5] = eiy;
    // Slot 4 carries the centre for the left side, where JoinPieces and WriteOutline read it.
    x[i][4] = cx, y[i][4] = cy;
}

void BuildContourDecale(int32_t& e, float& width, int32_t& mode)
{
    ContourWork& w = gContourWork;
    // A width of 0 becomes 10 even when the element is then refused.
    w.width = width == 0.0f ? 10.0f : width;
    // Nothing changes for an invalid slot, fewer than 2 or more than 125 vertices, a non-finite
    // width or an unknown mode.
    if (e < 1 || !IsElemSlot(e)) return;
    ElemTable& et = gElemTable;
    const int32_t count = et.vertexCount[e];
    if (count < 2 || count > kMaxContourVertices) return;
    if (!std::isfinite(w.width) || !SideDistances(mode, w.width, w.dR, w.dL)) return;
    // The closure test measures from the first real point (vertex 2 when vertex 1 is an arc
    // centre) to the last vertex.
    const int32_t f = et.kind[e][1] == 4 ? 2 : 1;
    w.closed = GetElemSideLength(e, f, count) < 1 ? 1 : 0;
    const int32_t first = et.kind[e][1];
    // Circles (kind 3) and ellipses (kind 5) are handed to BuildContourCercle, and params[e][5] is
    // set afterwards.
    if (first == 3 || first == 5) {
        BuildContourCercle(e, w.width, mode);
        et.params[e][5] = 1;
        return;
    }
    // A last vertex within 0.5 of the one before it is dropped as a repeat.
    const int32_t n = GetElemSideLength(e, count, count - 1) < 0.5f ? count - 1 : count;

    // The pieces; a line that needs more than the table holds, or whose last arc
    // lacks its points, is left as it is.
    TronconTable& t = gTronconTable;
    t.count = 0;
    bool arcAfterPoint = false;
    // Example: kinds 1, 2, 4, 1, 2, 2 for P1 P2 C3 S4 E5 P6 give a straight piece P1-P2, then the
    // arc C3-S4-E5 (vertex 3 being a centre), then E5-P6. An arc's end starts the next piece.
    for (int32_t v = 1; v < n;) {
        // A line that needs more pieces than the table holds leaves the element untouched.
        if (t.count == TronconTable::kCapacity) return;
        const int32_t i = ++t.count;
        std::fill(&t.x[i][0], &t.x[i][0] + 7, 0.0f);
        std::fill(&t.y[i][0], &t.y[i][0] + 7, 0.0f);
        int32_t centre = 0;
        if (et.kind[e][v] != 4 && et.kind[e][v + 1] != 4) {
            t.kind[i] = 1;
            t.flag[i] = et.flag[e][v];
            t.x[i][1] = et.x[e][v], t.y[i][1] = et.y[e][v];
            t.x[i][2] = et.x[e][v + 1], t.y[i][2] = et.y[e][v + 1];
            v += 1;
            continue;
        }
        // When the next vertex is the centre, vertex v is not part of the arc and only ends the
        // piece before it; arcAfterPoint records this.
        if (et.kind[e][v + 1] == 4) {
            centre = v + 1;
            arcAfterPoint = true;
        } else {
            centre = v;
        }
        // An arc needs its centre and two more vertices within the n vertices kept.
        if (centre + 2 > n) return;
        t.kind[i] = 4;
        t.flag[i] = et.flag[e][centre];
        for (int32_t p = 0; p < 3; ++p)
            t.x[i][p + 1] = et.x[e][centre + p], t.y[i][p + 1] = et.y[e][centre + p];
        v = centre + 2;
    }
    // The size is checked before anything is written. Mode 0 needs room for the outline alone;
    // modes 1 and 2 need room for the n kept vertices plus the outline.
    if ((mode == 0 ? 0 : n) + OutlineSize(mode) > kMaxElemVertices) return;

    // The repeated end is only removed once the outline is certain to be written.
    if (n != count) SetElemVertexCount(e, n);
    if (arcAfterPoint) et.params[e][5] = 1;
    for (int32_t i = 1; i <= t.count; ++i) {
        if (t.kind[i] == 4)
            OffsetArc(i, t.x, t.y, t.flag, w.dL, w.dR);
        else
            OffsetSegment(i, t.x, t.y, w.dR, w.dL);
    }
    // Neighbours are joined in order, then the last piece to the first for a closed line, all
    // before WriteOutline reads the table.
    for (int32_t i = 2; i <= t.count; ++i) JoinPieces(i - 1, i);
    if (w.closed == 1 && t.count > 0) JoinPieces(t.count, 1);
    WriteOutline(e, mode, n);
    PurgeElemVertices(e);
}

void BuildContourCercle(int32_t e, float width, int32_t mode)
{
    if (e < 1 || !IsElemSlot(e)) return;
    ElemTable& et = gElemTable;
    const int32_t n = et.vertexCount[e];
    // Nothing changes for an invalid slot, fewer than 2 or more than 25 vertices, an unknown mode,
    // or a first vertex that is neither a circle nor an ellipse.
    if (n < 2 || n > kMaxCercleVertices) return;
    float dR = 0.0f, dL = 0.0f;
    if (!SideDistances(mode, width, dR, dL)) return;
    WorkVertex* list = gCercleList;
    int32_t size = 0;
    if (et.kind[e][1] == 3) {
        const float cx = et.x[e][1], cy = et.y[e][1];
        const float r = static_cast<float>(GetElemSideLength(e, 1, 2));
        // Inner radius r - dR and outer radius r + dL: r 20, mode 0 and width 4 give 18 and 22.
        const float ri = r - dR, ro = r + dL;
        // Seven vertices: the centre with flag 1 followed by two points at the inner radius and
        // one at the outer, then the centre again with flag -1 followed by two points at the outer
        // radius. Vertices 4 and 6 are the same point, 5 units below the centre's level.
        list[1] = {cx, cy, 4, 1};
        list[2] = {cx + ri, cy, 1, 1};
        list[3] = {cx + ri, cy - 5.0f, 1, 1};
        list[4] = {cx + ro, cy - 5.0f, 1, 1};
        list[5] = {cx, cy, 4, -1};
        list[6] = {cx + ro, cy - 5.0f, 1, 1};
        list[7] = {cx + ro, cy, 1, 1};
        size = 7;
    } else if (et.kind[e][1] == 5) {
        if (n != 3) {
            ReportContourRefus(e, "Impossible", "Unable");
            return;
        }
        float cx, cy, a, b, angle;
        GetElemEllipse(e, cx, cy, a, b, angle);
        // A flat ellipse (b = 0) has no ring: the factors below would divide by zero.
        if (a <= 0.0f || b <= 0.0f || ((mode == 0 || mode == 2) && (a < dR || b < dR))) {
            // In modes 0 and 2, the ellipse is also refused when either semi-axis is shorter than
            // dR.
            ReportContourRefus(e, "R\xe9sultat Non valide", "Non Valid result");
            return;
        }
        float pR[2], pL[2];
        EllipseShifts(e, angle, dR, dL, pR, pL);
        const float x1 = et.x[e][1], y1 = et.y[e][1], x2 = et.x[e][2], y2 = et.y[e][2];
        const float x3 = et.x[e][3], y3 = et.y[e][3];
        list[1] = {x1 + pR[0], y1 + pR[1], 5, 1};
        list[2] = {x2 - pR[0], y2 - pR[1], 1, 1};
        list[3].kind = 1, list[3].flag = 1;
        // The third vertex goes through ProjectPointOnLine with the factor (b - dR) / b: b 10 and
        // dR 2 give 0.8.
        ProjectPointOnLine(x1, y1, x2, y2, x3, y3, list[3].x, list[3].y, (b - dR) / b);
        list[4] = {x1 - pL[0], y1 - pL[1], 5, 1};
        list[5] = {x2 + pL[0], y2 + pL[1], 1, 1};
        list[6].kind = 1, list[6].flag = 1;
        ProjectPointOnLine(x1, y1, x2, y2, x3, y3, list[6].x, list[6].y, (b + dL) / b);
        size = 6;
    } else {
        return;
    }
    // The list replaces the element's first size vertices, and the vertex count becomes size.
    for (int32_t i = 1; i <= size; ++i) {
        SetElemVertexXYKind(i, e, list[i].x, list[i].y, list[i].kind);
        et.flag[e][i] = list[i].flag;
    }
    SetElemVertexCount(e, size);
}

void OffsetElemParallele(int32_t e, float width, int32_t mode)
{
    if (e < 1 || !IsElemSlot(e)) return;
    ElemTable& et = gElemTable;
    const int32_t n = et.vertexCount[e];
    // Refused without change: an invalid slot, fewer than 2 or more than 50 vertices, or a
    // non-finite width.
    if (n < 2 || n > kMaxParalleleVertices || !std::isfinite(width)) return;
    float dR = 0.0f;
    // dR is a signed distance to the right: half the width in mode 0, the width in mode 2, and
    // minus the width in mode 1, which moves the line left. Any other mode leaves the element as
    // it is.
    switch (mode) {
        case 0:
            dR = width / 2.0f;
            break;
        case 1:
            dR = -width;
            break;
        case 2:
            dR = width;
            break;
        default:
            return;
    }
    WorkVertex* list = gParalleleList;
    // Entries that the walk below does not reach keep the element's own vertices.
    for (int32_t i = 1; i <= n; ++i) list[i] = {et.x[e][i], et.y[e][i], et.kind[e][i], et.flag[e][i]};

    if (et.kind[e][1] == 3) {
        const float r = GetElemVertexDistance(1, e, 2, e);
        // A circle keeps its centre, and its radius point moves to radius r - dR: r 20 with width
        // 3 gives 17 in mode 2 and 23 in mode 1.
        list[1] = {et.x[e][1], et.y[e][1], 3, 1};
        list[2] = {et.x[e][1] + r - dR, et.y[e][1], 1, list[2].flag};
    } else if (et.kind[e][1] == 5) {
        if (n != 3) {
            ReportContourRefus(e, "Impossible", "Unable");
            return;
        }
        float cx, cy, a, b, angle;
        GetElemEllipse(e, cx, cy, a, b, angle);
        if (a <= 0.0f || b <= 0.0f || (mode == 2 && (a < dR || b < dR))) {
            ReportContourRefus(e, "R\xe9sultat Non valide", "No Valid result");
            return;
        }
        float p[2], unused[2];
        EllipseShifts(e, angle, dR, 0.0f, p, unused);
        // Mode 1 reverses the shift, so the axis ends move outwards instead of inwards.
        if (mode == 1) p[0] = -p[0], p[1] = -p[1];
        const float x1 = et.x[e][1], y1 = et.y[e][1], x2 = et.x[e][2], y2 = et.y[e][2];
        list[1] = {x1 + p[0], y1 + p[1], 5, list[1].flag};
        list[2] = {x2 - p[0], y2 - p[1], 1, list[2].flag};
        list[3].kind = 1;
        // The minor-axis vertex uses the factor (b - dR) / b: b 10 in mode 1 with width 2 gives dR
        // -2 and the factor 1.2.
        ProjectPointOnLine(x1, y1, x2, y2, et.x[e][3], et.y[e][3], list[3].x, list[3].y, (b - dR) / b);
    } else {
        // Half-size of the squares that search for a crossing near a vertex: twice |width|, never
        // below 1.
        const float side = std::max(2.0f * std::fabs(width), 1.0f);
        float qx[4], qy[4], lx[2], ly[2], cx = 0.0f, cy = 0.0f;
        int32_t v = 1;
        while (v <= n) {
            const int32_t kind = et.kind[e][v];
            if (kind == 4 && v + 2 <= n) {
                const int32_t f = et.flag[e][v];
                // Radius of the offset arc: the start's distance from the centre plus flag × dR.
                // With dR 2, a radius of 10 becomes 12 for flag 1 and 8 for flag -1.
                const float r = GetElemVertexDistance(v + 1, e, v, e) + static_cast<float>(f) * dR;
                list[v] = {et.x[e][v], et.y[e][v], 4, f};
                // The start: on the offset of the straight piece before the arc.
                if (v >= 3) {
                    // The straight piece before the arc, from vertex v - 2 to v - 1, is offset,
                    // lengthened past its end and crossed with the offset circle near the arc's
                    // start. Without a crossing, vertex v - 1 is simply offset perpendicular to
                    // that piece.
                    LongOffsetLine(e, v - 2, v - 1, dR, false, true, lx, ly);
                    Square(et.x[e][v + 1], et.y[e][v + 1], side, qx, qy);
                    int32_t found = 0;
                    IntersectSegmentArc(lx[0], ly[0], lx[1], ly[1], et.x[e][v], et.y[e][v], r, 0.0f,
                                        kWholeTurn, qx, qy, found, cx, cy);
                    if (found == 0)
                        OffsetRight(et.x[e][v - 1], et.y[e][v - 1], dR,
                                    GetElemVertexAngle(v - 1, e, v - 2, e), cx, cy);
                    // The point before the centre and the arc's start both move to the same spot.
                    list[v - 1].x = cx, list[v - 1].y = cy;
                } else {
                    // An arc at the very start of the line has no straight piece before it, so its
                    // start moves radially to radius r.
                    RotatePoint(et.x[e][v], et.y[e][v], r, 0.0f, GetElemVertexAngle(v + 1, e, v, e), cx, cy);
                }
                list[v + 1] = {cx, cy, 1, list[v + 1].flag};
                // The end: on the offset of the straight piece after it, if any.
                if (v + 3 > n) {
                    // A final arc's end moves radially to radius r, and the walk stops.
                    RotatePoint(et.x[e][v], et.y[e][v], r, 0.0f, GetElemVertexAngle(v + 2, e, v, e), cx, cy);
                    list[v + 2] = {cx, cy, 1, list[v + 2].flag};
                    break;
                }
                LongOffsetLine(e, v + 2, v + 3, dR, true, false, lx, ly);
                Square(et.x[e][v + 2], et.y[e][v + 2], side, qx, qy);
                int32_t found = 0;
                IntersectSegmentArc(lx[0], ly[0], lx[1], ly[1], et.x[e][v], et.y[e][v], r, 0.0f, kWholeTurn,
                                    qx, qy, found, cx, cy);
                if (found == 0)
                    OffsetRight(et.x[e][v + 2], et.y[e][v + 2], dR, GetElemVertexAngle(v + 3, e, v + 2, e),
                                cx, cy);
                list[v + 2] = {cx, cy, 1, list[v + 2].flag};
                v += 3;  // the vertex after the arc is offset as a plain vertex
                continue;
            }
            // The first and last plain vertices move perpendicular to their one piece.
            if (v == 1) {
                OffsetRight(et.x[e][1], et.y[e][1], dR, GetElemVertexAngle(2, e, 1, e), cx, cy);
                list[1].x = cx, list[1].y = cy, list[1].kind = 1;
            } else if (v == n) {
                OffsetRight(et.x[e][n], et.y[e][n], dR, GetElemVertexAngle(n, e, n - 1, e), cx, cy);
                list[n].x = cx, list[n].y = cy;
            } else {
                // The offsets of the pieces before and after, each about the vertex.
                float bx[2], by[2], ax[2], ay[2];
                // An inner vertex goes to the crossing of the offsets of its two pieces. Example:
                // a corner at (10, 0), coming from (0, 0) and going up to (10, 10), with dR 1
                // gives the offsets y = -1 and x = 11, which cross at (11, -1). Without a
                // crossing, the vertex is offset along the piece before it.
                LineAboutVertex(e, v, GetElemVertexAngle(v, e, v - 1, e), dR, bx, by);
                LineAboutVertex(e, v, GetElemVertexAngle(v + 1, e, v, e), dR, ax, ay);
                int32_t flag = 0;
                float ix = 0.0f, iy = 0.0f;
                IntersectSegments(bx[0], by[0], bx[1], by[1], ax[0], ay[0], ax[1], ay[1], flag, ix, iy);
                if (flag == 1)
                    cx = ix, cy = iy;
                else
                    OffsetRight(et.x[e][v], et.y[e][v], dR, GetElemVertexAngle(v, e, v - 1, e), cx, cy);
                list[v].x = cx, list[v].y = cy;
            }
            ++v;
        }
        // A closed line of plain ends: both ends on the crossing of the first and last offsets.
        const bool plainEnds = et.kind[e][1] <= 2 && et.kind[e][n] <= 2 && et.kind[e][n - 1] != 4;
        // Only closed lines, whose ends lie within 1 unit of each other and are not part of an
        // arc, get the common crossing. Open lines keep their perpendicular end offsets.
        if (GetElemSideLength(e, 1, n) < 1 && plainEnds && n >= 3) {
            float fx[2], fy[2], gx[2], gy[2];
            LineAboutVertex(e, 1, GetElemVertexAngle(2, e, 1, e), dR, fx, fy);
            LineAboutVertex(e, n, GetElemVertexAngle(n, e, n - 1, e), dR, gx, gy);
            int32_t flag = 0;
            float ix = 0.0f, iy = 0.0f;
            IntersectSegments(fx[0], fy[0], fx[1], fy[1], gx[0], gy[0], gx[1], gy[1], flag, ix, iy);
            if (flag == 1) list[1].x = list[n].x = ix, list[1].y = list[n].y = iy;
        }
    }
    // All n entries are written back, so the vertex count is unchanged.
    for (int32_t i = 1; i <= n; ++i) {
        et.x[e][i] = list[i].x;
        et.y[e][i] = list[i].y;
        et.kind[e][i] = list[i].kind;
        et.flag[e][i] = list[i].flag;
    }
}

}  // namespace korvane
