// The demo plans of texts and dimensions: a room of a small building at 1:50
// in centimetres with texts in every anchor, frame, face and turn, label
// numbers written in the drawing unit, and dimensions of every kind (linear
// with each end mark and text placement, composed texts, fixed values, angle,
// arc length, radius, running dimensions and markers); and a short plan drawn
// in Russian whose texts are bytes of code page 1251.
#include <string>

#include "fixtures/plan_builder.h"
#include "tools/sample_output.h"
#include "tools/textes_cotes_samples.h"

using namespace fixtures;

namespace {

// Everything is placed from an origin inside the sheet, with room below and
// left of the building for its dimensions.
float gOriginX = 0.0f, gOriginY = 0.0f;

ElemDesc Outline(float x1, float y1, float x2, float y2)
{
    return RectangleElem("MUR", x1 + gOriginX, y1 + gOriginY, x2 + gOriginX, y2 + gOriginY);
}

TexteDesc Texte(const std::string& text, float x, float y, float height, const std::string& anchor = "BG")
{
    return TexteAt(text, x + gOriginX, y + gOriginY, height, anchor);
}

CoteDesc Cote(int32_t kind, std::array<float, 4> x, std::array<float, 4> y, int32_t style = 0)
{
    CoteDesc c;
    c.kind = kind;
    c.offset = 1.0f;  // measured
    for (int k = 0; k < 4; ++k) c.x[k] = x[k] + gOriginX, c.y[k] = y[k] + gOriginY;
    c.style = style;
    c.precision = -1;
    c.side = {0, 0};
    return c;
}

PlanDesc TextesCotes()
{
    gOriginX = 3000.0f, gOriginY = 5300.0f;  // the running dimensions clear the title block
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "TEXTES ET COTES";
    p.designation2 = "Demonstration de chaque style";
    p.client = "Plans de demonstration";
    p.paperFormat = 3;
    p.scale = 50;
    p.scaleFactor = 50.0f;
    p.unit = "CM";
    p.precision = -1;
    p.dimTextSize = 2.5f;
    p.suppressZero = 1;
    p.infoCote = true;
    p.coteWord = 0x2020;  // no second unit

    // The room: 8.00 m by 5.00 m, walls of 20 cm.
    p.elems.push_back(Outline(0, 0, 8000, 5000));
    p.elems.push_back(Outline(200, 200, 7800, 4800));

    // Title and anchors round a cross at (1500, 4200).
    TexteDesc title = Texte("TEXTES ET COTES", 4000, 5600, 5.0f, "BC");
    title.frame = 4;
    p.textes.push_back(title);
    const char* anchors[] = {"BG", "BC", "BD", "CG", "CC", "CD", "HG", "HC", "HD"};
    for (int i = 0; i < 9; ++i) {
        TexteDesc t = Texte(std::string("Ancre ") + anchors[i], 1200.0f + 2200.0f * (i % 3),
                            4200.0f - 350.0f * (i / 3), 2.0f, anchors[i]);
        t.colour = 5;
        p.textes.push_back(t);
    }
    // Frames 1 to 7 and 11 to 17.
    for (int f = 1; f <= 7; ++f) {
        TexteDesc a = Texte("Cadre " + std::to_string(f), 500.0f + 1050.0f * (f - 1), 2700.0f, 2.0f, "CC");
        a.frame = f;
        p.textes.push_back(a);
        TexteDesc b =
            Texte("Cadre " + std::to_string(f + 10), 500.0f + 1050.0f * (f - 1), 2200.0f, 2.0f, "CC");
        b.frame = f + 10;
        p.textes.push_back(b);
    }
    // Faces 1 to 6 and the two vector fonts.
    const char* faces[] = {"Arial", "Times", "Times italique", "Times", "Times italique", "Courier"};
    for (int s = 1; s <= 6; ++s) {
        TexteDesc t = Texte(std::string("Style ") + std::to_string(s) + " " + faces[s - 1],
                            400.0f + 1250.0f * (s - 1), 1700.0f, 2.0f);
        t.style = s;
        p.textes.push_back(t);
    }
    const int vectorStyles[] = {9, 12, 14, 20, 21};
    for (int i = 0; i < 5; ++i) {
        TexteDesc t = Texte("Style " + std::to_string(vectorStyles[i]), 400.0f + 1500.0f * i, 1250.0f, 3.0f);
        t.style = vectorStyles[i];
        t.colour = 4;
        p.textes.push_back(t);
    }
    // Turned texts, kept upright; label numbers in centimetres.
    const int angles[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
        TexteDesc t = Texte("Angle " + std::to_string(angles[i]), 6000.0f + 450.0f * i, 800.0f, 2.0f, "CC");
        t.angle = angles[i];
        t.colour = 6;
        p.textes.push_back(t);
    }
    TexteDesc dim = Texte("2500", 2500, 600, 2.5f, "CC");
    dim.code = "TDIM";
    dim.frame = 5;
    p.textes.push_back(dim);
    TexteDesc numc = Texte("P12", 4000, 600, 2.5f, "CC");
    numc.code = "NUMC";
    numc.frame = 6;
    p.textes.push_back(numc);
    TexteDesc note = Texte("Reprise de betonnage", 5000, 300, 2.0f);
    note.frame = 2;
    p.textes.push_back(note);

    // Linear dimensions below the room: end marks and placements.
    p.cotes.push_back(Cote(1, {0, 8000, 0, 8000}, {-1500, -1500, -1500, -1500}, 0));
    p.cotes.push_back(Cote(1, {0, 2500, 0, 0}, {-800, -800, 0, 0}, 1));
    p.cotes.push_back(Cote(1, {2500, 5000, 0, 0}, {-800, -800, 0, 0}, 2));
    p.cotes.push_back(Cote(1, {5000, 5400, 0, 0}, {-800, -800, 0, 0}, 23));
    p.cotes.push_back(Cote(1, {5400, 8000, 0, 0}, {-800, -800, 0, 0}, 50));
    CoteDesc diameter = Cote(1, {1000, 1600, 0, 0}, {-2300, -2300, 0, 0}, 0);
    diameter.side = {1, 1};  // diameter sign, framed
    p.cotes.push_back(diameter);
    CoteDesc composed = Cote(1, {2500, 5000, 0, 0}, {-2300, -2300, 0, 0}, 30);
    composed.textA = "2 HA";
    composed.textB = "env.";
    composed.textC = "HSP";
    composed.textD = "ml";
    p.cotes.push_back(composed);
    CoteDesc fixed = Cote(1, {5400, 8000, 0, 0}, {-2300, -2300, 0, 0}, 40);
    fixed.offset = -3000.0f;  // a fixed value, in italics
    p.cotes.push_back(fixed);
    // Vertical and aligned.
    p.cotes.push_back(Cote(2, {-800, -800, 0, 0}, {0, 5000, 0, 0}, 0));
    p.cotes.push_back(Cote(2, {-800, -800, 0, 0}, {5000, 0, 0, 0}, 10));
    p.cotes.push_back(Cote(3, {8800, 10300, 0, 0}, {3000, 5000, 0, 0}, 0));
    // Angle, arc length, radius and marker, right of the room.
    p.cotes.push_back(Cote(4, {11000, 13000, 11000, 12200}, {3000, 3000, 5000, 4200}, 0));
    p.cotes.push_back(Cote(5, {13500, 15000, 14500, 14800}, {3000, 3500, 4500, 4200}, 1));
    CoteDesc arc = Cote(6, {11000, 12000, 13000, 12000}, {0, 1000, 0, 1400}, 0);
    arc.side = {-1, 0};  // the radius appended
    p.cotes.push_back(arc);
    p.cotes.push_back(Cote(7, {14500, 14500, 15500, 0}, {500, 500, 500, 0}, 0));
    CoteDesc marker = Cote(11, {0, 15500, 15500, 0}, {0, 6000, 6000, 0}, 0);
    marker.x[0] = 2700.0f, marker.y[0] = -150.0f;  // the two lengths shown
    marker.offset = 0.0f;                          // the default size
    p.cotes.push_back(marker);
    // Running dimensions from one origin, horizontal and vertical.
    for (float x : {2000.0f, 4500.0f, 8000.0f})
        p.cotes.push_back(Cote(8, {0, x, 0, 0}, {-3200, -3200, 0, -4000}, 0));
    for (float y : {2500.0f, 5000.0f}) p.cotes.push_back(Cote(9, {-2000, -2000, 0, -1000}, {0, y, 0, 0}, 0));
    p.cotes.push_back(Cote(10, {8800, 10800, 0, 9500}, {-3000, -2000, 0, 0}, 0));
    return p;
}

// A plan drawn in Russian: its texts are code page 1251.
PlanDesc TextesRusses()
{
    gOriginX = 2000.0f, gOriginY = 2000.0f;
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "PLAN";
    p.language = 4;
    p.paperFormat = 4;
    p.scale = 50;
    p.scaleFactor = 50.0f;
    p.unit = "MM";
    p.infoCote = true;
    p.coteWord = 0x2020;
    p.elems.push_back(Outline(0, 0, 6000, 4000));
    TexteDesc title =
        Texte("\xCF\xEB\xE0\xED \xFD\xF2\xE0\xE6\xE0", 3000, 4600, 5.0f, "BC");  // "Plan of the floor"
    title.frame = 4;
    p.textes.push_back(title);
    p.textes.push_back(Texte("\xD1\xF2\xE5\xED\xE0 200 \xEC\xEC", 3000, 2000, 3.0f, "CC"));  // "Wall 200 mm"
    CoteDesc c = Cote(1, {0, 6000, 0, 0}, {-800, -800, 0, 0}, 0);
    c.textB = "\xEC\xEC";  // "mm"
    p.cotes.push_back(c);
    return p;
}

}  // namespace

void WriteTextesCotesDemo(const std::filesystem::path& talv)
{
    WriteSample(talv / "PLANS" / "Demo textes et cotes.KRD", WritePlanBinary(TextesCotes()));
    WriteSample(talv / "PLANS" / "Demo textes russes.KRD", WritePlanBinary(TextesRusses()));
}
