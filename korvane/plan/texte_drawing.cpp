// The drawing of the plan's texts: whether a text is drawn (status, view,
// window, package labels of a proposal), the rules of its code (package labels,
// numeric labels rewritten in the drawing unit, angle snapping), the half turn
// that keeps it upright, its pen, and its string at its anchor with its frame in
// the screen fonts or the two vector fonts.
#include "korvane/plan/texte_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/vector_fonts.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/length_texts.h"
#include "korvane/model/numbers.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

// Paper millimetres in plan units.
float PaperMm(float mm)
{
    return PaperLength(mm * 0.1f);
}

bool AnchorIs(const char* anchor, const char* code)
{
    return anchor[0] == code[0] && anchor[1] == code[1];
}

// Offset from the anchor point to the start of the baseline, in the text's
// own axes, for a string w long and h high. The drawers know "GC" as "CG"; the
// box and the turn take it as bottom left.
void AnchorOffset(const char* anchor, float w, float h, bool knowsGC, float& dx, float& dy)
{
    // Any code not listed, such as "BG", or "GC" when knowsGC is false, keeps a zero offset, so
    // the anchor point is itself the start of the baseline. Example: "CC" with w 10 and h 2 gives
    // (-5, -1).
    dx = 0.0f, dy = 0.0f;
    if (AnchorIs(anchor, "CG") || (knowsGC && AnchorIs(anchor, "GC"))) {
        dy = -h / 2.0f;
    } else if (AnchorIs(anchor, "CC")) {
        dx = -w / 2.0f, dy = -h / 2.0f;
    } else if (AnchorIs(anchor, "CD")) {
        dx = -w, dy = -h / 2.0f;
    } else if (AnchorIs(anchor, "BC")) {
        dx = -w / 2.0f;
    } else if (AnchorIs(anchor, "BD")) {
        dx = -w;
    } else if (AnchorIs(anchor, "HG")) {
        dy = -h;
    } else if (AnchorIs(anchor, "HC")) {
        dx = -w / 2.0f, dy = -h;
    } else if (AnchorIs(anchor, "HD")) {
        dx = -w, dy = -h;
    }
}

float Measure(const char* s, int32_t count, int32_t fontCode, float h)
{
    float w = 0.0f;
    int32_t zero = 0;
    GetTexteLargeur(s, kTexteChars, count, fontCode, h, w, zero);
    return w;
}

// The width of text t's string without its trailing blanks, in its own style.
float MeasureTexte(int32_t t, float h)
{
    const TexteTable& tt = gTexteTable;
    // The stored length is clamped to 0..kTexteChars before GetLongueurUtile drops the trailing
    // blanks, so the measure never reads past the string's slot.
    const int32_t used = GetLongueurUtile(tt.text[t], std::clamp(tt.length[t], 0, kTexteChars));
    return Measure(tt.text[t], used, tt.style[t], h);
}

// A whole-degree angle brought into -269..270.
int32_t ReduceDegres(int32_t d)
{
    // Each test moves the angle by one turn at most. Examples: 450 gives 90, 300 gives -60 and
    // -270 gives 90.
    if (d > 360) d -= 360;
    if (d < -360) d += 360;
    if (d > 270) d -= 360;
    if (d <= -270) d += 360;
    return d;
}

int32_t DegresOf(float radians)
{
    return TruncateReal(radians * 180.0f / Pi());
}

// Drawing in the text's own axes from the start of its baseline.
struct TexteAxes {
    float x0, y0, a;
    void Point(float dx, float dy, float& x, float& y) const { RotatePoint(x0, y0, dx, dy, a, x, y); }
    void Line(float xa, float ya, float xb, float yb) const
    {
        float x, y;
        Point(xa, ya, x, y);
        MovePlume(1, x, y);
        Point(xb, yb, x, y);
        MovePlume(2, x, y);
    }
    void Underlines(int32_t count, float w) const
    {
        // Underline k lies 1.5 paper millimetres times k below the baseline, so frame 3 draws two
        // lines, at 1.5 and 3 mm, each as long as the string.
        for (int32_t k = 1; k <= count; ++k) Line(0.0f, -PaperMm(1.5f) * k, w, -PaperMm(1.5f) * k);
    }
};

