// The CP3 console builder, 1720 model, and its span texts.
#include "korvane/accessories/console_cp3_1720.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "korvane/accessories/console_cp3.h"
#include "korvane/base/fixed_text.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

namespace korvane {

using cp3::Pos;

// Read by AddNumero and SizeLabelTexte, so a rebuild takes the sizes GetConsoleCP3Param saved.
TextSizes gConsoleCP3ModelTailles;

namespace {

// The run's depth; an end top value p3t or p4t equal to it marks a return.
constexpr int32_t kDepth = 1720;

}  // namespace

void GetConsoleCP3Param(int32_t b)
{
    GetTextSizesOfBloc(b, gConsoleCP3ModelTailles);
}

void BuildConsoleCP3(float x0, float y0, int32_t L, float angle, int32_t n, const int32_t* positions,
                     int32_t p3t, int32_t p3b, int32_t p4t, int32_t p4b, int32_t p, const char* code,
                     int32_t flags, int32_t check)
{
    n = std::clamp(n, 0, 3);  // the positions hold three brackets
    const GenPositions bounded(positions);
    const int32_t* pos = bounded.v;
    L = GenLength(L), p3t = GenLength(p3t), p3b = GenLength(p3b), p4t = GenLength(p4t), p4b = GenLength(p4b);
    GeneratorFrame frame;
    if (!frame.Open(p, p != 0 ? ColisBlocChecked(p) : 0, x0, y0, angle)) return;

    int32_t* w1 = frame.firstWords;
    // p3b goes to word 5 and p4b to word 12, just below the bracket kind words 13 to 15.
    w1[1] = flags, w1[2] = n, w1[3] = p3t, w1[4] = p4t, w1[5] = p3b, w1[12] = p4b, w1[16] = 1;
    for (int32_t k = 1; k <= 3; ++k) frame.secondWords[k] = Pos(pos, k);
    const int32_t V = cp3::StartVariant(frame, gGeneratorSettings.variantCP3Model1720);
    if (check == 1 && (V & 16) != 0 && ((flags & 4) != 0 || p3t == 1720 || p4t == 1720))
        cp3::WarnFoldedNetting();
    if (L < 1) return;
    frame.StartPhase();

    const bool deep = (flags & 4) != 0;
    // Plain bottom is at -1720; deep adds H 800 for -2520. Variant bit value 16 cuts the panel
    // heights h and h2 to 100.
    const int32_t D = kDepth, H = deep ? 800 : 0, B = 9;
    const int32_t h = (V & 16) != 0 ? 100 : 750, h2 = (V & 16) != 0 ? 100 : 718;
    const int32_t pos1 = Pos(pos, 1), pos2 = Pos(pos, 2);
    // End panels are 1000 wide only when the first two brackets are exactly 1560 apart, else 1500.
    const int32_t w = pos2 - pos1 == 1560 ? 1000 : 1500;
    const float fL = ToReal(L), bottom = ToReal(-D - H);
    const bool leftReturn = p3t == 1720, rightReturn = p4t == 1720;

    // Outline.
    GenPoints outline;
    outline.Add(0, 0), outline.Add(fL, 0), outline.Add(ToReal(L + p4t), 0);
    // A right return turns from (L + 1720, -300) to (L + 300, -D); otherwise the end slants to L +
    // p4b at the bottom. The left end mirrors this.
    if (rightReturn)
        outline.Add(fL + 1720, -300), outline.Add(fL + 300, ToReal(-D));
    else
        outline.Add(ToReal(L + p4t), 0), outline.Add(ToReal(L + p4b), bottom);
    outline.Add(fL, bottom), outline.Add(fL, bottom), outline.Add(0, bottom), outline.Add(0, bottom);
    if (leftReturn)
        outline.Add(-300, bottom), outline.Add(ToReal(-p3t), -300);
    else
        outline.Add(ToReal(-p3b), bottom), outline.Add(ToReal(-p3t), 0);
    // After the ends the path comes back to the origin and traces the run's rectangle 0..L down to
    // the bottom.
    outline.Add(ToReal(-p3t), 0), outline.Add(0, 0), outline.Add(0, bottom), outline.Add(fL, bottom),
        outline.Add(fL, 0);
    if (deep) outline.Move(0, ToReal(-D)), outline.Add(fL, ToReal(-D));
    frame.AddElem(code, outline, {1, 3, 0, 'M', 0});

    // Netting panels.
    for (int32_t i = 1; i <= n + 1; ++i) {
        if ((V & (1 << (i - 1))) == 0) continue;
        int32_t xa, xb, ya, yb;
        if (i == 1 || i == n + 1) {
            // The left end panel starts at -p3b and the right one ends at L + p4b; end panels sit
            // 26 below the middle ones and are h2 tall.
            xa = i == 1 ? -p3b : L + p4b - w;
            xb = xa + w, ya = -D - H + B - 26, yb = ya - h2;
        } else {
            // Middle panels run 220 past each bracket: brackets at 200 and 1760 give -20 to 1980.
            xa = Pos(pos, i - 1) - 220, xb = Pos(pos, i) + 220, ya = -D - H + B, yb = ya - h;
        }
        GenPoints panel;
        panel.Rectangle(ToReal(xa), ToReal(ya), ToReal(xb), ToReal(yb));
        cp3::AddPanel(frame, "CP3G", panel);
    }

    // Return panels and posts.
    const float fh = ToReal(h), Yt = ToReal(-D - H + B + h), Yb = ToReal(-D - H + B - h);
    auto add = [&](const char* c, std::initializer_list<std::pair<float, float>> points,
                   int32_t wordOne = 0) {
        GenPoints pts;
        for (const auto& [x, y] : points) pts.Add(x, y);
        cp3::AddPanel(frame, c, pts, wordOne);
    };
    // A left return needs the first panel's bit; its post, at x = 0, comes only on a deep console.
    // The right return mirrors it under bit n.
    if ((V & 1) != 0 && leftReturn) {
        add("CP3G", {{-1720, -300}, {-300, -1720}, {-600, -1720 - fh}, {-1720 - fh, -600}, {-1720, -300}});
        if (deep) add("SCPP", {{-40, Yt}, {-40, Yb}, {40, Yb}, {40, Yt}, {-40, Yt}}, 11);
        add("CP3G", {{-1720, 0}, {-1720, -300}, {-1720 - fh, -600}, {-1720 - fh, 0}, {-1720, 0}});
        add("CP3G", {{-300, -1720}, {0, -1720}, {0, -1720 - fh}, {-600, -1720 - fh}, {-300, -1720}});
    }
    if ((V & (1 << n)) != 0 && rightReturn) {
        add("CP3G", {{fL + 300, -1720},
                     {fL + 1720, -300},
                     {fL + 1720 + fh, -600},
                     {fL + 600, -1720 - fh},
                     {fL + 300, -1720}});
        add("CP3G", {{fL, -1720}, {fL + 300, -1720}, {fL + 600, -1720 - fh}, {fL, -1720 - fh}, {fL, -1720}});
        add("CP3G", {{fL + 1720, -300},
                     {fL + 1720, 0},
                     {fL + 1720 + fh, 0},
                     {fL + 1720 + fh, -600},
                     {fL + 1720, -300}});
        if (deep)
            add("SCPP", {{fL - 40, Yt}, {fL - 40, Yb}, {fL + 40, Yb}, {fL + 40, Yt}, {fL - 40, Yt}}, 11);
    }

    // Brackets.
    for (int32_t i = 1; i <= n; ++i)
        cp3::AddBracket(frame, Pos(pos, i), D + H + (deep ? 225 : 0), frame.firstWords[12 + i], 2);

    // Strips beside the brackets.
    const int32_t inner = 400;
    GenPoints strips;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t x = Pos(pos, i);
        // Strips start 200 from the bracket; end strips take the room up to the top extension,
        // capped at 400, and one under 113 is dropped with its word cleared.
        const int32_t l = i == 1 ? std::min(pos1 + p3t - 279, 400) : inner;
        if (l < 113) {
            frame.SetFirstWord(2 * i + 4, 0);
        } else {
            const float xs = ToReal(x - 200);
            strips.Move(xs, 0), strips.Add(xs, -50), strips.Add(xs - ToReal(l), -50),
                strips.Add(xs - ToReal(l), 0);
        }
        const int32_t r = i == n ? std::min(L + p4t - x - 279, 400) : inner;
        if (r < 113) {
            frame.SetFirstWord(2 * i + 5, 0);
        } else {
            const float xs = ToReal(x + 200);
            strips.Move(xs, 0), strips.Add(xs, -50), strips.Add(xs + ToReal(r), -50),
                strips.Add(xs + ToReal(r), 0);
        }
    }
    frame.AddElem("CP3Z", strips, {1, 3, 0, ' ', 0});

