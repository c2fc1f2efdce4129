// The prop-line generators: the path of a source element, the lines, heads,
// rail sections and bases along it.
#include "korvane/accessories/prop_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "korvane/accessories/copy_move.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

constexpr float kTwoPi = 6.2831853f;
// Curves whose chord of one spacing is longer than their diameter are walked
// in eight chords to the whole turn.
constexpr float kSmallCurveStep = kTwoPi / 8.0f;
constexpr float kMinRadius = 0.1f;
// Every path point makes at least one element: a longer path cannot be used.
constexpr int32_t kMaxPathPoints = kMaxElems + 1;
constexpr float kRailSection = 3500.0f;

bool TableFull()
{
    return gElemTable.count >= kMaxElems;
}

// A count from a real, truncated towards zero; 0 for what is not a positive
// number, the table's capacity at most (no loop makes more elements than fit).
int32_t CappedCount(double v)
{
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(kMaxElems)) return kMaxElems;
    return static_cast<int32_t>(v);
}

// An integer offset from a real, truncated towards zero and kept in range.
int32_t TruncOffset(float v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// One millimetre on paper in plan units (the scale denominator); 1.0 when the
// plan has no usable scale factor.
float PaperMillimetre()
{
    const float f = gPlanSettings.scaleFactor;
    if (!(f > 0.0f)) return 1.0f;
    const float mm = 0.1f / f;
    return std::isfinite(mm) ? mm : 1.0f;
}

// A spacing of at least one millimetre on paper.
float GuardSpacing(float spacing)
{
    const float least = PaperMillimetre();
    return std::isfinite(spacing) && spacing > least ? spacing : least;
}

// The chord angle of a spacing on a radius r (r at least kMinRadius).
float ChordAngle(float spacing, float r)
{
    const float q = spacing / 2.0f / r;
    return q < 1.0f ? 2.0f * std::asin(q) : kSmallCurveStep;
}

bool Finite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

void Append(PropLinePath& path, float x, float y)
{
    if (path.Count() >= kMaxPathPoints || !Finite(x, y)) return;
    path.x.push_back(x), path.y.push_back(y);
}

// A new element of n vertices with the given attributes (status 1, phase 0,
// third coordinate 0, view the current view, first vertex a move); 0 when the
// table is full.
int32_t NewGenElem(const char* code, int32_t n, int32_t colour, int32_t hatch, int32_t lineType,
                   int32_t width)
{
    if (TableFull()) {
        IgnoreMessage("!Trop de lignes!", "!Too many lines!");
        return 0;
    }
    NewElem();
    const int32_t e = gElemTable.count;
    InitElem(e, colour, hatch, n, code, 0.0f);
    SetElemAttribs(e, lineType, width, 1, 0, ' ');
    return e;
}

void SetVertexFlags(int32_t e, int32_t n, int32_t flag)
{
    for (int32_t i = 1; i <= n; ++i) gElemTable.flag[e][i] = flag;
}

// Attributes of a generated element.
struct GenStyle {
    int32_t colour;
    int32_t hatch;
    int32_t lineType;
    int32_t width;
    int32_t vertexFlag;
};

// An element of n local points (u along angle, v to its left) placed about (x0, y0).
void AddLocalElem(const char* code, const GenStyle& style, int32_t n, const float* u, const float* v,
                  float x0, float y0, float angle)
{
    const int32_t e = NewGenElem(code, n, style.colour, style.hatch, style.lineType, style.width);
    if (e == 0) return;
    for (int32_t i = 1; i <= n; ++i) PlaceElemVertex(x0, y0, u[i - 1], v[i - 1], angle, i, e);
    SetVertexFlags(e, n, style.vertexFlag);
    DrawElemThroughHook(e);
}

// A closed rectangle from (ua, va) to (ub, vb) in the local frame.
void AddLocalRectangle(const char* code, const GenStyle& style, float ua, float va, float ub, float vb,
                       float x0, float y0, float angle)
{
    const float u[5] = {ua, ub, ub, ua, ua}, v[5] = {va, va, vb, vb, va};
    AddLocalElem(code, style, 5, u, v, x0, y0, angle);
}

// The base of a rail section or prop: 200 along by 500 across about local (c, w).
void AddBase(const GenStyle& style, float c, float w, float x0, float y0, float angle)
{
    const float u[5] = {c + 100, c + 100, c - 100, c - 100, c + 100};
    const float v[5] = {w + 250, w - 250, w - 250, w + 250, w + 250};
    AddLocalElem("SOCL", style, 5, u, v, x0, y0, angle);
}

int32_t HeadHatch(const char* code)
{
    if (std::memcmp(code, "PIQ8", 4) == 0) return 14;
    if (std::memcmp(code, "PIQ5", 4) == 0) return 8;
    return 3;
}

GenStyle HeadStyle(const char* code)
{
    return {0, HeadHatch(code), 1, 3, 1};
}

// A square head of side s centred at local (c, 0).
void Square(const char* code, float s, float c, float x0, float y0, float angle)
{
    AddLocalRectangle(code, HeadStyle(code), c - s / 2, -s / 2, c + s / 2, s / 2, x0, y0, angle);
}

// A round head of diameter s centred at local (c, 0).
void Circle(const char* code, float s, float c, float x0, float y0, float angle)
{
    const int32_t e = NewGenElem(code, 2, 0, HeadHatch(code), 1, 3);
    if (e == 0) return;
    PlaceElemVertex(x0, y0, c, 0.0f, angle, 1, e);
    PlaceElemVertex(x0, y0, c + s / 2, 0.0f, angle, 2, e);
    gElemTable.kind[e][1] = kVertexCircle;
    SetVertexFlags(e, 2, 1);
    DrawElemThroughHook(e);
}

// The head centre: (x, y) moved by offset along the direction.
void HeadCentre(float x, float y, float angle, int32_t offset, float& cx, float& cy)
{
    RotatePoint(x, y, static_cast<float>(offset), 0.0f, angle, cx, cy);
}

float Direction(const PropLinePath& path, int32_t k)
{
    return GetVectorAngle(path.y[k] - path.y[k - 1], path.x[k] - path.x[k - 1]);
}

float SegmentLength(const PropLinePath& path, int32_t k)
{
    return GetDistance(path.x[k - 1], path.y[k - 1], path.x[k], path.y[k]);
}

// The heads between path points k and k+1 (0-based k), one every spacing from
// point k, the row ending at the first closer than stop to point k+1.
void IntermediateHeads(const PropLinePath& path, int32_t k, int32_t type, float s, float angle, float spacing,
                       float stop)
{
    const float length = SegmentLength(path, k + 1);
    const int32_t m = CappedCount((static_cast<double>(length) - 1.0) / spacing);
    for (int32_t j = 1; j <= m && !TableFull(); ++j) {
        float qx, qy;
        RotatePoint(path.x[k], path.y[k], static_cast<float>(j) * spacing, 0.0f, angle, qx, qy);
        if (GetDistance(qx, qy, path.x[k + 1], path.y[k + 1]) < stop) break;
        GenTeteEtai(type, s, qx, qy, angle, 0);
    }
}

}  // namespace