// The rounded, pointed and diamond frames of kinds 5 to 7 round a string w long.
void DrawFrameShape(const TexteAxes& axes, int32_t kind, float w, float h, float c, int32_t count,
                    int32_t mode)
{
    float x, y;
    if (kind == 5) {
        // A one-character rounded frame is centred on half a character width and given a zero
        // length; a longer string passes its width, truncated to a whole number, from the start of
        // the baseline.
        const bool single = count == 1;
        axes.Point(single ? c / 2.0f : 0.0f, h / 2.0f, x, y);
        DrawCadreArrondi(x, y, 1.5f * h, single ? 0 : TruncateReal(w), axes.a, mode);
    } else if (kind == 6) {
        axes.Point(w / 2.0f, h / 2.0f, x, y);
        DrawCadreBiseaute(x, y, h / 2.0f + w, axes.a, mode);
    } else if (kind == 7) {
        axes.Point(w / 2.0f, h / 2.0f, x, y);
        DrawCadreLosange(x, y, h + w, axes.a, mode);
    }
}

// The screen fonts of the device layer.
void DrawTexteCadreEcran(float x, float y, const char* s, int32_t count, float cMm, float hMm, float a,
                         int32_t frame, const char* anchor)
{
    if (count <= 0) return;
    const float h = PaperMm(hMm), c = PaperMm(cMm);
    // The device takes the angle in whole degrees. The width is measured with the plan's current
    // font code, which DrawTexte sets to the text's style before calling.
    plat::GdiSetTextAngle(static_cast<float>(DegresOf(a)));
    const float w = Measure(s, count, gPlanSettings.fontCode, h);
    float dx, dy;
    AnchorOffset(anchor, w, h, true, dx, dy);
    TexteAxes axes{0, 0, a};
    RotatePoint(x, y, dx, dy, a, axes.x0, axes.y0);
    auto text = [&]() {
        SetTexteAttribs(axes.x0, axes.y0, c, h, a);
        WriteTexte(s, count, count);
    };
    auto box = [&]() { DrawRectangleCode(axes.x0, axes.y0, w, h, a, 1); };
    float fx, fy;
    // Kinds 1 to 7 write the string plain, with one or two underlines, with a rectangular frame or
    // with a shaped frame. Kinds 11 to 17 draw the same decoration around DrawRectangleCode's box
    // of the string, and the string itself is not written.
    switch (frame) {
        case 1:
            text();
            break;
        case 2:
        case 3:
            text();
            axes.Underlines(frame - 1, w);
            break;
        case 4: {
            // The rectangular frame's margin depends on the text's height: 1.2 paper millimetres
            // above 3 mm high, 0.5 mm otherwise. Kind 14 always uses 1.2.
            const float m = PaperMm(hMm > 3.0f ? 1.2f : 0.5f);
            axes.Point(-m, -m, fx, fy);
            DrawCadreTexte(fx, fy, w + 2.0f * m, h + 2.0f * m, a, 1);
            text();
            break;
        }
        case 5:
        case 6:
        case 7:
            DrawFrameShape(axes, frame, w, h, c, count, 2);
            text();
            break;
        case 11:
            box();
            break;
        case 12:
        case 13:
            box();
            axes.Underlines(frame - 11, w);
            break;
        case 14:
            box();
            axes.Point(-PaperMm(1.2f), -PaperMm(1.2f), fx, fy);
            DrawCadreTexte(fx, fy, w + PaperMm(2.4f), h + PaperMm(2.4f), a, 0);
            break;
        case 15:
        case 16:
        case 17:
            DrawFrameShape(axes, frame - 10, w, h, c, count, 1);
            box();
            break;
        default:
            break;  // 8 to 10 and kinds outside the table draw nothing
    }
}

