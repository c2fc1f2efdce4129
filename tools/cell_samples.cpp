// The demo's multi-phase cell and its dressing proposal, for study 010042: the
// cell "BETON/B010042_03.KRD" (a small building poured in three phases: the
// outer walls, then the inner walls and posts, then the slab and the stair) and
// the proposal "HABI/H010042_01.HAB" with one view per phase, each with the
// wall consoles, their numbers and a dimension of that phase.
#include "tools/cell_samples.h"

#include <string>

#include "fixtures/dressing_builder.h"
#include "fixtures/plan_builder.h"
#include "tools/sample_output.h"

using namespace fixtures;

namespace {

// Where the cell's lower-left corner stands on its own sheet, as the proposal's
// views place it: clear of the frame and of the title block.
constexpr float kCellX = 2000, kCellY = 3500;

ElemDesc Box(const std::string& code, int32_t phase, float x1, float y1, float x2, float y2)
{
    ElemDesc e = RectangleElem(code, x1 + kCellX, y1 + kCellY, x2 + kCellX, y2 + kCellY, 0, 2700);
    e.status = 2;
    e.phase = phase;
    return e;
}

PlanDesc Cell()
{
    PlanDesc p;
    p.designation1 = "CELLULE 3";
    p.scale = 50;
    p.scaleFactor = 50;
    // Phase 1: the outer walls of a 12 m x 8 m building.
    p.elems.push_back(Box("MUR ", 1, 0, 0, 12000, 200));
    p.elems.push_back(Box("MUR ", 1, 0, 7800, 12000, 8000));
    p.elems.push_back(Box("MUR ", 1, 0, 200, 200, 7800));
    p.elems.push_back(Box("MUR ", 1, 11800, 200, 12000, 7800));
    // Phase 2: an inner wall and two posts.
    p.elems.push_back(Box("MUR ", 2, 5900, 200, 6100, 5000));
    p.elems.push_back(Box("POTO", 2, 2900, 3900, 3300, 4300));
    p.elems.push_back(Box("POTO", 2, 8900, 3900, 9300, 4300));
    // Phase 3: the slab over all and a stair.
    p.elems.push_back(Box("DALL", 3, 0, 0, 12000, 8000));
    p.elems.push_back(Box("ESCA", 3, 9500, 5500, 11500, 7500));
    TexteDesc t =
        TexteAt("CELLULE 3", kCellX + 500, kCellY + 8300, 3.5f);  // paper millimetres, as every text height
    t.code = "TBET";
    p.textes.push_back(t);
    return p;
}

DressingDesc Proposal()
{
    DressingDesc d;
    d.designation1 = "PROPOSITION D'HABILLAGE 1";
    d.designation2 = "RESIDENCE LES TILLEULS";
    d.cellOnShow = 3;
    // The structure's lower-left corner on the sheet: the dimension below the
    // south wall stays above the title block and its notice.
    constexpr float kOriginX = 2000, kOriginY = 3500;
    for (int32_t phase = 1; phase <= 3; ++phase) {
        DressingVue v;
        v.cell = 3;
        v.phase = phase;
        v.scale = 50;
        v.paper = 3;
        v.originX = kOriginX;
        v.originY = kOriginY;
        v.title1 = "PHASE " + std::to_string(phase);
        v.title2 = "CELLULE 3";
        d.vues.push_back(v);
    }
    // Consoles every 1.5 m along the walls poured in each phase, numbered.
    int32_t number = 0;
    auto console = [&](int32_t view, float x, float y, bool alongX) {
        const float w = alongX ? 300 : 600, h = alongX ? 600 : 300;
        ElemDesc e = RectangleElem("CP3 ", x, y, x + w, y + h);
        e.colour = 4;
        e.view = view;
        d.looseElems.push_back(e);
        TexteDesc t = TexteAt("C" + std::to_string(++number), x, alongX ? y + h + 100 : y + h + 50, 2.5f);
        t.code = "NUMC";
        t.colour = 4;
        t.view = view;
        d.looseTextes.push_back(t);
    };
    for (float x = 750; x < 12000; x += 1500) {
        console(1, kOriginX + x, kOriginY - 600, true);
        console(1, kOriginX + x, kOriginY + 8000, true);
    }
    for (float y = 1000; y < 5000; y += 1500) console(2, kOriginX + 6100, kOriginY + y, false);
    for (float x = 1500; x < 9000; x += 3000) console(3, kOriginX + x, kOriginY + 3000, true);
    for (int32_t view = 1; view <= 3; ++view) {
        CoteDesc c;
        c.view = view;
        // The south wall's length, measured, with no sign and no text of its own.
        c.x = {kOriginX, kOriginX + 12000, kOriginX, kOriginX + 12000};
        c.y = {kOriginY - 1500, kOriginY - 1500, kOriginY, kOriginY};
        c.offset = 1.0f;
        c.style = 1;
        c.side = {0, 0};
        d.looseCotes.push_back(c);
    }
    return d;
}

}  // namespace

void WriteCellSamples(const std::filesystem::path& talv)
{
    WriteSample(talv / "BETON" / "B010042_03.KRD", WriteCellBinary(Cell()));
    WriteSample(talv / "HABI" / "H010042_01.HAB", WriteDressingTags(Proposal()));
}
