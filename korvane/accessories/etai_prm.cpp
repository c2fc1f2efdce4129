// The PRM prop-frame builder.
//
// Flags (word 1): bit 0 keeps the netting out of the drawing extents (status
// 50) and makes no guard posts; bits 2 and 3 the left and right guard posts;
// bit 5 no span texts; bits 8 to 10 and 11 to 13 the left and right side-prop
// styles. Other bits are kept and mean nothing.
#include "korvane/accessories/etai_prm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// The record shared by the PRM steps: GetEtaiPRMParam fills it from a block, RebuildAt then sets
// x0, y0 and angle, and BuildEtaiPRM, AddSymboleEtaiPRM and BuildTextesEtaiPRM read it. A Get must
// therefore come before a Build.
EtaiPRMParam gEtaiPRMParam;

namespace {

// Fixed sizes used across the builder. The netting rectangle starts at -D - w8 + B and drops by h;
// with w8 = 0 it runs from y = -1685 to -2478.
constexpr int32_t kDepth = 1775;   // D
constexpr int32_t kNetting = 793;  // h
constexpr int32_t kBand = 90;      // B
// A turn of one twentieth of a half turn, used for the type 1 end panels; the right panel takes it
// with the opposite sign.
constexpr float kTilt = 3.1415927f / 20.0f;

// The strip maximum of the last span code from 1 to 5 (0 before any).
int32_t gStripMax = 0;

// n is the position count and T the frame length (last position plus w4). eL and eR are the extra
// widths of type 2 ends. Pos clamps i into 1..n, so Pos(0) gives the first position and Pos(n + 1)
// the last.
struct Shape {
    int32_t n, T, eL, eR;
    int32_t Pos(int32_t i) const { return gEtaiPRMParam.pos[std::clamp(i, 1, n) - 1]; }
};

// The record with its counts and lengths kept in range.
void BoundPRM(EtaiPRMParam& r)
{
    // BuildEtaiPRM bounds the global record in place. BuildTextesEtaiPRM bounds only its own copy.
    r.count = std::clamp(r.count, 0, 4);
    for (int32_t& v : r.pos) v = GenLength(v);
    r.w3 = GenLength(r.w3), r.w4 = GenLength(r.w4), r.w5 = GenLength(r.w5), r.w8 = GenLength(r.w8);
}

const GenElemStyle kLine{1, 3, 0, ' ', 1};
const GenElemStyle kNettingStyle{1, 0, 102, ' ', 1};

float F(int32_t v)
{
    return ToReal(v);
}

// (x, y) turned by a about (cx, cy).
void Turn(float cx, float cy, float x, float y, float a, float& ox, float& oy)
{
    RotatePoint(cx, cy, x - cx, y - cy, a, ox, oy);
}

int32_t AddNetting(GeneratorFrame& frame, const char* code, const GenPoints& points)
{
    const int32_t e = frame.AddElem(code, points, kNettingStyle);
    // Status 50 keeps the netting out of the drawing extents; that follows flag bit 0.
    if (e != 0 && (gEtaiPRMParam.flags & 1) != 0) gElemTable.status[e] = 50;
    return e;
}

// A tilted end panel of netting; p3 receives its third point.
void EndNetting(GeneratorFrame& frame, const Shape& s, bool right, float& p3x, float& p3y)
{
    const EtaiPRMParam& r = gEtaiPRMParam;
    const int32_t type = right ? r.rightEnd : r.leftEnd;
    // Type 0, or any type other than 1 or 2, adds no panel and leaves p3 unchanged, so callers
    // start it at 0.
    if (type == 0) return;
    const float m = right ? -1.0f : 1.0f;  // mirror of the left panel
    const float T = F(s.T), D = F(kDepth), B = F(kBand), h = F(kNetting);
    GenPoints pts;
    float x[4], y[4];
    if (type == 1) {
        if (right)
            x[0] = T + 1690 - B, y[0] = 0;
        else
            x[0] = B - 1710, y[0] = -20;
        float dx, dy;
        // The second point lies h along the frame axis from the first, turned by the tilt. On the
        // left that is (-793, 0) turned by the tilt.
        RotatePoint(0, 0, -m * h, 0, m * kTilt, dx, dy);
        x[1] = x[0] + dx, y[1] = y[0] + dy;
        x[3] = right ? T + 100 : -100, y[3] = -D + B;
        // The third point rises from the fourth by D/1690 of h, about 832.9, turned the other way.
        // Its place is handed back for the guard post.
        RotatePoint(0, 0, 0, -(D / 1690) * h, -m * kTilt, dx, dy);
        x[2] = x[3] + dx, y[2] = y[3] + dy;
        p3x = x[2], p3y = y[2];
    } else if (type == 2) {
        float dx, dy;
        RotatePoint(0, 0, -m * h, -h, m * kTilt, dx, dy);
        x[0] = right ? T + 1900 : -1900, y[0] = -D + B;
        // The type 2 panel has a flat outer edge: the second point keeps only the x offset of the
        // turned vector, and its y is set to the level of the band minus h.
        x[1] = x[0] + dx, y[1] = -D + B - h;
        // The inner edge sits 20 outside the widened end, at T + eR + 20 or -20 - eL.
        const float inner = right ? T + F(s.eR) + 20 : -20 - F(s.eL);
        x[2] = inner, y[2] = -D + B - h;
        x[3] = inner, y[3] = -D + B;
    } else {
        return;
    }
    for (int32_t k = 0; k < 4; ++k) pts.Add(x[k], y[k]);
    // Repeating the first point closes the outline.
    pts.Add(x[0], y[0]);
    AddNetting(frame, right ? "PRGD" : "PRGG", pts);
}

// The guard post of one side.
void GuardPost(GeneratorFrame& frame, const Shape& s, bool right, float p3x, float p3y)
{
    const EtaiPRMParam& r = gEtaiPRMParam;
    const int32_t type = right ? r.rightEnd : r.leftEnd;
    const float D = F(kDepth), B = F(kBand), h = F(kNetting);
    // The foot of the post. With w8 = 200 it is at -1775 - 200 + 90 - 793 = -2678.
    const float yb = -D - F(r.w8) + B - h;
    const float m = right ? 1.0f : -1.0f;  // outwards
    // The right post stands at the last position + w5 - 20 + eR; the left post at the first
    // position - w3 + 20 - eL.
    const float q = right ? F(s.Pos(s.n) + r.w5 - 20 + s.eR) : F(s.Pos(1) - r.w3 + 20 - s.eL);
    GenPoints pts;
    // A type 1 post leans to stop 20 short of the end panel's third point. A type 2 post is a
    // rectangle 40 wide, drawn outwards.
    if (type == 1)
        pts.Add(q, yb), pts.Add(q, -D), pts.Add(q + m * 100, -D), pts.Add(p3x - m * 20, p3y), pts.Add(q, yb);
    else if (type == 2)
        pts.Add(q, yb), pts.Add(q, -D + B), pts.Add(q + m * 40, -D + B), pts.Add(q + m * 40, yb),
            pts.Add(q, yb);
    else
        return;
    frame.AddElem("PRAV", pts, kNettingStyle);
}

// The side props of one side in the style of bits 8 (or 11) to 10 (or 13).
void SideProps(GeneratorFrame& frame, const Shape& s, bool right, float a)
{
    const EtaiPRMParam& r = gEtaiPRMParam;
    // A three-bit style. Bit 1 is tested first, so style 3 draws the straight prop.
    const int32_t style = (r.flags >> (right ? 11 : 8)) & 7;
    if (style == 0) return;
    const float D = F(kDepth);
    const float cx = right ? F(s.T) : 0.0f;
    const float x1 = right ? F(s.T) + 20 : -20.0f, x10 = right ? F(s.T) + 10 : -10.0f;
    GenPoints local;
    if ((style & 1) != 0) {
        local.Add(x1, -100), local.Add(x1, -D - 100);
    } else if ((style & 2) != 0) {
        // Style 2 splits the prop around half the depth: c = -937.5, leaving a gap from -1037.5 to
        // -837.5.
        const float c = (-D - 100) / 2;
        local.Add(x1, -100), local.Add(x1, c + 100), local.Move(x1, c - 100), local.Add(x1, -D - 100);
    } else {
        // The lower piece reaches w8 deeper only when that side's overhang equals its end word:
        // pos1 == w3 on the left, w4 == w5 on the right.
        const bool deep = right ? r.w4 == r.w5 : s.Pos(1) == r.w3;
        const float d = deep ? F(r.w8) : 0.0f, c = (-D - d - 100) / 2;
        local.Add(x10, -100), local.Add(x10, c - 100), local.Move(x1, c + 100), local.Add(x1, -D - d - 100);
    }
    GenPoints pts;
    for (int32_t i = 1; i <= local.n; ++i) {
        float x, y;
        // Local points are 1-based. Each is turned by a about the frame corner (0 or T, 0), and
        // Put keeps its move or draw kind.
        Turn(cx, 0.0f, local.x[i], local.y[i], a, x, y);
        pts.Put(x, y, local.kind[i]);
    }
    frame.AddElem(right ? "PRCD" : "PRCG", pts, {1, 2, 0, ' ', 1});
}

// The strips "PRMZ" beside the first and last positions.
void Strips(GeneratorFrame& frame, const Shape& s)
{
    const EtaiPRMParam& r = gEtaiPRMParam;
    constexpr int32_t kMax[6] = {0, 500, 800, 700, 600, 700};
    // gStripMax keeps the last valid value. A span code outside 1..5 reuses the previous build's
    // maximum, or 0 if there was none.
    if (r.spanCode >= 1 && r.spanCode <= 5) gStripMax = kMax[r.spanCode];
    const float k = r.spanCode == 1 ? 4.0f : 3.0f, sm = F(gStripMax);
    // The frame is split in quarters for span code 1 and in thirds otherwise. For example, T =
    // 6000 with code 2 gives third = 2000.
    const float T = F(s.T), third = T / k;
    GenPoints pts;
    auto strip = [&](float from, float to) {
        pts.Move(from, 0), pts.Add(to, 0), pts.Add(to, -50), pts.Add(from, -50);
    };
    const float p1 = F(s.Pos(1)), pn = F(s.Pos(s.n));
    // The outer strip runs from max(p1 - sm, 100) to min(third, p1 - 100). With p1 = 1500 and sm =
    // 800 it is 700..1400.
    float e = std::min(third, p1 - 100), b = std::max(p1 - sm, 100.0f);
    if (b < e) strip(b, e);
    // With one position the strip runs to the third of the frame.
    if (p1 + 120 < third) strip(p1 + 120, s.n >= 2 ? std::min(third, F(s.Pos(2)) - 120) : third);
    // The strips at the last position are drawn only when there is more than one position.
    if (s.n != 1) {
        e = T - third;
        if (e < pn - 120) strip(std::max(e, F(s.Pos(s.n - 1)) + 120), pn - 120);
        b = std::max(e, pn + 100);
        const float to = std::min(pn + sm, pn + F(r.w4) - 100);
        if (b < to) strip(b, to);
    }
    // All strips form one element, added only when at least one was drawn.
    if (pts.n > 0) frame.AddElem("PRMZ", pts, kLine);
}

}  // namespace