// The two vector fonts: the string is count characters of width c long.
struct VectorTexte {
    int32_t fillMode = 0;  // of the style: 0 outlines, 1 filled, 2 cross-hatched
    int32_t slant = 0;
    // The fill colour is the pen colour that DrawTexte chose, and the outline colour is the text's
    // stored colour. The two differ only when the stored colour equals the background.
    int32_t fillColour = 0;
    int32_t outlineColour = 0;
    bool stroke = false;  // the stroke font, else the outline font
};

void DrawTexteCadreVecteur(float x, float y, const char* s, int32_t count, float cMm, float hMm, float a,
                           int32_t frame, const char* anchor, VectorTexte v)
{
    if (count <= 0) return;
    bool filled = true;
    // A kind above 10 takes the decoration of the kind 10 lower, unfilled. Unlike with the screen
    // fonts, the string is still written.
    if (frame > 10) frame -= 10, filled = false;
    const float h = PaperMm(hMm), c = PaperMm(cMm);
    // The width is counted, not measured: each character of a vector font takes the width c.
    // Example: 8 characters 2 mm wide give 16 paper millimetres.
    const float w = static_cast<float>(count) * c;
    float dx, dy;
    AnchorOffset(anchor, w, h, true, dx, dy);
    TexteAxes axes{0, 0, a};
    RotatePoint(x, y, dx, dy, a, axes.x0, axes.y0);
    if (frame == 2 || frame == 3) {
        axes.Underlines(frame - 1, w);
    } else if (frame == 4) {
        float fx, fy;
        axes.Point(-PaperMm(1.2f), -PaperMm(1.2f), fx, fy);
        DrawCadreTexte(fx, fy, w + PaperMm(2.4f), h + PaperMm(2.4f), a, filled ? 1 : -1);
    } else if (frame >= 5 && frame <= 7) {
        DrawFrameShape(axes, frame, w, h, c, count, filled ? 2 : 0);
    }
    if (v.stroke) {
        if (frame == 1) SetCouleur(2);
        // The character width and height are handed to the vector drawers divided by 10.
        DrawTexteTrait(axes.x0, axes.y0, s, kTexteChars, count, c / 10.0f, h / 10.0f, a, v.slant);
    } else {
        DrawTexteContour(axes.x0, axes.y0, s, kTexteChars, count, c / 10.0f, h / 10.0f, a, v.fillMode,
                         v.slant, v.fillColour, v.outlineColour);
    }
}

bool IsLabelCode(int32_t t)
{
    // The codes are compared on their first four letters. A text whose code matches one of these
    // nine can have its string rewritten in DrawTexte.
    static const char* const kCodes[] = {"TDIM", "TBCH", "TPRM", "TSCS", "ABOT",
                                         "LCOQ", "%RAC", "TCP3", "TCPH"};
    return std::any_of(std::begin(kCodes), std::end(kCodes),
                       [&](const char* c) { return TexteCodeIs(t, c, 4); });
}

// The string of a label text that holds a whole number of millimetres, written
// in the plan's drawing unit ("CM" or "ME"); false when it holds anything else.
bool RewriteInUnit(int32_t t, char* out, int32_t& outLength)
{
    const TexteTable& tt = gTexteTable;
    const int32_t count = std::clamp(tt.length[t], 0, kTexteChars);
    int32_t lead = 0;
    while (lead < count && tt.text[t][lead] == ' ') ++lead;
    const char* s = tt.text[t] + lead;
    const int32_t n = count - lead;
    int32_t value = 0;
    // Only a whole number passes. "120" is read; "12.5" passes the character test but
    // ReadEntierChamp stops on the dot; "12A" fails the character test.
    if (n <= 0 || IsChaineNonNumerique(s, n) != 0 || !ReadEntierChamp(s, n, value)) return false;
    char field[kLongueurTextChars + 1];
    int32_t length = 0;
    // FormatLongueur writes from the second character so that a "0" can be put in front: a result
    // that begins with a dot, such as ".50", becomes "0.50" and one character longer.
    FormatLongueur(value, field + 1, length);
    length = std::clamp(length, 0, kLongueurTextChars);
    if (length == 0) return false;
    const char* start = field + 1;
    if (field[1] == '.') {
        field[0] = '0';
        start = field;
        ++length;
    }
    // The output is padded with blanks to the full text width, the same layout as the table
    // strings it temporarily replaces.
    std::memset(out, ' ', kTexteChars);
    std::memcpy(out, start, static_cast<size_t>(length));
    outLength = length;
    return true;
}

}  // namespace

