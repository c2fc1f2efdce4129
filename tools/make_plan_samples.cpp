// Writes the demo plans of samples/TALV with the test fixture builders: a level of
// a small building (walls with their doors and windows, an arc-shaped wall,
// posts, beams, a slab with a rectangular and a circular opening, dimensions,
// texts, title-block fields) in the binary and the text layout, placed where the
// plan lists look for them:
//   make_plan_samples <TALV folder>      (the repository's samples/TALV)
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "fixtures/plan_builder.h"
#include "korvane/shell/seams.h"
#include "tools/cell_samples.h"
#include "tools/equipment_samples.h"
#include "tools/generator_samples.h"
#include "tools/hatch_samples.h"
#include "tools/line_type_samples.h"
#include "tools/outline_samples.h"
#include "tools/sample_output.h"
#include "tools/textes_cotes_samples.h"

using namespace fixtures;

namespace {

constexpr float kWall = 200.0f;     // wall thickness, mm
constexpr float kHeight = 2700.0f;  // storey height, mm
// Where the plans' own origins stand on their sheets: the level (20 x 12 m and
// its dimensions, A3 at 1/100) about the middle of the sheet above the title
// block, the post (A4 at 1/20) likewise.
constexpr float kLevelX = 8000.0f, kLevelY = 9000.0f;
constexpr float kPostX = 1800.0f, kPostY = 2500.0f;

// A drawn rectangle outline (posts, beams, the slab and its openings).
ElemDesc Rectangle(const std::string& code, float x1, float y1, float x2, float y2, float z1, float z2)
{
    ElemDesc e = RectangleElem(code, x1, y1, x2, y2, z1, z2);
    e.status = 2;
    return e;
}

// A straight wall from (x1, y1) to (x2, y2) along X or Y, drawn as its outline.
ElemDesc Wall(float x1, float y1, float x2, float y2, int32_t phase)
{
    ElemDesc e =
        Rectangle("MUR", std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0, kHeight);
    e.phase = phase;
    e.hatch = 16;
    e.width = 3;
    return e;
}

// A wall opening: four corners; shape 3 is a door (its swing by parameter word 4),
// shape 2 a window (the opening with both diagonals).
ElemDesc Opening(float x1, float y1, float x2, float y2, int32_t shape, int32_t swing)
{
    ElemDesc e;
    e.code = "OUVM";
    e.status = 2;
    e.colour = 4;
    e.vertices = {{x1, y1, 0, 1, 0}, {x2, y1, 0, 2, 0}, {x2, y2, 0, 2, 0}, {x1, y2, 0, 2, 0}};
    e.params[0] = shape;
    e.params[3] = swing;
    e.params[4] = static_cast<int32_t>(std::fabs(x2 - x1) + std::fabs(y2 - y1) - kWall);  // opening width
    e.params[5] = shape == 3 ? 2150 : 1250;                                               // height
    return e;
}

// A wall in an arc about (cx, cy) from angle a1 to a2 (radians, counter-clockwise).
ElemDesc ArcWall(float cx, float cy, float r, float a1, float a2)
{
    auto at = [&](float radius, float a) {
        return std::pair<float, float>{cx + radius * std::cos(a), cy + radius * std::sin(a)};
    };
    auto [ax, ay] = at(r + kWall, a1);
    auto [bx, by] = at(r + kWall, a2);
    auto [cx2, cy2] = at(r, a2);
    auto [dx, dy] = at(r, a1);
    ElemDesc e;
    e.code = "MURC";
    e.status = 2;
    e.phase = 2;
    e.hatch = 16;
    e.width = 3;
    e.vertices = {{cx, cy, 0, 4, 1},  {ax, ay, 0, 1, 0},   {bx, by, 0, 1, 0},       {cx2, cy2, kHeight, 2, 0},
                  {cx, cy, 0, 4, -1}, {cx2, cy2, 0, 1, 0}, {dx, dy, kHeight, 1, 0}, {ax, ay, 0, 2, 0}};
    return e;
}

ElemDesc CircularPost(float x, float y, float r)
{
    ElemDesc e;
    e.code = "POTO";
    e.status = 2;
    e.hatch = 16;
    e.width = 3;
    e.vertices = {{x, y, 0, 3, 1}, {x + r, y, kHeight, 2, 0}};
    return e;
}

// A dimension of the measured length between its first two points, drawn
// along them; the third and fourth are the points measured. No sign and no
// text of its own.
CoteDesc Measured(int32_t kind, std::array<float, 4> x, std::array<float, 4> y)
{
    CoteDesc c;
    c.kind = kind;
    c.offset = 1.0f;  // the measured value
    c.x = x;
    c.y = y;
    c.style = 1;  // the value centred over the line, ticks at the ends
    c.size = 1.0f;
    c.side = {0, 0};
    return c;
}

CoteDesc Horizontal(float x1, float x2, float y, float lineY)
{
    return Measured(1, {x1, x2, x1, x2}, {lineY, lineY, y, y});
}

CoteDesc Vertical(float y1, float y2, float x, float lineX)
{
    return Measured(2, {lineX, lineX, x, x}, {y1, y2, y1, y2});
}

// Moves every element, text and dimension of the plan by (dx, dy): the plans
// are drawn in their own frame and then placed on their sheet, clear of the
// title block along its foot.
void ShiftPlan(PlanDesc& p, float dx, float dy)
{
    for (ElemDesc& e : p.elems)
        for (VertexDesc& v : e.vertices) v.x += dx, v.y += dy;
    for (TexteDesc& t : p.textes) t.x += dx, t.y += dy;
    for (CoteDesc& c : p.cotes)
        for (int k = 0; k < 4; ++k) c.x[k] += dx, c.y[k] += dy;
}

TexteDesc Label(const std::string& text, float x, float y, float height, int32_t colour = 1)
{
    TexteDesc t = TexteAt(text, x, y, height, "CC");
    t.colour = colour;
    return t;
}

// The level R+1 of a small building, 20 m by 12 m, with an arc-shaped wall on its east side.
PlanDesc BuildingLevel()
{
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "PLAN DE COFFRAGE NIVEAU R+1";
    p.designation2 = "Voiles, poteaux, poutres et dalle";
    p.client = "SCI Les Tilleuls";
    p.site = "Residence Les Tilleuls - Batiment A";
    p.drawnBy = "J. MARTIN";
    p.checkedBy = "A. DURAND";
    p.siteLine2 = "12, rue des Lilas";
    p.siteLine3 = "69003 LYON";
    p.clientLines = {"SCI Les Tilleuls", "4, place Bellecour", "69002 LYON"};
    p.thirdGroup = {"Bureau d'etudes Structure", "BET Exemple", "Lot 02 Gros oeuvre"};
    p.steel = "B500B";
    p.creationDate = "120324";
    p.modificationDate = "02/04/24";
    p.planIndex = "B";
    p.planNumber = "0101";
    p.paperFormat = 3;
    p.scale = 100;
    p.scaleFactor = 100.0f;
    p.precision = 0;
    p.dimTextSize = 2.5f;
    p.planKind = 1;
    p.panelSystem = 1;
    p.currentView = 0;

    // The outer walls, with their doors and windows.
    p.elems.push_back(Wall(0, 0, 20000, kWall, 1));                 // south
    p.elems.push_back(Wall(0, 12000 - kWall, 20000, 12000, 1));     // north
    p.elems.push_back(Wall(0, kWall, kWall, 12000 - kWall, 1));     // west
    p.elems.push_back(Wall(20000 - kWall, kWall, 20000, 4000, 1));  // east, before the arc
    p.elems.push_back(Wall(20000 - kWall, 8000, 20000, 12000 - kWall, 1));
    p.elems.push_back(Wall(8000, kWall, 8000 + kWall, 7000, 2));  // inner walls
    p.elems.push_back(Wall(kWall, 7000, 14000, 7000 + kWall, 2));
    p.elems.push_back(ArcWall(20000 - kWall, 6000, 2000, -1.5707963f, 1.5707963f));
    p.elems.push_back(Opening(2000, 0, 2900, kWall, 3, 1));  // entrance door
    p.elems.push_back(Opening(5000, 0, 6800, kWall, 2, 0));  // windows
    p.elems.push_back(Opening(11000, 0, 12800, kWall, 2, 0));
    p.elems.push_back(Opening(4000, 12000 - kWall, 5800, 12000, 2, 0));
    p.elems.push_back(Opening(14000, 12000 - kWall, 15800, 12000, 2, 0));
    p.elems.push_back(Opening(0, 3000, kWall, 4800, 2, 0));
    p.elems.push_back(Opening(8000, 3000, 8000 + kWall, 3900, 3, 3));  // inner doors
    p.elems.push_back(Opening(10000, 7000, 10900, 7000 + kWall, 3, 2));

    // Posts and beams.
    p.elems.push_back(Rectangle("POTO", 13800, 3300, 14200, 3700, 0, kHeight));
    p.elems.back().hatch = 16;
    p.elems.push_back(CircularPost(4000, 9500, 250));
    p.elems.push_back(Rectangle("POUT", 8000 + kWall, 3400, 13800, 3600, kHeight - 500, kHeight));
    p.elems.back().lineType = 2;
    p.elems.push_back(Rectangle("POUT", kWall, 9400, 3750, 9600, kHeight - 500, kHeight));
    p.elems.back().lineType = 2;

    // The slab with a stair opening and a round duct.
    ElemDesc slab = Rectangle("DAL", 0, 0, 20000, 12000, kHeight, kHeight);
    slab.colour = 8;
    slab.phase = 3;
    slab.lineType = 3;
    p.elems.push_back(slab);
    p.elems.push_back(Rectangle("OUVD", 16000, 9000, 19000, 11000, kHeight, kHeight));
    ElemDesc duct;
    duct.code = "OUVD";
    duct.status = 2;
    duct.vertices = {{6000, 10000, kHeight, 3, 1}, {6300, 10000, kHeight, 2, 0}};
    p.elems.push_back(duct);

    // Dimensions.
    p.cotes.push_back(Horizontal(0, 20000, 0, -1500));
    p.cotes.push_back(Horizontal(2000, 2900, 0, -800));
    p.cotes.push_back(Horizontal(5000, 6800, 0, -800));
    p.cotes.push_back(Vertical(0, 12000, 0, -1500));
    p.cotes.push_back(Vertical(8000, 12000, 20000, 21500));
    // The outer radius of the curved wall: from its centre to its outer face,
    // the value written 1.2 m out from the centre.
    p.cotes.push_back(Measured(7, {20000 - kWall, 21000, 22000, 0}, {6000, 6000, 6000, 0}));

    // Texts.
    p.textes.push_back(Label("SEJOUR", 4000, 4500, 3.5f));
    p.textes.push_back(Label("CUISINE", 11000, 5000, 3.5f));
    p.textes.push_back(Label("CHAMBRE 1", 4000, 10000, 3.5f));
    p.textes.push_back(Label("ESCALIER", 17500, 10000, 3.0f));
    p.textes.push_back(Label("Voile ep. 20 cm", 10000, 600, 2.0f, 4));
    p.textes.push_back(Label("Tremie 300x200", 17500, 8700, 2.0f, 4));
    p.textes.push_back(Label("Fourreau D600", 6000, 10700, 2.0f, 4));
    TexteDesc post = Label("P1 40x40", 14000, 4000, 2.0f, 5);
    post.code = "NUMC";
    p.textes.push_back(post);
    TexteDesc beam = Label("PO1 20x50", 11000, 3750, 2.0f, 5);
    beam.angle = 0;
    p.textes.push_back(beam);
    TexteDesc arcLabel = Label("Voile courbe R 2.00", 23000, 6000, 2.0f, 4);
    arcLabel.angle = 90;
    p.textes.push_back(arcLabel);

    // The post, its label and its dimension form a block.
    p.blocs.push_back({{{1, 17}, {2, 8}}});

    CalqueDesc structure;
    structure.name = "Structure";
    structure.title1 = p.designation1;
    structure.title2 = p.designation2;
    structure.scale = 100;
    structure.paper = 3;
    CalqueDesc openings = structure;
    openings.name = "Ouvertures";
    openings.title2 = "Reservations et tremies";
    CalqueDesc phasing = structure;
    phasing.name = "Phasage";
    phasing.title2 = "Phases de coulage";
    p.calques = {structure, openings, phasing};
    // Every tagged section, as the planning package writes them: the phase
    // colours of the "Phasage" calque (those the viewer has built in), the
    // calques, the dimensions' extra words, the plan-state words and the
    // further title-block paths (none).
    p.phaseColours =
        std::array<int32_t, 22>{2, 4, 3, 10, 5, 6, 8, 11, 12, 13, 14, 15, 17, 2, 4, 3, 10, 5, 6, 8, 11, 12};
    p.infoCalq = true;
    p.infoCote = true;
    p.moye = std::array<int32_t, 4>{};
    p.cart = std::array<std::string, 6>{};
    ShiftPlan(p, kLevelX, kLevelY);
    return p;
}

// The level's text zones: the concrete note at the sheet's lower left, above
// the title block's legal line.
std::vector<ZoneDesc> LevelZones()
{
    std::vector<ZoneDesc> zones = SampleZones();
    for (ZoneDesc& z : zones) z.left += 900, z.right += 900, z.top += 2500, z.bottom += 2500;
    return zones;
}

// A standard detail: one post with its dimensions.
PlanDesc StandardPost()
{
    PlanDesc p;
    p.version = "6.10";
    p.designation1 = "POTEAU TYPE 40x40";
    p.designation2 = "Coffrage et armatures";
    p.client = "Plans standards";
    p.titleType = 5;
    p.planKind = 3;
    p.paperFormat = 4;
    p.scale = 20;
    p.scaleFactor = 20;
    p.elems.push_back(Rectangle("POTO", 0, 0, 400, 400, 0, kHeight));
    p.elems.back().hatch = 16;
    p.cotes.push_back(Horizontal(0, 400, 0, -300));
    p.cotes.push_back(Vertical(0, 400, 0, -300));
    p.textes.push_back(Label("P 40x40", 200, 700, 3.5f));
    ShiftPlan(p, kPostX, kPostY);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_plan_samples <TALV folder>\n";
        return 2;
    }
    const std::filesystem::path talv = argv[1];
    // The generated samples draw their objects into the model as the program does.
    korvane::InstallKorvaneSeams();
    WriteTextesCotesDemo(talv);
    PlanDesc level = BuildingLevel();
    std::string binary = AppendZoneTrailer(WritePlanBinary(level), LevelZones(), false);
    PlanDesc cell2 = level;
    cell2.designation1 = "PLAN DE COFFRAGE NIVEAU R+2";
    cell2.planNumber = "0102";