bool GetEtaiPRMParam(int32_t b)
{
    const int32_t e = BlocFirstElem(b);
    // A block with no element gives false and leaves the record untouched.
    if (e == 0) return false;
    EtaiPRMParam& r = gEtaiPRMParam;
    const int32_t* w = gElemTable.params[e];
    // The word slots read here are the same ones BuildEtaiPRM writes back, so a rebuild reads what
    // it last wrote.
    r.spanCode = w[20], r.flags = w[1], r.w3 = w[3], r.w4 = w[4], r.w5 = w[5], r.w8 = w[8];
    r.leftEnd = w[18], r.rightEnd = w[19];
    std::memcpy(r.code, gElemTable.code[e], 4);
    GetElemVertex(r.x0, r.y0, 1, e);
    GetElemVertex(r.x2, r.y2, 2, e);
    // The direction runs from the first element's vertex 1 to its vertex 2.
    r.angle = GetVectorAngle(r.y2 - r.y0, r.x2 - r.x0);
    r.firstElem = e;
    r.count = std::clamp(w[2], 0, 4);
    for (int32_t i = 1; i <= 4; ++i) {
        // Positions come from words 9 to 12 and prop kinds from words 13 to 16. Slots beyond the
        // count are zeroed.
        r.pos[i - 1] = i <= r.count ? w[8 + i] : 0;
        r.propKinds[i - 1] = i <= r.count ? w[12 + i] : 0;
    }
    GetTextSizesOfBloc(b, r.sizes);
    r.lastPos = 0;
    return true;
}

