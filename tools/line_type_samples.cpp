// The demo plan of symbolic line types, samples/TALV/PLANS/Demo reseaux et
// etais.KRD: the site networks (water, gas, sewers, telephone, electricity,
// compressed air) with their labels, a network named by its block, lines with
// marks (waves, semicircles, crosses, squares, circles, slope ticks, a rosette),
// and prop lines under a slab, whose props the plan makes as it is first drawn.
#include "tools/line_type_samples.h"

#include <string>

#include "fixtures/plan_builder.h"
#include "tools/sample_output.h"

using namespace fixtures;

namespace {

ElemDesc Row(int32_t code, float x1, float x2, float y, int32_t colour = 1, int32_t param1 = 0)
{
    return LineElem(code, {{x1, y, 0, 1, 0}, {x2, y, 0, 2, 0}}, colour, param1);
}

}  // namespace

void WriteLineTypeSamples(const std::filesystem::path& talv)
{
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "DEMO RESEAUX ET LIGNES D'ETAIS";
    p.designation2 = "Reseaux, lignes et etaiement";
    p.client = "Demo";
    p.site = "Plateforme de chantier";
    p.planNumber = "0202";
    p.paperFormat = 3;
    p.scale = 100;
    p.scaleFactor = 100.0f;
    p.language = 1;

    // The site networks, one above the other, each with its caption.
    struct Network {
        int32_t code;
        const char* caption;
        int32_t width;  // parameter word 1: the double line of the sewers
    };
    const Network networks[] = {{1200, "Eau potable", 0},       {1201, "Gaz", 0},
                                {1202, "Eaux usees", 250},      {1205, "Egout", 400},
                                {1206, "Telephone", 0},         {1207, "Electricite", 0},
                                {1209, "Eau, repere carre", 0}, {1212, "Air comprime", 0}};
    float y = 26000.0f;
    for (const Network& n : networks) {
        p.elems.push_back(Row(n.code, 1000, 13000, y, 1, n.width));
        p.textes.push_back(TexteAt(n.caption, 1000, y + 250, 2.0f));
        y -= 1500.0f;
    }
    // A network named by its block: the label text and the pen element beside the line.
    p.elems.push_back(LineElem(1214, {{1000, y, 0, 1, 0}, {9000, y, 0, 2, 0}, {13000, y - 2500, 0, 2, 0}}));
    const int32_t network = static_cast<int32_t>(p.elems.size());
    ElemDesc reso;
    reso.code = "RESO";
    reso.status = 2;
    reso.colour = 3;
    reso.vertices = {{700, y, 0, 1, 0}, {800, y, 0, 2, 0}};
    reso.params[2] = 3;  // colour
    reso.params[3] = 3;  // axis line
    p.elems.push_back(reso);
    TexteDesc label = TexteAt("tel", 700, y - 600, 2.0f);
    label.code = "RESD";
    p.textes.push_back(label);
    p.textes.push_back(TexteAt("Reseau du bloc", 1000, y + 250, 2.0f));
    BlocDesc bloc;
    bloc.members = {{1, network},
                    {1, static_cast<int32_t>(p.elems.size())},
                    {2, static_cast<int32_t>(p.textes.size()) - 1}};
    p.blocs.push_back(bloc);

    // Lines with marks.
    struct Marked {
        int32_t code;
        const char* caption;
        int32_t param1;
    };
    const Marked marked[] = {
        {1001, "Ondulation", 0}, {1003, "Demi-cercles", 300}, {1006, "Croix", 0},         {1007, "Carres", 0},
        {1009, "Cercles", 0},    {1010, "Tirets croises", 0}, {1014, "Cercles au pas", 0}};
    y = 26000.0f;
    for (const Marked& m : marked) {
        p.elems.push_back(Row(m.code, 15000, 27000, y, 2, m.param1));
        p.textes.push_back(TexteAt(m.caption, 15000, y + 350, 2.0f));
        y -= 1500.0f;
    }
    // A slope with its ticks, a rosette.
    p.elems.push_back(
        LineElem(1021, {{15000, 14000, 0, 1, 0}, {21000, 14000, 0, 2, 0}, {24000, 12500, 0, 2, 0}}, 6, 1500));
    p.textes.push_back(TexteAt("Talus", 15000, 15700, 2.0f));
    p.elems.push_back(LineElem(1017, {{25500, 13500, 0, 1, 0}, {27000, 13500, 0, 2, 0}}));

    // Prop lines under a slab: square heads, double round heads, lateral heads,
    // rail sections with bases, and props from the line's own parameters (first
    // prop at 500, then every 1,800), one of them round an arc.
    p.elems.push_back(LineElem(1031, {{1000, 9000, 0, 1, 0}, {9000, 9000, 0, 2, 0}, {9000, 4000, 0, 2, 0}}));
    p.textes.push_back(TexteAt("Etais, tetes carrees", 1000, 9400, 2.0f));
    p.elems.push_back(Row(1033, 11000, 21000, 9000));
    p.textes.push_back(TexteAt("Etais, tetes doubles", 11000, 9400, 2.0f));
    p.elems.push_back(Row(1035, 11000, 21000, 6500));
    p.textes.push_back(TexteAt("Etais, tetes laterales", 11000, 6900, 2.0f));
    p.elems.push_back(Row(1037, 11000, 19000, 4000));
    p.textes.push_back(TexteAt("Lisses et socles", 11000, 4600, 2.0f));
    // Every prop line ends above the title block and its notice.
    ElemDesc param = LineElem(1400, {{23000, 3500, 0, 1, 0},
                                     {23000, 7000, 0, 2, 0},
                                     {25500, 7000, 0, 4, 1},
                                     {23000, 7000, 0, 2, 0},
                                     {28000, 7000, 0, 2, 0}});
    param.params[0] = 500;
    param.params[1] = 1800;
    p.elems.push_back(param);
    p.textes.push_back(TexteAt("Etais au pas", 23000, 10200, 2.0f));

    WriteSample(talv / "PLANS" / "Demo reseaux et etais.KRD", WritePlanBinary(p));
}