    WriteSample(talv / "PLANS" / "Tilleuls R+1.KRD", binary);
    WriteSample(talv / "PLANS" / "Tilleuls R+2 texte.KRD", WritePlanText(cell2));
    WriteSample(talv / "BETON" / "B010042_01.KRD", binary);
    WriteSample(talv / "BETON" / "B010042_02.KRD", WritePlanText(cell2));
    WriteSample(talv / "commande" / "010042_01.KRD", WritePlanBinary(level));
    // A standard plan's title block shows its file name in a field of ten
    // characters: the names are short codes, as the office gives them.
    WriteSample(talv / "plansstandards" / "POT-40x40.KRD", WritePlanBinary(StandardPost()));
    // The demo playlist's second plan: a detail that looks nothing like the level.
    WriteSample(talv / "PLANS" / "Pot 40x40.KRD", WritePlanBinary(StandardPost()));
    WriteSample(talv / "plansstandards" / "POT-40x40t.KRD", WritePlanText(StandardPost()));
    WriteSample(talv / "Dossiers" / "Residence Tilleuls" / "BETON" / "b000001_01.krd", binary);
    WriteHatchSamples(talv);
    WriteCellSamples(talv);
    WriteGeneratorSamples(talv);
    WriteOutlineSamples(talv);
    WriteLineTypeSamples(talv);
    WriteEquipmentSamples(talv);
    return 0;
}