void BuildEtaiPRM(int32_t p)
{
    EtaiPRMParam& r = gEtaiPRMParam;
    BoundPRM(r);
    // No frame is made without at least one position.
    if (r.count < 1) return;
    Shape s{r.count, 0, 0, 0};
    r.lastPos = s.Pos(s.n);
    // For example, positions 1500 and 4000 with w4 = 800 give lastPos 4000 and T = 4800.
    s.T = r.lastPos + r.w4;
    // With type 2 at both ends each end is widened by 150; a single type 2 end is widened by 250.
    if (r.leftEnd == 2 && r.rightEnd == 2)
        s.eL = s.eR = 150;
    else if (r.leftEnd == 2)
        s.eL = 250;
    else if (r.rightEnd == 2)
        s.eR = 250;

    GeneratorFrame frame;
    if (!frame.Open(p, 0, r.x0, r.y0, r.angle)) return;
    int32_t* w = frame.firstWords;
    for (int32_t i = 0; i < 4; ++i) w[9 + i] = r.pos[i], w[13 + i] = r.propKinds[i];
    w[1] = r.flags, w[2] = r.count, w[3] = r.w3, w[4] = r.w4, w[5] = r.w5, w[8] = r.w8;
    w[18] = r.leftEnd, w[19] = r.rightEnd, w[20] = r.spanCode;
    // StartPhase comes after the words are set and before any element is added.
    frame.StartPhase();

    const float D = F(kDepth), T = F(s.T), w8 = F(r.w8);
    const float p1 = F(s.Pos(1)), pn = F(s.Pos(s.n));
    const float left = p1 - F(r.w3), right = pn + F(r.w5);
    // Each side prop is turned by the direction of the outline's slanted side from its top corner,
    // plus a quarter turn.
    const float a1 = GetVectorAngle(-D, left) + 3.1415927f / 2;
    const float a2 = 3.1415927f / 2 + GetVectorAngle(-D, right - T);

    // The outline with its additions.
    GenPoints outline;
    // The outline is a trapezoid: the top runs 0..T at y = 0 and the bottom runs left..right at
    // -D. It is then extended down by w8.
    outline.Add(0, 0), outline.Add(T, 0), outline.Add(right, -D), outline.Add(right, -D - w8),
        outline.Add(left, -D - w8), outline.Add(left, -D), outline.Add(0, 0);
    const float eL = F(s.eL), eR = F(s.eR);
    if (r.w8 > 0) outline.Move(left - eL, -D), outline.Add(right + eR, -D);
    if (r.leftEnd == 1)
        outline.Move(0, 0), outline.Add(-1690, 0), outline.Add(-100, -D), outline.Add(0, -D),
            outline.Add(0, 0);
    if (r.rightEnd == 1)
        outline.Move(T, 0), outline.Add(T + 1690, 0), outline.Add(T + 100, -D), outline.Add(T, -D),
            outline.Add(T, 0);
    if (r.leftEnd == 2)
        outline.Move(0, 0), outline.Add(-eL, 0), outline.Add(-1730 - eL, -D + 100),
            outline.Add(-1730 - eL, -D), outline.Add(-eL, -D), outline.Add(-eL, 0), outline.Add(-eL, -D - w8),
            outline.Add(0, -D - w8), outline.Add(0, 0);
    if (r.rightEnd == 2)
        outline.Move(T, 0), outline.Add(T + eR, 0), outline.Add(T + eR + 1730, -D + 100),
            outline.Add(T + eR + 1730, -D), outline.Add(T + eR, -D), outline.Add(T + eR, 0),
            outline.Add(T + eR, -D - w8), outline.Add(T, -D - w8), outline.Add(T, 0);
    // The outline element carries the record's code and sub-kind 'M'. If it cannot be added,
    // nothing else is built.
    const int32_t first = frame.AddElem(r.code, outline, {1, 3, 0, 'M', 1});
    if (first == 0) return;
    r.firstElem = first;

    // Netting, end panels and guard posts.
    GenPoints netting;
    const float ya = -D - w8 + F(kBand), yb = ya - F(kNetting);
    netting.Rectangle(left + 50 - eL, ya, right - 50 + eR, yb);
    AddNetting(frame, "PRMG", netting);
    float leftP3x = 0, leftP3y = 0, rightP3x = 0, rightP3y = 0;
    EndNetting(frame, s, false, leftP3x, leftP3y);
    EndNetting(frame, s, true, rightP3x, rightP3y);
    // Guard posts need a nonzero w8 and flag bit 0 clear. Bits 2 and 3 then choose the left and
    // right posts.
    if (r.w8 != 0 && (r.flags & 1) == 0) {
        if ((r.flags & 4) != 0) GuardPost(frame, s, false, leftP3x, leftP3y);
        if ((r.flags & 8) != 0) GuardPost(frame, s, true, rightP3x, rightP3y);
    }

    SideProps(frame, s, false, a1);
    SideProps(frame, s, true, a2);
    Strips(frame, s);
    for (int32_t i = 1; i <= s.n; ++i) {
        GenPoints prop;
        prop.Add(F(s.Pos(i)), 0), prop.Add(F(s.Pos(i)), -D - w8);
        frame.AddElem("PRMF", prop, kLine);
    }
    for (int32_t i = 1; i <= s.n; ++i) AddSymboleEtaiPRM(frame.Colour(), frame.Bloc(), i);

    // The package number is centred on the frame length, 2200 below the top.
    frame.AddNumero(F(s.T / 2), -2200, r.sizes);
    if ((r.flags & 32) == 0) BuildTextesEtaiPRM(frame.Bloc());
    frame.SetVariant(0);
    frame.Finish();
}

