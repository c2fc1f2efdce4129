// The corner title blocks: a grid of ruled boxes 189 paper millimetres wide in
// the sheet's lower-right corner, for the multilingual, works-order and
// standard plans.
#include "korvane/plan/title_blocks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/plan_records.h"
#include "korvane/plan/title_labels.h"

namespace korvane {

namespace {

enum class Corner { Multi, Site, Standard };

// Counts the characters of a fixed-width field up to its last one that is neither a blank nor a
// NUL. Blanks inside the text are kept. Example: "AB C  " with width 6 gives 4, and an all-blank
// field gives 0. It reads exactly width characters, so the field must hold at least that many.
int32_t Used(const char* field, int32_t width)
{
    int32_t n = width;
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
    return n;
}

// Positions in paper millimetres: x from the sheet's right edge, y from the
// sheet origin. Text sizes follow the plan's default text size.
struct Grid {
    // u is plan units per paper millimetre: 0.1 divided by the plan's scale factor, or 50 when
    // that factor is not positive. Example: a factor of 0.001 gives u = 100, so a 189 mm box is
    // 18900 plan units wide.
    float u, w, h, y0, x0;
    // Sizes are tuned for default text sizes of 2.0 and 2.5, so sw and sh rescale them. A
    // textSize1 of 4.0 doubles every character width, and a non-positive size leaves the factor at
    // 1.
    float sw, sh;  // text size factors
    Grid(float width, float height)
    {
        const float f = gPlanSettings.scaleFactor;
        u = f > 0.0f ? 0.1f / f : 50.0f;
        w = width, h = height;
        x0 = gPlanSettings.pageOriginX, y0 = gPlanSettings.pageOriginY;
        sw = gPlanSettings.textSize1 > 0.0f ? gPlanSettings.textSize1 / 2.0f : 1.0f;
        sh = gPlanSettings.textSize2 > 0.0f ? gPlanSettings.textSize2 / 2.5f : 1.0f;
    }
    // Offsets count leftward from the right edge w. With u = 100 and w = 20000, fromRight 190
    // lands at 1000.
    float X(float fromRight) const { return w - fromRight * u; }
    float Y(float y) const { return y0 + y * u; }
    // Position and size are both in paper millimetres, converted with u before the rectangle call.
    void Box(float fromRight, float y, float bw, float bh) const
    {
        DrawRectangleCode(X(fromRight), Y(y), bw * u, bh * u, 0.0f, 1);
    }
    // Draws a segment as two pen moves, code 1 to the first point and code 2 to the second.
    // WriteLabelCartouche uses the same pair for its underline.
    void Line(float xa, float ya, float xb, float yb) const
    {
        MovePlume(1, X(xa), Y(ya));
        MovePlume(2, X(xb), Y(yb));
    }
    // A label written and underlined.
    void Label(float x, float y, std::string_view text, float a, float b, int32_t mode = 1) const
    {
        // The text length is passed as both width and count. Height comes from b and sh, character
        // width from a and sw. The default mode 1 makes WriteLabelCartouche underline the text.
        const int32_t n = static_cast<int32_t>(text.size());
        WriteLabelCartouche(X(x), Y(y), text.data(), n, n, b * sh * u, a * sw * u, 0.0f, mode);
    }
    void Value(float x, float y, const char* text, int32_t count, float a, float b,
               int32_t widthCode = 0) const
    {
        // The line-width code applies only to this text. It is reset to 0 afterwards, so later
        // boxes and lines are drawn at width 0 whatever the caller used before.
        SetEpaisseur(widthCode);
        SetTexteAttribs(X(x), Y(y), a * sw * u, b * sh * u, 0.0f);
        WriteTexte(text, count, count);
        SetEpaisseur(0);
    }
    void Value(float x, float y, const std::string& text, float a, float b, int32_t widthCode = 0) const
    {
        Value(x, y, text.data(), static_cast<int32_t>(text.size()), a, b, widthCode);
    }
};

// The pattern must take exactly one int. Output longer than the 32-byte buffer is truncated by
// snprintf.
std::string Format(const char* pattern, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string StudyText(int32_t study)
{
    // Clamped to six digits so the two parts fit their fields. 123456 gives "12/3456", 45 gives
    // "00/0045", and negative numbers give "00/0000".
    study = std::clamp(study, 0, 999999);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%04d", study / 10000, study % 10000);
    return buffer;
}

// Creation date with its century: three blanks, dd, "/", a blank, mm, "/", yyyy.
std::string CreationText(bool century)
{
    // The first six characters of the creation date are read as day, month and year pairs. Without
    // the century the last pair is the year. With it, the four characters from offset 6 of what
    // FormatDateCreation writes become the year.
    char* d = gCartoucheFields.creationDate;
    if (!century) return std::string("   ") + d[0] + d[1] + "/ " + d[2] + d[3] + "/" + d[4] + d[5];
    char full[10];
    FormatDateCreation(d, full);
    return std::string("   ") + d[0] + d[1] + "/ " + d[2] + d[3] + "/" + std::string(full + 6, 4);
}

void Notice(const Grid& g, Corner corner, int32_t language)
{
    static constexpr std::string_view kFrench1 =
        "Ce plan et les principes adoptes dans celui-ci sont notre propriete exclusive et ne peuvent etre "
        "reproduits ou communiques";
    static constexpr std::string_view kFrench2 =
        "a des tiers, sans notre autorisation ecrite (code de la Propriete intellectuelle - Loi du 1/07/92)";
    // Only the multilingual block honours the language; the other blocks always pass language 1
    // and get the built-in pair of lines. For languages 2 and 3 the padded notice is split at a
    // fixed length. Language 2 cuts at 115 and keeps the next 103 characters; language 3 cuts at
    // 123 and keeps 97.
    const int32_t lang = corner == Corner::Multi ? language : 1;
    std::string_view first = kFrench1, second = kFrench2;
    char padded[256];
    if (lang == 2 || lang == 3) {
        const int32_t n = GetMentionPropriete(lang, padded, sizeof padded);
        const size_t cut = lang == 2 ? 115 : 123, rest = lang == 2 ? 103 : 97;
        const std::string_view all(padded, static_cast<size_t>(n));
        first = all.substr(0, cut);
        second = all.substr(cut, rest);
    }
    SetCouleurTexte(1);
    // The notice box spans the full 189 mm width between heights 65 and 75. The standard block
    // uses smaller characters.
    g.Box(190.0f, 65.0f, 189.0f, 10.0f);
    const float a = corner == Corner::Standard ? 1.44f : 2.0f,
                b = corner == Corner::Standard ? 1.75f : 1.875f;
    g.Value(187.0f, 71.0f, first.data(), static_cast<int32_t>(first.size()), a, b);
    g.Value(187.0f, 67.5f, second.data(), static_cast<int32_t>(second.size()), a, b);
}

void ProjectionSymbol(const Grid& g)
{
    // The projection symbol sits in a 30 by 10 mm box at the bottom left of the block. It has two
    // axis lines and a closed five-point outline whose last point repeats the first. Two
    // concentric circles of radius 1.5 and 2.5 mm are drawn over a full turn of 6.2832 radians.
    g.Box(160.0f, 0.0f, 30.0f, 10.0f);
    g.Line(155.0f, 5.0f, 137.0f, 5.0f);
    g.Line(140.0f, 1.0f, 140.0f, 9.0f);
    const float xs[5] = {153.0f, 145.5f, 145.5f, 153.0f, 153.0f}, ys[5] = {6.5f, 7.5f, 2.5f, 3.5f, 6.5f};
    MovePlume(1, g.X(xs[0]), g.Y(ys[0]));
    for (int i = 1; i < 5; ++i) MovePlume(2, g.X(xs[i]), g.Y(ys[i]));
    DrawCercleArc(g.X(140.0f), g.Y(5.0f), 1.5f * g.u, 1, 0.0f, 6.2832f, 1);
    DrawCercleArc(g.X(140.0f), g.Y(5.0f), 2.5f * g.u, 1, 0.0f, 6.2832f, 1);
}

// Steps shared by the three blocks: frame, corner mark, notice, projection symbol, logo.
void Common(const Grid& g, Corner corner, int32_t language, int32_t boxColour, int32_t markColour)
{
    // The font code is forced to 1 before any text. The bar-code step in the works-order block
    // relies on this, since it restores 1 after using font 7.
    gPlanSettings.fontCode = 1;
    SetCouleur(2);
    // The sheet frame runs from the page origin to one paper millimetre short of the right edge,
    // in colour 2, before the block colour is set.
    DrawRectangleCode(g.x0, g.y0, g.w - 1.0f * g.u, g.h, 0.0f, 1);
    SetCouleur(boxColour);
    // Dividing the height by u turns it back into paper millimetres for Line. The two strokes
    // therefore start at the top of the sheet and run 20 and 25 mm down toward the right edge.
    if (corner != Corner::Standard && gPlanIdentity.titleBlockWord == 10) {
        SetEpaisseur(2);
        g.Line(21.0f, g.h / g.u, 1.0f, g.h / g.u - 20.0f);
        g.Line(26.0f, g.h / g.u, 1.0f, g.h / g.u - 25.0f);
        SetEpaisseur(0);
    }
    Notice(g, corner, language);
    SetCouleur(markColour);
    ProjectionSymbol(g);
    SetCouleur(boxColour);
    // The logo box spans from 130 mm to 1 mm from the right edge over the lowest 26 mm. The logo
    // is drawn at its left end with a factor of 1.
    g.Box(130.0f, 0.0f, 129.0f, 26.0f);
    float x = g.X(130.0f), y = g.Y(0.0f), factor = 1.0f;
    DrawLogoVariante(x, y, factor);
}

// Draws the scale cell at the bottom-left corner of the block. The label is in the given colour
// and the scale value in text colour 2. Text colour 2 stays set on return, so callers set their
// own text colour afterwards.
void Scale(const Grid& g, std::string_view label, float scale, int32_t labelColour)
{
    g.Box(190.0f, 0.0f, 30.0f, 10.0f);
    SetCouleurTexte(labelColour);
    SetCouleur(labelColour);
    g.Label(186.0f, 7.0f, label, 1.8f, 1.675f);
    g.Value(181.0f, 1.5f, "1/", 2, 2.0f, 2.5f);
    SetCouleurTexte(2);
    g.Value(177.0f, 1.5f, "  " + ScaleText(scale), 2.0f, 2.5f);
}

// The column rules run from 75 to 93 mm, higher than the 10 mm header box. Titles are written in
// colour 5 with line-width code 1.
void PartsListHeader(const Grid& g)
{
    SetCouleur(8);
    g.Box(190.0f, 75.0f, 189.0f, 10.0f);
    for (float x : {190.0f, 180.0f, 140.0f, 130.0f, 50.0f, 30.0f}) g.Line(x, 75.0f, x, 93.0f);
    SetCouleurTexte(5);
    const struct {
        float x;
        std::string_view text;
    } titles[] = {{188.0f, "Rep"},         {169.0f, "Code GPAO"}, {138.0f, "Qte"},
                  {100.0f, "Designation"}, {45.0f, "Poids"},      {25.0f, "n Standard"}};
    for (const auto& t : titles)
        g.Value(t.x, 79.0f, t.text.data(), static_cast<int32_t>(t.text.size()), 2.0f, 2.5f, 1);
}

// Draws the frames of the left column and the right area between heights 26 and 65 with width code
// 5, then resets the width to 0.
void ThickFrames(const Grid& g)
{
    SetEpaisseur(5);
    g.Box(189.7f, 26.0f, 59.7f, 39.0f);
    g.Box(130.0f, 26.0f, 128.5f, 39.0f);
    SetEpaisseur(0);
}

}  // namespace

// Writes the text, then measures it with the plan's current font code. Mode 1 underlines it one
// paper millimetre below, from the start to the measured width, rotated by the text angle. Mode 2
// frames it with a 1 mm margin on every side. Any other mode writes the text only.
void WriteLabelCartouche(float x, float y, const char* text, int32_t width, int32_t count, float height,
                         float charWidth, float angle, int32_t mode)
{
    SetTexteAttribs(x, y, charWidth, height, angle);
    WriteTexte(text, width, count);
    float measured = 0.0f;
    int32_t zero = 0;
    GetTexteLargeur(text, width, count, gPlanSettings.fontCode, height, measured, zero);
    const float f = gPlanSettings.scaleFactor;
    const float mm = f > 0.0f ? 0.1f / f : 50.0f;
    if (mode == 1) {
        float xa, ya, xb, yb;
        RotatePoint(x, y, 0.0f, -mm, angle, xa, ya);
        RotatePoint(x, y, measured, -mm, angle, xb, yb);
        MovePlume(1, xa, ya);
        MovePlume(2, xb, yb);
    } else if (mode == 2) {
        float xa, ya;
        RotatePoint(x, y, -mm, -mm, angle, xa, ya);
        DrawRectangleCode(xa, ya, measured + 2.0f * mm, height + 2.0f * mm, angle, 1);
    }
}

void DrawCartoucheMulti(float width, float height, int32_t cell, float scale)
{
    const Grid g(width, height);
    const int32_t lang = gPlanSettings.drawingLanguage;
    // Language 2 selects the second of each three texts, 3 the third, and any other value the
    // first.
    const int pick = lang == 2 ? 1 : lang == 3 ? 2 : 0;
    auto text3 = [&](std::string_view fr, std::string_view en, std::string_view es) {
        return pick == 0 ? fr : pick == 1 ? en : es;
    };
    Common(g, Corner::Multi, lang, 1, 1);
    const CartoucheFields& c = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    SetCouleur(1);
    SetCouleurTexte(1);
    // Designation, client and site.
    g.Box(130.0f, 36.0f, 129.0f, 29.0f);
    g.Line(130.0f, 49.0f, 1.0f, 49.0f);
    g.Label(126.0f, 45.0f, "DESIGNATION :", 2.4f, 2.375f);
    g.Value(125.0f, 37.5f, c.designation1, Used(c.designation1, 40), 3.2f, 3.0f, 1);
    g.Value(100.0f, 44.0f, c.designation2, Used(c.designation2, 40), 2.8f, 2.625f, 1);
    g.Label(126.0f, 60.0f, text3("ENTREPRISE", "CLIENT :", "CLIENTE :"), 2.4f, 2.375f);
    const int32_t clientLength = Used(id.clientName, 40);
    // Client names of up to 21 characters get larger type, 4.4 by 5.0. Longer ones drop to 3.0 by
    // 3.75 so they fit the same line.
    if (clientLength <= 21)
        g.Value(95.0f, 58.0f, id.clientName, clientLength, 4.4f, 5.0f, 2);
    else
        g.Value(95.0f, 58.0f, id.clientName, clientLength, 3.0f, 3.75f, 2);
    g.Label(126.0f, 53.0f, text3("CHANTIER", "SITE :", "OBRA :"), 2.4f, 2.375f);
    g.Value(95.0f, 51.0f, id.titleField2, Used(id.titleField2, 40), 2.8f, 3.0f, 1);
    // Study (or the study folder).
    g.Box(190.0f, 49.0f, 60.0f, 16.0f);
    // In folder mode the study cell shows the folder name, written while a NameTexteScope is
    // alive. Otherwise it shows the study number, and 0 writes twelve blanks in its place.
    if (gModeRecord.folderMode == 1) {
        const NameTexteScope names;
        g.Label(186.0f, 60.5f, GetDossierName(), 2.4f, 2.5f);
    } else {
        g.Label(186.0f, 60.5f, text3("N d' ETUDE    :", "STUDY NUMBER :", "ESTUDIO :"), 2.4f, 2.5f);
        SetCouleurTexte(2);
        const std::string study =
            id.studyNumber == 0 ? std::string(12, ' ') : "     " + StudyText(id.studyNumber);
        g.Value(170.0f, 51.0f, study, 5.0f, 5.0f, 2);
        SetCouleurTexte(1);
    }
    // Creation date, modification, plan, drawer, scale.
    g.Box(190.0f, 26.0f, 30.0f, 10.0f);
    g.Label(186.0f, 33.0f, text3("DATE CREATION:", "DATE CREATION:", "FECHA :"), 1.8f, 1.675f);
    SetCouleurTexte(2);
    g.Value(190.0f, 27.5f, CreationText(true), 2.0f, 2.5f);
    SetCouleurTexte(1);
    g.Box(160.0f, 26.0f, 30.0f, 10.0f);
    g.Box(190.0f, 36.0f, 60.0f, 13.0f);
    g.Label(186.0f, 40.0f, text3("PLAN N\xB0 :", "PLAN Nr :", "PLANO :"), 2.4f, 2.5f);
    // A cell of 0 leaves the plan number blank. Otherwise the number is clamped so "%4d" stays
    // within four characters.
    g.Value(160.0f, 40.0f, cell == 0 ? std::string(4, ' ') : Format("%4d", std::clamp(cell, -999, 9999)),
            4.0f, 3.75f, 1);
    g.Box(190.0f, 10.0f, 30.0f, 16.0f);
    g.Label(186.0f, 22.0f, text3("DESSINE PAR :", "DRAWN BY :", "DBJ :"), 1.8f, 1.675f);
    SetCouleurTexte(2);
    // The drawer is always written as 16 characters, trailing blanks included.
    g.Value(186.0f, 15.0f, id.drawer, 16, 2.0f, 2.5f);
    SetCouleur(1);
    Scale(g, text3("ECHELLE :", "SCALE :", "ESCALA :"), scale, 1);
    SetCouleurTexte(1);
}

namespace {

// Rows shared by the works-order and standard blocks.
void SteelAndModif(const Grid& g, Corner corner)
{
    // Draws only the modification-date cell. The works-order block uses a 10 mm-high box with
    // smaller label text; the standard block uses a 13 mm box.
    CartoucheFields& c = gCartoucheFields;
    char date[10];
    FormatDateModif(c.modificationDate, date);
    if (corner == Corner::Site) {
        g.Box(160.0f, 26.0f, 30.0f, 10.0f);
        SetCouleurTexte(5);
        g.Label(156.0f, 33.0f, "MODIF LE:  ", 1.8f, 1.675f);
        SetCouleurTexte(2);
        g.Value(155.0f, 27.5f, date, 10, 2.0f, 2.5f);
    } else {
        g.Box(160.0f, 26.0f, 30.0f, 13.0f);
        SetCouleurTexte(5);
        g.Label(156.0f, 35.0f, "DATE MODIF:", 2.4f, 2.5f);
        SetCouleurTexte(2);
        g.Value(155.0f, 29.0f, date, 10, 2.0f, 2.5f);
    }
}

// An index that is "1" on its own (second character blank or NUL) is blanked in gCartoucheFields
// itself, so the change persists after drawing. Both characters are returned, with NULs shown as
// blanks: "1 " gives "  " and "2A" stays "2A".
std::string IndexText()
{
    CartoucheFields& c = gCartoucheFields;
    if (c.planIndex[0] == '1' && (c.planIndex[1] == ' ' || c.planIndex[1] == '\0')) c.planIndex[0] = ' ';
    return std::string{c.planIndex[0] == '\0' ? ' ' : c.planIndex[0],
                       c.planIndex[1] == '\0' ? ' ' : c.planIndex[1]};
}

}  // namespace

void DrawCartoucheSite(float width, float height, int32_t cell, float scale)
{
    const Grid g(width, height);
    Common(g, Corner::Site, 1, 7, 5);
    CartoucheFields& c = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    SetCouleur(7);
    // Designation, client, site as in the multilingual block.
    g.Box(130.0f, 36.0f, 129.0f, 29.0f);
    g.Line(130.0f, 49.0f, 1.0f, 49.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(126.0f, 45.0f, "DESIGNATION :", 2.4f, 2.375f);
    g.Label(126.0f, 60.0f, "ENTREPRISE", 2.4f, 2.375f);
    g.Label(126.0f, 53.0f, "CHANTIER", 2.4f, 2.375f);
    SetCouleurTexte(2);
    g.Value(125.0f, 37.5f, c.designation1, Used(c.designation1, 40), 3.2f, 3.0f, 1);
    SetCouleurTexte(3);
    g.Value(100.0f, 44.0f, c.designation2, Used(c.designation2, 40), 2.8f, 2.625f, 1);
    SetCouleurTexte(2);
    const int32_t clientLength = Used(id.clientName, 40);
    if (clientLength <= 21)
        g.Value(95.0f, 58.0f, id.clientName, clientLength, 4.4f, 5.0f, 2);
    else
        g.Value(95.0f, 58.0f, id.clientName, clientLength, 3.0f, 3.75f, 2);
    g.Value(95.0f, 51.0f, id.titleField2, Used(id.titleField2, 40), 2.8f, 3.0f, 1);
    // Order with its bar code.
    SetCouleur(7);
    g.Box(190.0f, 49.0f, 60.0f, 16.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(186.0f, 60.5f, "N\xB0 d'OC", 2.4f, 2.5f);
    SetCouleurTexte(2);
    // The order number comes from studyNumberFromName, and an order of 0 leaves the cell empty.
    const int32_t order = id.studyNumberFromName;
    if (order != 0) {
        g.Value(170.0f, 58.5f, StudyText(order), 5.0f, 5.0f);
        // The bar-code text wraps the order and a three-digit cell number in asterisks. Order
        // 12345 with cell 7 gives "*01/2345007*". It is written in font 7, and the font is
        // restored to 1 at once.
        const std::string bars = "*" + StudyText(order) + Format("%03d", std::clamp(cell, 0, 999)) + "*";
        gPlanSettings.fontCode = 7;
        g.Value(180.0f, 51.0f, bars, 2.778f, 2.778f);
        gPlanSettings.fontCode = 1;
    }
    SetCouleur(7);
    SteelAndModif(g, Corner::Site);
    // Index and plan.
    SetCouleur(7);
    g.Box(160.0f, 36.0f, 30.0f, 13.0f);
    g.Box(190.0f, 36.0f, 30.0f, 13.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(156.0f, 45.0f, "IND", 2.4f, 2.5f);
    g.Label(186.0f, 45.0f, "PLAN N", 2.4f, 2.5f);
    SetCouleurTexte(2);
    g.Value(140.0f, 40.0f, IndexText(), 4.0f, 5.0f, 1);
    g.Value(185.0f, 38.0f, Format("%4d", std::clamp(cell, -999, 9999)), 4.0f, 3.75f, 1);
    SetCouleur(7);
    ThickFrames(g);
    // Quantity, mark, steel grade, coating.
    SetCouleur(7);
    g.Box(130.0f, 26.0f, 25.0f, 10.0f);
    g.Box(105.0f, 26.0f, 25.0f, 10.0f);
    g.Box(80.0f, 31.0f, 79.0f, 5.0f);
    g.Box(80.0f, 26.0f, 79.0f, 5.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(127.0f, 29.5f, "QTE", 1.8f, 1.8f);
    g.Label(102.0f, 29.5f, "REP", 1.8f, 1.8f);
    SetCouleurTexte(2);
    // A negative quantity is rewritten to 1 in the global record. Zero shows " .  ", and larger
    // values are capped at 9999 to fit four characters.
    if (c.quantity < 0) c.quantity = 1;
    g.Value(118.0f, 29.0f, c.quantity == 0 ? std::string(" .  ") : Format("%4d", std::min(c.quantity, 9999)),
            2.8f, 3.5f, 1);
    // The plan number is always written as exactly four characters of its field.
    g.Value(95.0f, 29.0f, c.planNumber, 4, 2.8f, 3.5f, 1);
    SetCouleurTexte(5);
    // Exactly eleven characters of the steel grade are copied, whatever they contain.
    const std::string steel = "NUANCE: " + std::string(c.steelGrade, 11) + "(SAUF OBSERVATION)";
    g.Value(75.0f, 32.5f, steel, 1.8f, 1.625f);
    g.Value(75.0f, 27.5f, std::string("REVETEMENT: MARRON  (SAUF OBSERVATION)"), 1.8f, 1.625f);
    // Creation date, drawer, checker, scale.
    SetCouleur(7);
    g.Box(190.0f, 26.0f, 30.0f, 10.0f);
    g.Box(190.0f, 10.0f, 30.0f, 16.0f);
    g.Box(160.0f, 10.0f, 30.0f, 16.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(186.0f, 33.0f, "DATE CREATION:", 1.8f, 1.675f);
    g.Label(186.0f, 22.0f, "DESSINE PAR :", 1.8f, 1.675f);
    g.Label(156.0f, 22.0f, "VERIFIE PAR :", 1.8f, 1.675f);
    SetCouleurTexte(2);
    g.Value(190.0f, 27.5f, CreationText(true), 2.0f, 2.5f);
    g.Value(186.0f, 15.0f, id.drawer, 16, 2.0f, 2.5f);
    SetCouleur(7);
    Scale(g, "ECH :", scale, 5);
    PartsListHeader(g);
    SetCouleurTexte(1);
}

void DrawCartoucheStandard(float width, float height, float scale)
{
    const Grid g(width, height);
    Common(g, Corner::Standard, 1, 8, 5);
    CartoucheFields& c = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    SetCouleur(8);
    g.Box(130.0f, 36.0f, 129.0f, 29.0f);
    g.Box(190.0f, 49.0f, 60.0f, 16.0f);
    g.Box(190.0f, 39.0f, 60.0f, 10.0f);
    g.Box(190.0f, 26.0f, 30.0f, 13.0f);
    g.Box(130.0f, 26.0f, 129.0f, 10.0f);
    g.Box(160.0f, 39.0f, 30.0f, 10.0f);
    g.Box(190.0f, 10.0f, 30.0f, 16.0f);
    g.Box(160.0f, 10.0f, 30.0f, 16.0f);
    SetCouleurTexte(5);
    SetCouleur(5);
    g.Label(126.0f, 58.0f, "DESIGNATION :", 2.4f, 2.375f);
    g.Label(186.0f, 60.5f, "N STANDARD :", 2.4f, 2.5f);
    g.Label(186.0f, 46.5f, "DATE CREATION:", 1.8f, 1.675f);
    g.Label(186.0f, 35.0f, "IND", 2.4f, 2.5f);
    g.Label(156.0f, 46.5f, "DESSINE PAR :", 1.8f, 1.675f);
    g.Label(186.0f, 22.0f, "MODIFIE PAR :", 1.8f, 1.675f);
    g.Label(156.0f, 22.0f, "VERIFIE PAR :", 1.8f, 1.675f);
    SetCouleurTexte(2);
    g.Value(128.0f, 45.0f, c.designation1, Used(c.designation1, 40), 2.7f, 3.375f, 1);
    // The standard number: the file part of the plan's name, without its extension.
    std::string name(id.fileName, static_cast<size_t>(Used(id.fileName, 255)));
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 20) name.resize(20);
    if (name.find('.') != std::string::npos && name.size() >= 4) name.resize(name.size() - 4);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    {
        const NameTexteScope names;
        g.Value(175.0f, 52.0f, name, 4.4f, 5.0f, 2);
    }
    // The standard block shows the creation date without its century.
    g.Value(186.0f, 41.0f, CreationText(false), 2.0f, 2.5f);
    g.Value(172.0f, 31.0f, IndexText(), 3.0f, 3.75f, 1);
    SetCouleur(8);
    SteelAndModif(g, Corner::Standard);
    SetCouleurTexte(2);
    const std::string steel = "NUANCE: " + std::string(c.steelGrade, 11);
    g.Value(125.0f, 30.0f, steel, 2.0f, 2.5f, 1);
    g.Value(55.0f, 30.0f, std::string("(SAUF OBSERVATION)"), 2.0f, 2.0f);
    SetCouleur(8);
    ThickFrames(g);
    SetCouleurTexte(2);
    // The drawer and the modifier field are each written as a fixed 16 characters.
    g.Value(156.0f, 41.0f, id.drawer, 16, 2.0f, 2.5f);
    g.Value(186.0f, 15.0f, id.titleField16, 16, 2.0f, 2.5f);
    SetCouleur(8);
    Scale(g, "ECH :", scale, 5);
    PartsListHeader(g);
    SetCouleurTexte(1);
}

}  // namespace korvane