float GetPropHeadSize()
{
    return std::max(50.0f, 0.5f * PaperMillimetre());
}

float GetPropHeadSizeParam()
{
    return std::max(100.0f, PaperMillimetre());
}

void BuildPropLinePath(int32_t e, float spacing, PropLinePath& path)
{
    path.x.clear(), path.y.clear();
    if (!IsElemSlot(e)) return;
    if (!(std::isfinite(spacing) && spacing > 0.0f)) spacing = 1.0f;
    const ElemTable& t = gElemTable;
    const int32_t n = GetElemVertexCount(e);
    int32_t i = 1;
    while (i <= n && path.Count() < kMaxPathPoints) {
        const int32_t kind = t.kind[e][i];
        const float cx = t.x[e][i], cy = t.y[e][i];
        if (kind == kVertexCircle && i + 1 <= n) {
            const float sx = t.x[e][i + 1], sy = t.y[e][i + 1];
            const float r = GetDistance(cx, cy, sx, sy);
            if (!(r >= kMinRadius) || !std::isfinite(r)) {
                ++i;
                continue;
            }
            const float da = ChordAngle(spacing, r);
            const int32_t count = CappedCount(kTwoPi / da);
            if (count < 3) {
                ++i;
                continue;
            }
            const float a0 = GetVectorAngle(sy - cy, sx - cx);
            for (int32_t k = 1; k <= count; ++k) {
                const float a = a0 + static_cast<float>(k - 1) * da;
                Append(path, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            Append(path, sx, sy);
            return;  // nothing after a circle is read
        }
        if (kind == kVertexArc && i + 2 <= n) {
            const float sx = t.x[e][i + 1], sy = t.y[e][i + 1];
            const float ex = t.x[e][i + 2], ey = t.y[e][i + 2];
            const float r = GetDistance(cx, cy, sx, sy);
            const float d = t.flag[e][i] == -1 ? -1.0f : 1.0f;
            float a0 = GetVectorAngle(sy - cy, sx - cx);
            float a1 = GetVectorAngle(ey - cy, ex - cx);
            if (a0 < 0.0f) a0 += kTwoPi;
            if (a1 < 0.0f) a1 += kTwoPi;
            // Ends in the same direction sweep nothing: the arc becomes its chord.
            float w = 0.0f;
            if (a0 != a1) {
                const bool wrap = d > 0.0f ? a0 > a1 : a0 < a1;
                w = wrap ? kTwoPi - std::fabs(a1 - a0) : std::fabs(a1 - a0);
            }
            int32_t count = 0;
            if (r >= kMinRadius && std::isfinite(r)) count = CappedCount(w / ChordAngle(spacing, r));
            if (count < 1) {
                ++i;
                continue;
            }
            const float da = ChordAngle(spacing, r);
            for (int32_t k = 1; k <= count; ++k) {
                const float a = a0 + static_cast<float>(k - 1) * d * da;
                Append(path, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            Append(path, cx + r * std::cos(a0 + d * w), cy + r * std::sin(a0 + d * w));
            i += 2;
            continue;
        }
        Append(path, cx, cy);
        ++i;
    }
}

void GenTeteCarree(const char* code, float size, float x, float y, float angle, int32_t offset)
{
    float cx, cy;
    HeadCentre(x, y, angle, offset, cx, cy);
    Square(code, size, 0.0f, cx, cy, angle);
}

void GenTeteRonde(const char* code, float size, float x, float y, float angle, int32_t offset)
{
    float cx, cy;
    HeadCentre(x, y, angle, offset, cx, cy);
    Circle(code, size, 0.0f, cx, cy, angle);
}

void GenTeteLaterale(const char* code, float size, float x, float y, float angle, int32_t offset)
{
    float cx, cy;
    HeadCentre(x, y, angle, offset, cx, cy);
    AddLocalRectangle(code, HeadStyle(code), -size / 2, -size, size / 2, 0.0f, cx, cy, angle);
}

void GenTeteCarreeDouble(const char* code, float size, float x, float y, float angle)
{
    Square(code, size, -size / 2, x, y, angle);
    Square(code, size, size / 2, x, y, angle);
}

void GenTeteRondeDouble(const char* code, float size, float x, float y, float angle)
{
    Circle(code, size, -size / 2, x, y, angle);
    Circle(code, size, size / 2, x, y, angle);
}

void GenTeteEtai(int32_t type, float size, float x, float y, float angle, int32_t offset)
{
    switch (type) {
        case 1:
            GenTeteCarree("PIQ1", size, x, y, angle, offset);
            break;
        case 2:
            GenTeteRonde("PIQ2", size, x, y, angle, offset);
            break;
        case 3:
            GenTeteRondeDouble("PIQ3", size, x, y, angle);
            break;
        case 4:
            GenTeteCarreeDouble("PIQ4", size, x, y, angle);
            break;
        case 5:
            GenTeteLaterale("PIQ5", size, x, y, angle, offset);
            break;
        case 6:
            GenTeteRonde("ETAI", size, x, y, angle, offset);
            break;
        case 7: {
            GenTeteRonde("PIQ7", size, x, y, angle, offset);
            float cx, cy;
            HeadCentre(x, y, angle, offset, cx, cy);
            const float o = static_cast<float>(offset);
            AddLocalRectangle("SOCL", {0, 0, 1, 3, 0}, o - 100, -250, o + 100, 250, cx, cy, angle);
            break;
        }
        case 8:
            GenTeteCarree("PIQ8", size, x, y, angle, offset);
            break;
        default:
            break;
    }
}

void GenSocle(const char* code, float x1, float y1, float x2, float y2, int32_t variant)
{
    char lineCode[4];
    std::memcpy(lineCode, code, 4);
    lineCode[3] = variant >= 0 && variant <= 9 ? static_cast<char>('0' + variant) : '*';
    const float a = GetVectorAngle(y2 - y1, x2 - x1);
    if (variant != 7) {
        const int32_t e = NewGenElem(lineCode, 2, variant == 5 ? 8 : 3, 1, 1, 0);
        if (e == 0) return;
        gElemTable.x[e][1] = x1, gElemTable.y[e][1] = y1;
        gElemTable.x[e][2] = x2, gElemTable.y[e][2] = y2;
        SetVertexFlags(e, 2, 1);
        DrawElemThroughHook(e);
        return;
    }

    // Rail sections of 3,500 with a base at each joint.
    const GenStyle rail{3, 1, 1, 0, 0}, base{0, 0, 1, 0, 0};
    const float length = GetDistance(x1, y1, x2, y2);
    const int32_t n = CappedCount(length / kRailSection);
    for (int32_t j = 0; j < n && !TableFull(); ++j) {
        const float u[2] = {kRailSection * static_cast<float>(j) + 60,
                            kRailSection * static_cast<float>(j + 1)};
        const float v[2] = {0, 0};
        AddLocalElem(lineCode, rail, 2, u, v, x1, y1, a);
        AddBase(base, kRailSection * static_cast<float>(j + 1) + 30, 0.0f, x1, y1, a);
    }
    AddBase(base, 0.0f, 0.0f, x1, y1, a);
    if (std::fabs(kRailSection * static_cast<float>(n) - length) <= 100.0f) return;

    // The last section, lapped beside the line at its end.
    const float u[2] = {60, -kRailSection}, v[2] = {200, 200};
    AddLocalElem(lineCode, rail, 2, u, v, x2, y2, a);
    if (TableFull()) return;
    AddBase(base, 60.0f, 200.0f, x2, y2, a);
    const int32_t last = gElemTable.count;
    if (TableFull()) return;
    const int32_t copy = NextElemSlot();
    CopyElem(last, copy, -kRailSection * std::cos(a), -kRailSection * std::sin(a));
    DrawElemThroughHook(copy);
}

void GenEtaisLigne(int32_t e, float spacing, int32_t type, int32_t variant)
{
    spacing = GuardSpacing(spacing);
    const float s = GetPropHeadSize();
    PropLinePath path;
    BuildPropLinePath(e, spacing, path);
    const int32_t count = path.Count();
    if (count < 2) return;

    for (int32_t k = 1; k < count && !TableFull(); ++k)
        GenSocle("CLOT", path.x[k - 1], path.y[k - 1], path.x[k], path.y[k], variant);
    if (variant == 7) return;

    int32_t o = 0;
    if ((type >= 1 && type <= 4) || type == 8) o = TruncOffset(s / 2);
    if (type == 5) o = TruncOffset(2 * s);
    const int32_t h = type == 3 ? 2 : type == 4 ? 1 : type;

    if (type == 1 || type == 2 || type == 8) {
        // A head at every path point, the rows between them.
        for (int32_t k = 0; k < count && !TableFull(); ++k) {
            const float angle = Direction(path, std::min(k + 1, count - 1));
            const int32_t offset = k == 0 ? o : k == count - 1 ? -o : 0;
            GenTeteEtai(h, s, path.x[k], path.y[k], angle, offset);
            if (k < count - 1) IntermediateHeads(path, k, type, s, angle, spacing, 300.0f);
        }
    } else if (type >= 3 && type <= 5) {
        // Two end heads per segment, the row between them.
        const float stop = type == 5 ? 800.0f : 500.0f;
        for (int32_t k = 0; k < count - 1 && !TableFull(); ++k) {
            const float angle = Direction(path, k + 1);
            const int32_t o1 = k == 0 ? o : 2 * o;
            const int32_t o2 = k == count - 2 ? o : 2 * o;
            GenTeteEtai(h, s, path.x[k], path.y[k], angle, o1);
            GenTeteEtai(h, s, path.x[k + 1], path.y[k + 1], angle, -o2);
            IntermediateHeads(path, k, type, s, angle, spacing, stop);
        }
    }
}

void GenEtaisLigneParam(int32_t e, int32_t first, int32_t spacing)
{
    const float step = GuardSpacing(static_cast<float>(spacing));
    const float s = GetPropHeadSizeParam();
    PropLinePath path;
    BuildPropLinePath(e, step, path);
    const int32_t count = path.Count();
    if (count < 2) return;

    const GenStyle line{gPlanSettings.backgroundColour, 0, 3, 3, 1};
    for (int32_t k = 1; k < count && !TableFull(); ++k) {
        const float u[2] = {path.x[k - 1], path.x[k]}, v[2] = {path.y[k - 1], path.y[k]};
        AddLocalElem("LETA", line, 2, u, v, 0.0f, 0.0f, 0.0f);
    }
    const float f = static_cast<float>(first);
    for (int32_t k = 1; k < count && !TableFull(); ++k) {
        const float length = SegmentLength(path, k);
        const float a = Direction(path, k);
        if (2.0f * f > length) {
            float qx, qy;
            RotatePoint(path.x[k - 1], path.y[k - 1], length / 2, 0.0f, a, qx, qy);
            GenTeteEtai(6, s, qx, qy, a, 0);
            continue;
        }
        const int32_t m = CappedCount((static_cast<double>(length) - f) / step + 1.0);
        for (int32_t j = 0; j < m && !TableFull(); ++j) {
            float qx, qy;
            RotatePoint(path.x[k - 1], path.y[k - 1], f + static_cast<float>(j) * step, 0.0f, a, qx, qy);
            GenTeteEtai(6, s, qx, qy, a, 0);
        }
    }
}

}  // namespace korvane