void AddSymboleEtaiPRM(int32_t colour, int32_t b, int32_t i)
{
    const EtaiPRMParam& r = gEtaiPRMParam;
    if (i < 1 || i > std::clamp(r.count, 0, 4)) return;
    const int32_t kind = r.propKinds[i - 1];
    if (kind != 1 && kind != 2) return;
    GeneratorFrame frame;
    if (!frame.Attach(b, r.x0, r.y0, r.angle)) return;
    frame.SetColourPhase(colour, PhaseCourante());
    const float x = F(GenLength(r.pos[i - 1]));
    GenPoints pts;
    if (kind == 1) {
        pts.Add(x, 200), pts.Add(x, 286), pts.Add(x - 50, 286), pts.Add(x + 50, 286);
    } else {
        pts.Add(x, 200), pts.Move(x + 50, 200), pts.Add(x + 20, 200), pts.Add(x + 20, 286),
            pts.Add(x + 50, 286);
        pts.Move(x - 50, 200), pts.Add(x - 20, 200), pts.Add(x - 20, 286), pts.Add(x - 50, 286);
    }
    frame.AddElem(kind == 1 ? "PRMA" : "PRMP", pts, kLine);
}

void BuildTextesEtaiPRM(int32_t b)
{
    // Works on a copy, so bounding here does not change the shared record.
    EtaiPRMParam r = gEtaiPRMParam;
    BoundPRM(r);
    GeneratorFrame frame;
    if (!frame.Attach(b, r.x0, r.y0, r.angle)) return;
    const int32_t n = r.count;
    auto text = [&](int32_t value, int32_t prev) {
        const int32_t t = frame.NewTexte();
        if (t == 0) return;
        const int32_t angle = GenTexteAngle(r.angle, 0.5f);
        SetTexteStyle(t, "TPRM", angle, "CC", 1, 1, 0, 15, 'O');
        gTexteTable.frame[t] = 1;
        gTexteTable.height[t] = 2.0f;
        GeneratorFrame::SetTexteNumber(t, value, r.angle * 180.0f / 3.1415927f + 0.5f, angle);
        GeneratorFrame::SizeLabelTexte(t, r.sizes);
        // Each text is centred on its span. For prev = 1500 and value 2500 it sits at x = 2750, y
        // = -1500 (halving is by integer division).
        frame.PlaceAndAddTexte(t, F(value / 2 + prev), -1500.0f);
    };
    int32_t prev = 0;
    // The loop writes n + 1 spans. The first gets a text only when pos1 == w3, the middle ones
    // give position differences, and the last gets w4 only when w4 == w5. For example, positions
    // 1500 and 4000 with w3 = 1500 and w4 = w5 = 800 give 1500, 2500 and 800.
    for (int32_t i = 1; i <= n + 1; ++i) {
        if (i == n + 1) {
            if (r.w4 == r.w5) text(r.w4, prev);
        } else if (i == 1) {
            if (r.pos[0] == r.w3) text(r.pos[0], prev);
        } else {
            text(r.pos[i - 1] - prev, prev);
        }
        if (i <= n) prev = r.pos[i - 1];
    }
}

}  // namespace korvane
