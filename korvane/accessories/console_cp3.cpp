// The CP3 console generator and its span texts.
#include "korvane/accessories/console_cp3.h"

#include <algorithm>

#include "korvane/base/messages.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

namespace korvane {

using cp3::Pos;

// Read by AddNumero and SizeLabelTexte while generating, so a rebuilt console takes the sizes
// GetTailleTextesCP3 saved from the old block.
TextSizes gConsoleCP3Tailles;

namespace {

// The outline's bottom lies at -(kDepth + H); the end code -1910 and the deep strokes at y = -1910
// use the same magnitude.
constexpr int32_t kDepth = 1910;

// Netting panel width by bracket spacing.
int32_t PanelWidth(int32_t s)
{
    // Spacings not listed fall back to 1250, the same width as a 2000 spacing: 1800 gives 1250.
    switch (s) {
        case 1250:
            return 725;
        case 1600:
            return 900;
        case 2000:
            return 1250;
        case 3000:
            return 1300;
        case 3600:
            return 2000;
        default:
            return 1250;
    }
}

}  // namespace

namespace cp3 {

void AddBracket(GeneratorFrame& frame, int32_t pos, int32_t depth, int32_t kindWord, int32_t lineType)
{
    const float x = static_cast<float>(pos);
    if (kindWord == 2) {
        // Offsets from x of a closed 14-point upright that starts and ends at (x, 85) and reaches
        // down to y = -2030.
        static constexpr float dx[14] = {0, -52, -52, -102, -102, -52, -52, 52, 52, 102, 102, 52, 52, 0};
        static constexpr float dy[14] = {85, 85,   1135, 1135,  -2030, -2030, 85,
                                         85, 1135, 1135, -2030, -2030, 85,    85};
        GenPoints upright;
        for (int k = 0; k < 14; ++k) upright.Add(x + dx[k], dy[k]);
        frame.AddElem("CP3X", upright, {2, 3, 0, ' ', 0});
    }
    // The bracket is a closed strip 104 wide from y = 0 down to -depth; kind 3 then starts a new
    // stroke drawing a 190 by 230 box with both diagonals.
    const float d = static_cast<float>(-depth);
    GenPoints bracket;
    bracket.Add(x, 0), bracket.Add(x - 52, 0), bracket.Add(x - 52, d), bracket.Add(x + 52, d);
    bracket.Add(x + 52, 0), bracket.Add(x, 0);
    if (kindWord == 3) {
        bracket.Move(x - 95, -230);
        bracket.Add(x + 95, 0), bracket.Add(x + 95, -230), bracket.Add(x - 95, 0), bracket.Add(x - 95, -230);
        bracket.Add(x + 95, -230);
    }
    frame.AddElem("CP3F", bracket, {lineType, 3, 0, ' ', 0});
}

void WarnFoldedNetting()
{
    // The error box shows the French text in every language.
    static constexpr char kFrench[] =
        "Votre grillage repli\xe9 n'est th\xe9oriquement pas possible sur cette console";
    ShowErrorText(kFrench, static_cast<int32_t>(sizeof kFrench - 1));
}

int32_t StartVariant(GeneratorFrame& frame, int32_t setting)
{
    // A rebuild copies the bracket kind words 13 to 15 from the template's parameters; a new
    // object clears them and takes its variant from setting.
    const int32_t t = frame.Template();
    if (t == 0) {
        for (int32_t k = 13; k <= 15; ++k) frame.firstWords[k] = 0;
        frame.SetVariant(VariantFromSetting(setting));
        frame.SetGenerated();
    } else {
        for (int32_t k = 13; k <= 15; ++k) frame.firstWords[k] = GetElemParam(t, k);
    }
    return frame.Variant();
}

void AddPanel(GeneratorFrame& frame, const char* code, const GenPoints& points, int32_t wordOne)
{
    int32_t e = frame.AddElem(code, points, {1, 0, 102, ' ', 0});
    // Word 1 is written only when the element was made and wordOne is non-zero; posts pass 11.
    if (e != 0 && wordOne != 0) gElemTable.params[e][1] = wordOne;
}

}  // namespace cp3

void GetTailleTextesCP3(int32_t b)
{
    GetTextSizesOfBloc(b, gConsoleCP3Tailles);
}

void GenConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* positions,
                   int32_t p3, int32_t p4, int32_t p, const char* code, int32_t flags, int32_t check)
{
    n = std::clamp(n, 0, 3);  // the positions hold three brackets
    const GenPositions bounded(positions);
    const int32_t* pos = bounded.v;
    L = GenLength(L), p3 = GenLength(p3), p4 = GenLength(p4);
    GeneratorFrame frame;
    if (!frame.Open(p, p != 0 ? ColisBlocChecked(p) : 0, x0, y0, angle)) return;

    // Parameter words of the first two elements.
    int32_t* w1 = frame.firstWords;
    // Written before the L < 1 return, so even an empty console keeps its flags, bracket count,
    // end codes and bracket positions for a rebuild.
    w1[1] = flags, w1[2] = n, w1[3] = p3, w1[4] = p4, w1[5] = 0, w1[16] = 1;
    for (int32_t k = 1; k <= 3; ++k) frame.secondWords[k] = Pos(pos, k);
    const int32_t V = cp3::StartVariant(frame, gGeneratorSettings.variantCP3);
    // Runs before the length test, so the warning can show even when nothing is drawn.
    if (check == 1 && (V & 16) != 0 && ((flags & 4) != 0 || p3 == -1910 || p4 == -1910))
        cp3::WarnFoldedNetting();
    if (L < 1) return;
    frame.StartPhase();

    const bool deep = (flags & 4) != 0;
    // A plain console has H 0 and B 250, so its bottom is at -1910; a deep one has H 665 and B 85,
    // bottom -2575. Variant bit value 16 lowers the panel height h from 800 to 340.
    const int32_t H = deep ? 665 : 0, B = deep ? 85 : 250, h = (V & 16) != 0 ? 340 : 800;
    const float fL = static_cast<float>(L), bottom = static_cast<float>(-kDepth - H);
    const int32_t pos1 = Pos(pos, 1), pos2 = Pos(pos, 2), pos3 = Pos(pos, 3);

    // Outline.
    GenPoints outline;
    outline.Add(0, 0), outline.Add(fL, 0);
    // Right end: p4 < 0 extends the top line to L - p4, p4 > 0 slants to the bottom at L + p4.
    // With p4 = -1910 both the top point (L + 1910, 0) and (L, -1910) are added.
    if (p4 < 0) outline.Add(static_cast<float>(L - p4), 0);
    if (p4 > 0) outline.Add(static_cast<float>(L + p4), bottom);
    if (p4 == -1910) outline.Add(fL, -1910);
    outline.Add(fL, bottom), outline.Add(0, bottom);
    if (p3 == -1910) outline.Add(0, -1910);
    if (p3 < 0) outline.Add(static_cast<float>(p3), 0);
    if (p3 > 0) outline.Add(static_cast<float>(-p3), bottom);
    outline.Add(0, 0);
    if (deep) {
        // Separate strokes at y = -1910 between the brackets, stopping 55 short of each.
        outline.Move(static_cast<float>(pos1 + 55), -1910), outline.Add(static_cast<float>(pos2 - 55), -1910);
        if (n == 3)
            outline.Move(static_cast<float>(pos2 + 55), -1910),
                outline.Add(static_cast<float>(pos3 - 55), -1910);
    }
    frame.AddElem(code, outline, {1, 3, 0, 'M', 0});

    // Netting panels.
    const int32_t s = pos2 - pos1;
    const int32_t w = PanelWidth(s);
    // The end gaps start at 20 and shrink by a bottom extension other than 1910: p3 = 300 gives gl
    // = -280.
    const int32_t gl = p3 > 0 && p3 != 1910 ? 20 - p3 : 20;
    const int32_t gr = p4 > 0 && p4 != 1910 ? 20 - p4 : 20;
    for (int32_t i = 1; i <= n + 1; ++i) {
        // Variant bit i-1 enables panel i. End panels have width w, the left one from gl and the
        // right one ending at L - gr, and sit 10 lower and 20 shorter than the middle panels,
        // which span bracket to bracket.
        if ((V & (1 << (i - 1))) == 0) continue;
        int32_t xa, xb, ya, yb;
        if (i == 1 || i == n + 1) {
            xa = i == 1 ? gl : L - w - gr;
            xb = xa + w;
            ya = -kDepth - H + B - 10;
            yb = ya - h + 20;
        } else {
            xa = Pos(pos, i - 1), xb = Pos(pos, i);
            ya = -kDepth - H + B;
            yb = ya - h;
        }
        GenPoints panel;
        panel.Rectangle(static_cast<float>(xa), static_cast<float>(ya), static_cast<float>(xb),
                        static_cast<float>(yb));
        cp3::AddPanel(frame, "CP3G", panel);
    }

    // Return panels and their posts.
    const float yb = static_cast<float>(-kDepth - H + B), fh = static_cast<float>(h);
    auto post = [&](float x) {
        GenPoints pts;
        pts.Add(x - 40, yb + fh), pts.Add(x - 40, yb - fh), pts.Add(x + 40, yb - fh),
            pts.Add(x + 40, yb + fh);
        pts.Add(x - 40, yb + fh);
        cp3::AddPanel(frame, "SCPP", pts, 11);
    };
    // The left return needs both the first panel's bit and p3 = -1910; its post is drawn only on a
    // deep console. The right return uses bit n, the last panel's bit.
    if ((V & 1) != 0 && p3 == -1910) {
        GenPoints pts;
        pts.Add(-1665, -20), pts.Add(-20, -1660), pts.Add(-20, -2460), pts.Add(-2465, -20),
            pts.Add(-1665, -20);
        cp3::AddPanel(frame, "CP3G", pts);
        if (deep) post(0);
    }
    if ((V & (1 << n)) != 0 && p4 == -1910) {
        GenPoints pts;
        pts.Add(fL + 20, -1660), pts.Add(fL + 1665, -20), pts.Add(fL + 2465, -20), pts.Add(fL + 20, -2460);
        pts.Add(fL + 20, -1660);
        cp3::AddPanel(frame, "CP3G", pts);
        if (deep) post(fL);
    }

    // Brackets.
    for (int32_t i = 1; i <= n; ++i)
        cp3::AddBracket(frame, Pos(pos, i), kDepth + H + (deep ? 225 : 0), frame.firstWords[12 + i], 1);

    // Strips beside the brackets, all in one element.
    const bool narrow = s == 1250 || s == 1600;
    const int32_t inner = narrow ? 250 : 400;
    GenPoints strips;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t x = Pos(pos, i);
        // Outer strips take the room left at each end, capped at 400 and none when narrow. A strip
        // under 113 is left out and its word cleared (2i+4 left, 2i+5 right): pos1 = 300 gives 71,
        // so word 6 is cleared.
        const int32_t l = i == 1 ? (narrow ? 0 : std::min(pos1 - 229, 400)) : inner;
        if (l < 113) {
            frame.SetFirstWord(2 * i + 4, 0);
        } else {
            const float xs = static_cast<float>(x - 150);
            // Each strip is its own stroke, 50 deep, starting 150 from the bracket.
            strips.Move(xs, 0), strips.Add(xs, -50), strips.Add(xs - l, -50), strips.Add(xs - l, 0);
        }
        const int32_t r = i == n ? (narrow ? 0 : std::min(L - x - 229, 400)) : inner;
        if (r < 113) {
            frame.SetFirstWord(2 * i + 5, 0);
        } else {
            const float xs = static_cast<float>(x + 150);
            strips.Move(xs, 0), strips.Add(xs, -50), strips.Add(xs + r, -50), strips.Add(xs + r, 0);
        }
    }
    frame.AddElem("CP3Z", strips, {1, 3, 0, ' ', 0});

    frame.AddNumero(static_cast<float>(L / 2), -2200, gConsoleCP3Tailles);
    // Span texts go into the same block before Finish; flags bit value 32 leaves them out.
    if ((flags & 32) == 0) GenCotesConsoleCP3(x0, y0, L, angle, n, pos, frame.Bloc(), p3, p4);
    frame.Finish();
}

void GenCotesConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* positions,
                        int32_t b, int32_t p3, int32_t p4)
{
    const GenPositions bounded(positions);
    const int32_t* pos = bounded.v;
    L = GenLength(L), p3 = GenLength(p3), p4 = GenLength(p4);
    GeneratorFrame frame;
    if (!frame.Attach(b, x0, y0, angle)) return;
    n = std::clamp(n, 0, 3);
    const int32_t m = n + 1, pos1 = Pos(pos, 1);
    int32_t prev = 0;
    for (int32_t i = 1; i <= m; ++i) {
        // Each of the n + 1 spans gets one text, an end span two when it has an extension.
        const int32_t k = (i == 1 && p3 != 0) || (i == m && p4 != 0) ? 2 : 1;
        for (int32_t j = 1; j <= k; ++j) {
            float dy = -1500.0f;
            int32_t mark = 0, v;
            // The first span measures pos1; without an extension its text is turned and marked.
            // With one, j = 1 adds |p3| for a top extension and j = 2 adds p3 for a bottom one.
            if (i == 1) {
                v = pos1;
                if (k == 1) {
                    dy = -200.0f, mark = 1;
                } else if (j == 1) {
                    dy = -200.0f;
                    if (p3 < 0) v -= p3;
                } else if (p3 > 0) {
                    v += p3;
                }
            } else if (i == m) {
                v = L - prev;
                if (k == 1) {
                    dy = -200.0f, mark = 2;
                } else if (j == 1) {
                    dy = -200.0f;
                    if (p4 < 0) v -= p4;
                } else if (p4 > 0) {
                    v += p4;
                }
            } else {
                v = Pos(pos, i) - prev;
            }
            const int32_t a = GenTexteAngle(angle, mark != 0 ? 90.5f : 0.5f);
            const int32_t t = frame.NewTexte();
            // Without a free text the loop stops; texts already placed stay.
            if (t == 0) return;
            SetTexteStyle(t, "TCP3", a, "CC", 1, 1, 0, 15, 'O');
            GeneratorFrame::SetTexteNumber(t, v, static_cast<float>(a), a);
            GeneratorFrame::SizeLabelTexte(t, gConsoleCP3Tailles);
            // An end text stands turned beside the end bracket, 300 inside the
            // run: the left one at pos1 + 300, the right one at pos(n) - 300.
            if (mark != 0) {
                dy = -1910.0f / 3.0f;
                v = mark == 1 ? 2 * v + 600 : -600;
            }
            // The first span's two texts are mirrored about pos1 to centre them between the
            // extension's end and the first bracket: p3 = -300 gives v = pos1 - 300, placed at
            // (pos1 - 300) / 2.
            if (k == 2 && i == 1) v = 2 * pos1 - v;
            gTexteTable.frame[t] = 1;
            gTexteTable.lineWidth[t] = 0;
            frame.PlaceAndAddTexte(t, static_cast<float>(v / 2 + prev), dy);
        }
        // prev stays at the last bracket after i = n, so the final span measures from there to L.
        if (i <= n) prev = Pos(pos, i);
    }
}

}  // namespace korvane
