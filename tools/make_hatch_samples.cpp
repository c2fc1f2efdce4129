// The demo plan of hatch patterns and pouring phases, with the motif files it
// tiles, written into the sample data tree by make_plan_samples:
//   PLANS/Demo hachures et phases.KRD   a catalogue of hatch codes (line sets,
//                                       bands, dot grids, motifs) above a small
//                                       structure poured in four phases (walls,
//                                       slabs, a beam and posts)
//   BIB/motifs/520 briques.mot          a brick bond at its file size
//   BIB/motifs/721 carreaux.mot         a diagonal grid scaled by the plan
#include <string>

#include "fixtures/motif_builder.h"
#include "fixtures/plan_builder.h"
#include "tools/hatch_samples.h"
#include "tools/sample_output.h"

using namespace fixtures;

namespace {

ElemDesc Box(const std::string& code, float x1, float y1, float x2, float y2, int32_t hatch, int32_t phase,
             int32_t colour)
{
    ElemDesc e = RectangleElem(code, x1, y1, x2, y2);
    e.width = 2;
    e.hatch = hatch;
    e.phase = phase;
    e.colour = colour;
    return e;
}

PlanDesc HatchPlan()
{
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "HACHURES ET PHASES DE BETONNAGE";
    p.designation2 = "Motifs, voiles et dalles par phase";
    p.client = "SCI Les Tilleuls";
    p.site = "Residence Les Tilleuls - Batiment B";
    p.drawnBy = "J. MARTIN";
    p.checkedBy = "A. DURAND";
    p.planNumber = "0190";
    p.paperFormat = 3;
    p.scale = 50;
    p.scaleFactor = 50.0f;
    p.precision = 0;

    // The catalogue: six boxes a row, each with its hatch code written below;
    // everything stands above the title block and its notice (3 cm at 1/50).
    const int32_t codes[] = {102, 110, 113, 116, 123, 124, 131, 135, 140,
                             144, 150, 151, 401, 403, 404, 520, 721, 99};
    for (int k = 0; k < 18; ++k) {
        const float x = 1000.0f + 3000.0f * static_cast<float>(k % 6);
        const float y = 11600.0f - 2300.0f * static_cast<float>(k / 6);
        p.elems.push_back(Box("ZCAT", x, y, x + 2400.0f, y + 1500.0f, codes[k], 0, 1));
        p.textes.push_back(TexteAt("Code " + std::to_string(codes[k]), x, y - 400.0f, 2.5f));
    }

    // The structure: walls of phases 1 to 4 around two slabs, a beam and two posts.
    const float t = 250.0f, b = 2100.0f, h = 5100.0f;                  // the structure's bottom and top
    p.elems.push_back(Box("MUR ", 1000, b, 12000, b + t, 110, 1, 1));  // south, phase 1
    p.elems.push_back(Box("MUR ", 1000, h - t, 12000, h, 110, 2, 1));  // north, phase 2
    p.elems.push_back(Box("MUR ", 1000, b + t, 1000 + t, h - t, 110, 3, 1));    // west, phase 3
    p.elems.push_back(Box("MUR ", 12000 - t, b + t, 12000, h - t, 110, 4, 1));  // east, phase 4
    p.elems.push_back(Box("MURB", 6400, b + t, 6400 + t, h - t, 150, 2, 1));    // inner, phase 2
    p.elems.push_back(Box("DAL ", 1000 + t, b + t, 6400, h - t, 401, 2, 6));
    p.elems.push_back(Box("DAL ", 6400 + t, b + t, 12000 - t, h - t, 0, 3, 6));
    p.elems.push_back(Box("POUT", 6400 + t, b + 1400, 12000 - t, b + 1650, 0, 3, 1));
    p.elems.push_back(Box("POTO", 3500, b + 1300, 3900, b + 1700, 0, 4, 1));
    p.elems.push_back(Box("POTO", 9100, b + 700, 9500, b + 1100, 0, 4, 1));
    p.textes.push_back(TexteAt("Structure en quatre phases (bouton Phases)", 1000, h + 400, 2.5f));

    // A wall and a slab hatched by the motif files, beside the structure.
    p.elems.push_back(Box("MUR ", 13000, b, 19500, b + 2 * t, 520, 1, 1));
    p.elems.push_back(Box("DAL ", 13000, b + 700, 19500, h, 721, 2, 6));
    p.textes.push_back(TexteAt("Motifs 520 et 721", 13000, h + 400, 2.5f));
    return p;
}

// Tiles of 400 x 200 plan units, invisible frame, two courses of bricks.
MotifDesc Bricks()
{
    MotifDesc m;
    m.elems.push_back(MotifLines("MOTF", {{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 0}}));
    m.elems.push_back(MotifLines("LIGN", {{0, 0}, {400, 0}}));
    m.elems.push_back(MotifLines("LIGN", {{0, 100}, {400, 100}}));
    m.elems.push_back(MotifLines("LIGN", {{0, 0}, {0, 100}}));
    m.elems.push_back(MotifLines("LIGN", {{200, 100}, {200, 200}}));
    return m;
}

// Tiles of 6 x 6, times the plan's scale: two diagonals and a small square.
MotifDesc Tiles()
{
    MotifDesc m;
    m.elems.push_back(MotifLines("MOTF", {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}}));
    m.elems.push_back(MotifLines("LIGN", {{0, 0}, {6, 6}}));
    m.elems.push_back(MotifLines("LIGN", {{0, 6}, {6, 0}}));
    m.elems.push_back(MotifLines("LIGN", {{2, 3}, {3, 4}, {4, 3}, {3, 2}, {2, 3}}));
    return m;
}

}  // namespace

void WriteHatchSamples(const std::filesystem::path& talv)
{
    WriteSample(talv / "PLANS" / "Demo hachures et phases.KRD", WritePlanBinary(HatchPlan()));
    WriteSample(talv / "BIB" / "motifs" / "520 briques.mot", WriteMotifBinary(Bricks()));
    WriteSample(talv / "BIB" / "motifs" / "721 carreaux.mot", WriteMotifBinary(Tiles()));
}
