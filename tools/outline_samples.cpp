// The demo plan of wide lines and roads, samples/TALV/PLANS/Demo contours.KRD: a
// wide polyline, a wide line that runs into an arc (with its centre line as an
// axis), a wide circle and a wide ellipse, drawn by the plan as their offset
// contours; and three roads whose outlines are built here from their centre
// lines and merged where they cross, so that the crossing reads as one area.
#include "tools/outline_samples.h"

#include <vector>

#include "fixtures/model_builders.h"
#include "fixtures/plan_builder.h"
#include "korvane/graphics/offset_contours.h"
#include "korvane/model/elem_table.h"
#include "korvane/plan/road_outlines.h"
#include "tools/sample_output.h"

using namespace fixtures;

namespace {

// The outline of a road of the given width along its centre line, made in a
// model slot of element e.
void RoadOutline(int32_t e, const std::vector<VertexDesc>& centre, float width)
{
    using namespace korvane;
    InitElem(e, 8, 0, static_cast<int32_t>(centre.size()), "VOIE", 0.0f);
    gElemTable.status[e] = 2;
    for (size_t i = 0; i < centre.size(); ++i) {
        const VertexDesc& v = centre[i];
        SetElemVertexAll(e, static_cast<int32_t>(i) + 1, v.x, v.y, 0.0f, v.kind, v.flag);
    }
    int32_t slot = e, mode = 0;
    BuildContourDecale(slot, width, mode);
}

ElemDesc RoadDesc(int32_t e)
{
    using namespace korvane;
    ElemDesc d;
    d.code = "VOIE";
    d.status = 2;
    d.colour = 8;
    d.width = 3;
    for (int32_t i = 1; i <= GetElemVertexCount(e); ++i)
        d.vertices.push_back(
            {gElemTable.x[e][i], gElemTable.y[e][i], 0.0f, gElemTable.kind[e][i], gElemTable.flag[e][i]});
    return d;
}

}  // namespace

void WriteOutlineSamples(const std::filesystem::path& talv)
{
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "DEMO LIGNES LARGES ET VOIES";
    p.designation2 = "Contours decales, anneaux et voies";
    p.client = "Demo";
    p.site = "Plateforme de chantier";
    p.planNumber = "0201";
    p.paperFormat = 3;
    p.scale = 100;
    p.scaleFactor = 100.0f;

    // Three roads: a straight one, a crossing one and one that bends into an arc.
    fixtures::ResetModel(1);
    // They end clear of the sheet's edge and of the title block along its foot.
    RoadOutline(1, {{1500, 8000, 0, 1, 0}, {27500, 8000, 0, 2, 0}}, 5000);
    RoadOutline(2, {{20000, 4500, 0, 1, 0}, {20000, 26000, 0, 2, 0}}, 4000);
    RoadOutline(3,
                {{3000, 4500, 0, 1, 0},
                 {3000, 14000, 0, 2, 0},
                 {8000, 14000, 0, 4, -1},
                 {3000, 14000, 0, 2, 0},
                 {8000, 19000, 0, 2, 0}},
                3500);
    korvane::gElemTable.count = 3;
    korvane::MergeContoursVoies();
    for (int32_t e = 1; e <= 3; ++e) p.elems.push_back(RoadDesc(e));

    // A wide polyline, and a wide line that runs into a half circle with its axis.
    // The last argument of each: parameter word 1, the width of the line.
    p.elems.push_back(LineElem(1011,
                               {{8000, 12500, 0, 1, 1},
                                {12000, 12500, 0, 2, 1},
                                {14000, 15500, 0, 2, 1},
                                {16500, 15500, 0, 2, 1},
                                {16500, 18500, 0, 2, 1}},
                               4, 400));
    p.elems.push_back(LineElem(1013,
                               {{9500, 21500, 0, 1, 1},
                                {12500, 21500, 0, 2, 1},
                                {12500, 23500, 0, 4, 1},
                                {12500, 21500, 0, 2, 1},
                                {12500, 25500, 0, 2, 1}},
                               2, 600));
    // A wide circle and a wide ellipse: their rings.
    p.elems.push_back(LineElem(1011, {{25000, 21000, 0, 3, 1}, {27000, 21000, 0, 2, 1}}, 5, 300));
    p.elems.push_back(
        LineElem(1011, {{22800, 14000, 0, 5, 1}, {27200, 14000, 0, 1, 1}, {25000, 15400, 0, 1, 1}}, 6, 300));

    p.textes.push_back(TexteAt("Ligne large", 12000, 17500, 3.0f, "CC"));
    p.textes.push_back(TexteAt("Arc large et son axe", 9500, 24500, 3.0f, "CC"));
    p.textes.push_back(TexteAt("Voies fusionnees", 20000, 26500, 3.0f, "CC"));

    WriteSample(talv / "PLANS" / "Demo contours.KRD", WritePlanBinary(p));
}