    frame.AddNumero(ToReal(L / 2), -2200, gConsoleCP3ModelTailles);
    // The texts function takes the ends as p3t, p4t, p3b, p4b, not in this function's order.
    if ((flags & 32) == 0) BuildCotesConsoleCP3(x0, y0, L, angle, n, pos, frame.Bloc(), p3t, p4t, p3b, p4b);
    frame.Finish();
}

void BuildCotesConsoleCP3(float x0, float y0, [[maybe_unused]] int32_t L, float angle, int32_t n,
                          const int32_t* positions, int32_t b, int32_t p3t, int32_t p4t, int32_t p3b,
                          int32_t p4b)
{
    const GenPositions bounded(positions);
    const int32_t* pos = bounded.v;
    p3t = GenLength(p3t), p3b = GenLength(p3b), p4t = GenLength(p4t), p4b = GenLength(p4b);
    GeneratorFrame frame;
    if (!frame.Attach(b, x0, y0, angle)) return;
    n = std::clamp(n, 0, 3);
    const int32_t m = n + 1;
    int32_t prev = 0;
    int32_t last = 0;  // the text made last here
    for (int32_t i = 1; i <= m; ++i) {
        // An end gets a second text only when its bottom extension differs from the top one.
        const int32_t k = (i == 1 && p3b != p3t) || (i == m && p4b != p4t) ? 2 : 1;
        for (int32_t j = 1; j <= k; ++j) {
            float dy = -1500.0f;
            int32_t mark = 0, v;
            if (i == 1) {
                // End spans show the extension values themselves, j = 1 the top one at dy -200 and
                // j = 2 the bottom one.
                v = j == 2 ? p3b : p3t;
                if (k == 1) mark = 1;
                if (j == 1) dy = -200.0f;
            } else if (i == m) {
                v = j == 2 ? p4b : p4t;
                if (k == 1) mark = 2;
                if (j == 1) dy = -200.0f;
            } else {
                v = Pos(pos, i) - prev;
            }
            // A zero value makes no text, so an end without extensions shows nothing.
            if (v == 0) continue;
            // A 2280 span right after a text reading "5000" is skipped; since skipped spans leave
            // last unchanged, a run of 2280 spans shows one label.
            if (v == 2280 && last != 0 && FieldEquals(gTexteTable.text[last], "5000", 4) &&
                gTexteTable.length[last] == 4)
                continue;
            const int32_t t = frame.NewTexte();
            if (t == 0) return;
            // An end-marked text turns a quarter more, added to the whole degrees.
            const int32_t a = GenTexteAngle(angle, 0.5f) + (mark != 0 ? 90 : 0);
            SetTexteStyle(t, "TCP3", a, "CC", 1, 1, 0, 15, 'O');
            // For the three nominal lengths the digits are overwritten with the nominal's four
            // characters and the length set to the count SetTexteNumber returned.
            const int32_t count = GeneratorFrame::SetTexteNumber(t, v, ToReal(a), a);
            // Three standard lengths show by their nominal names, in as many characters.
            const char* nominal = v == 1560 ? "2000" : v == 2560 ? "3000" : v == 2280 ? "5000" : nullptr;
            if (nominal != nullptr) {
                std::memcpy(gTexteTable.text[t], nominal, 4);
                gTexteTable.length[t] = count;
            }
            GeneratorFrame::SizeLabelTexte(t, gConsoleCP3ModelTailles);
            if (mark != 0) {
                dy = -1720.0f / 3.0f;
                // A marked text moves by half its value: p3t = 600 gives v = -300, placed at -150.
                v = mark == 1 ? -(v / 2) : v / 2;
            }
            // The bottom text of a split left end is negated to lie left of the origin: p3b = 400
            // is placed at -200.
            if (i == 1 && j == 2) v = -v;
            const bool fiveThousand = nominal != nullptr && nominal[0] == '5';
            gTexteTable.frame[t] = 1;
            // A "5000" text is placed at v + prev, the span's end, the others at its middle.
            frame.PlaceAndAddTexte(t, ToReal((fiveThousand ? v : v / 2) + prev), dy);
            last = t;
        }
        // At the last bracket prev moves 220 past it, where the last middle panel ends, and the
        // right end texts are placed from there.
        if (i < n) prev = Pos(pos, i);
        if (i == n) prev = Pos(pos, n) + 220;
    }
}

}  // namespace korvane