int32_t IsChaineNonNumerique(const char* s, int32_t n)
{
    // The explicit NUL test is needed because strchr also finds the terminator of its set, which
    // would let a NUL pass as numeric.
    for (int32_t i = 0; i < n; ++i)
        if (!std::strchr(".-+0123456789 ", s[i]) || s[i] == '\0') return 1;
    return 0;
}

bool ReadEntierChamp(const char* s, int32_t n, int32_t& value)
{
    int64_t v = 0;
    bool negative = false, sign = false, digits = false;
    for (int32_t i = 0; i < n; ++i) {
        const char ch = s[i];
        // Blanks are skipped anywhere, so "1 2" reads as 12 and " -7 " as -7. A sign is accepted
        // once, and only before the first digit.
        if (ch == ' ') continue;
        if ((ch == '+' || ch == '-') && !sign && !digits) {
            sign = true;
            negative = ch == '-';
        } else if (ch >= '0' && ch <= '9') {
            digits = true;
            v = v * 10 + (ch - '0');
            // The limit is one past the largest int32 so that -2147483648 can be read. The check
            // after the loop rejects +2147483648.
            if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

void DrawTexte(int32_t n)
{
    // A number below 1 goes to DrawPlanObjets(2, 0) instead of drawing a single text.
    if (n < 1) {
        DrawPlanObjets(2, 0);
        return;
    }
    if (!IsTexteSlot(n)) return;
    TexteTable& tt = gTexteTable;
    if (tt.status[n] < 1 || tt.status[n] > 100 || IsObjetVisible(kObjetTexte, n) != 1) return;

    const float window = gTransfoTable.windowXMax[1] - gTransfoTable.windowXMin[1];
    // The window is tested only when it is more than five times narrower than the sheet. Example:
    // a sheet 1000 wide and a window 150 wide give 6.7, so a text outside the window is skipped;
    // at a ratio of 5 or less every text is drawn.
    if (gPlanFlags.sheetWidth / window > 5.0f && IsTexteInFenetre(n) != 1) return;

    const bool proposal = gPlanIdentity.proposalNumber != 0;
    const bool numc = TexteCodeIs(n, "NUMC", 4);
    char saved[kTexteChars];
    int32_t savedLength = 0;
    bool rewritten = false;
    if (numc && proposal) {
        // On a proposal, an NUMC text is drawn only while its colis slot exists with a family of
        // at least 1, unless the numbering switch is set.
        if (gColisTable.numberSwitch == 0) {
            const int32_t p = TruncateReal(FindColisOfTexte(n));
            if (!IsColisSlot(p) || TruncateReal(GetColisFamille(p)) < 1) return;
        }
    } else {
        int32_t& angle = tt.angle[n];
        // Angles within one degree of plus or minus 90 are written back to the table as 90, so -90
        // also becomes 90.
        if ((angle >= 89 && angle <= 91) || (angle >= -91 && angle <= -89)) angle = 90;
        const int32_t vue = CurrentVue();
        if (std::abs(tt.view[n]) == vue) tt.angleReal[n] = static_cast<float>(angle);
        // A positive view is drawn only in that view. A zero or negative view, or a current view
        // of 0, draws the text everywhere.
        if (vue != 0 && tt.view[n] > 0 && tt.view[n] != vue) return;
        const bool metric = (gPlanSettings.unit[0] == 'C' && gPlanSettings.unit[1] == 'M') ||
                            (gPlanSettings.unit[0] == 'M' && gPlanSettings.unit[1] == 'E');
        char text[kTexteChars];
        int32_t length = 0;
        // The rewritten string stays in the table only for the drawing and is restored at the end.
        // No return may come between the swap and the restore.
        if (metric && IsLabelCode(n) && RewriteInUnit(n, text, length)) {
            std::memcpy(saved, tt.text[n], kTexteChars);
            savedLength = tt.length[n];
            std::memcpy(tt.text[n], text, kTexteChars);
            tt.length[n] = length;
            rewritten = true;
        }
    }

    float a = 0.0f;
    // A TCOT text uses its real angle without turning. Outside a proposal, other texts are turned
    // in the table by TurnTexte. On a proposal only the local angle is turned, and the table keeps
    // its stored angles.
    if (TexteCodeIs(n, "TCOT", 4)) {
        a = tt.angleReal[n] * Pi() / 180.0f;
    } else if (!proposal) {
        if (numc) tt.angle[n] = 0;
        TurnTexte(n);
        a = static_cast<float>(tt.angle[n]) * Pi() / 180.0f;
    } else {
        if (numc) tt.angleReal[n] = 0.0f;
        a = tt.angleReal[n] * Pi() / 180.0f;
        TurnAngle(a);
    }

    int32_t k = tt.colour[n];
    // A colour equal to the background is replaced by its distance from 1: colour 0 on background
    // 0 draws in 1, and colour 1 on background 1 draws in 0.
    if (k == gPlanSettings.backgroundColour) k = std::abs(k - 1);
    SetEpaisseur(tt.lineWidth[n]);
    SetCouleurTexte(k);
    SetCouleur(k);
    const int32_t style = tt.style[n];
    gPlanSettings.fontCode = style;

    const int32_t count = std::min(tt.length[n], kTexteChars);
    // Styles up to 6 use the screen fonts and 20 and above the stroke font (21 slanted). Styles 7
    // to 19 use the outline font: up to 11 outlined, 12 and 13 cross-hatched, 14 to 19 filled, odd
    // styles slanted. Example: style 13 is cross-hatched and slanted 30 degrees.
    if (style <= 6) {
        DrawTexteCadreEcran(tt.x[n], tt.y[n], tt.text[n], count, tt.width[n], tt.height[n], a, tt.frame[n],
                            tt.anchor[n]);
    } else {
        VectorTexte v;
        v.stroke = style >= 20;
        if (v.stroke) {
            v.slant = style == 21 ? 30 : 0;
        } else {
            v.fillMode = style <= 11 ? 0 : style <= 13 ? 2 : 1;
            v.slant = style % 2 == 1 ? 30 : 0;
            v.fillColour = k;
            v.outlineColour = tt.colour[n];
        }
        DrawTexteCadreVecteur(tt.x[n], tt.y[n], tt.text[n], count, tt.width[n], tt.height[n], a, tt.frame[n],
                              tt.anchor[n], v);
    }

    if (rewritten) {
        std::memcpy(tt.text[n], saved, kTexteChars);
        tt.length[n] = savedLength;
    }
}

void TurnTexte(int32_t t)
{
    if (!IsTexteSlot(t)) return;
    TexteTable& tt = gTexteTable;
    // Only texts whose first flag is "O" are turned, and only when the reduced angle lies outside
    // -89..90.
    if (tt.flag1[t] != 'O') return;
    const int32_t d = ReduceDegres(tt.angle[t]);
    if (d > -90 && d <= 90) return;
    const float h = PaperMm(tt.height[t]);
    const float w = MeasureTexte(t, h);
    const float a = static_cast<float>(d) * Pi() / 180.0f;
    const char* anchor = tt.anchor[t];
    // The anchor moves to the opposite point of the box in the text's axes, so the half-turned
    // text covers the same box. Example: anchor "BG" at (0, 0), w 10, h 2, angle 180: the point
    // becomes (-10, -2) and the angle 0.
    float dx = w, dy = h;
    if (AnchorIs(anchor, "BC")) {
        dx = 0.0f, dy = h;
    } else if (AnchorIs(anchor, "BD")) {
        dx = -w, dy = h;
    } else if (AnchorIs(anchor, "CC")) {
        dx = 0.0f, dy = 0.0f;
    } else if (AnchorIs(anchor, "CG")) {
        dx = w, dy = 0.0f;
    } else if (AnchorIs(anchor, "CD")) {
        dx = -w, dy = 0.0f;
    } else if (AnchorIs(anchor, "HG")) {
        dx = w, dy = -h;
    } else if (AnchorIs(anchor, "HC")) {
        dx = 0.0f, dy = -h;
    } else if (AnchorIs(anchor, "HD")) {
        dx = -w, dy = -h;
    }
    float x, y;
    RotatePoint(tt.x[t], tt.y[t], dx, dy, a, x, y);
    SetTextePosition(t, x, y);
    // Rounded: truncated, the single-precision half turn would store 270 as 89.
    tt.angle[t] = static_cast<int32_t>(std::lround((a - Pi()) * 180.0f / Pi()));
}

void TurnAngle(float& a)
{
    const int32_t d = ReduceDegres(DegresOf(a));
    // Angles of -88 to 90 whole degrees are kept, and any other angle loses half a turn, so 100
    // degrees becomes -80.
    if (d <= -89 || d >= 91) a -= Pi();
}

void TurnLabel(float h, float w, float x, float y, float a, float& outX, float& outY, float& outA)
{
    outX = x, outY = y, outA = a;
    const int32_t d = ReduceDegres(DegresOf(a));
    // Here -89..90 is kept. Outside it, the point moves by the label's width along and its height
    // across, in the old axes, before the half turn.
    if (d <= -90 || d > 90) {
        RotatePoint(x, y, w, PaperMm(h), a, outX, outY);
        outA = a - Pi();
    }
}

void GetTexteContour(int32_t t, float* x, float* y)
{
    // The corners are zeroed first, so an invalid slot answers a degenerate box at the origin.
    std::fill(x, x + 4, 0.0f), std::fill(y, y + 4, 0.0f);
    if (!IsTexteSlot(t)) return;
    const TexteTable& tt = gTexteTable;
    const float h = PaperMm(tt.height[t]);
    const float w = MeasureTexte(t, h);
    const float a = static_cast<float>(tt.angle[t]) * Pi() / 180.0f;
    float dx, dy;
    AnchorOffset(tt.anchor[t], w, h, false, dx, dy);
    RotatePoint(tt.x[t], tt.y[t], dx, dy, a, x[0], y[0]);
    // The corners run counter-clockwise in the text's axes: baseline start, baseline end, top
    // right, top left.
    const float cx[3] = {w, w, 0.0f}, cy[3] = {0.0f, h, h};
    for (int k = 0; k < 3; ++k) RotatePoint(x[0], y[0], cx[k], cy[k], a, x[k + 1], y[k + 1]);
}

int32_t IsTexteInFenetre(int32_t t)
{
    float x[4], y[4];
    GetTexteContour(t, x, y);
    return IsBoxInFenetre(x, y, 4);
}

int32_t IsBoxInFenetre(const float* x, const float* y, int32_t n)
{
    if (n <= 0) return 0;
    // The box against the window, not the points alone: a long text or
    // dimension whose corners all lie outside a small window may still cross it.
    const TransfoTable& tf = gTransfoTable;
    const float xmin = *std::min_element(x, x + n), xmax = *std::max_element(x, x + n);
    const float ymin = *std::min_element(y, y + n), ymax = *std::max_element(y, y + n);
    // The overlap test includes the edges, so a box that only touches the window counts as inside.
    return xmax >= tf.windowXMin[1] && xmin <= tf.windowXMax[1] && ymax >= tf.windowYMin[1] &&
                   ymin <= tf.windowYMax[1]
               ? 1
               : 0;
}

void HighlightTexte(int32_t t)
{
    if (t >= 1) HighlightObjetThroughHook(gPickNumberBases.texte + t);
}

}  // namespace korvane
