// The demo's second dressing proposal for cell 3 of study 010042,
// "HABI/H010042_02.HAB": the formwork equipment of each phase as packages
// placed view by view. The wall-panel run stands along the south wall in the
// phase-1 view, with its brackets and guard rails, and is re-used along the
// inner wall in the phase-2 view without them; two generated CP3 consoles
// stand on the north wall in phase 1 and elsewhere on it in phase 3; two post
// forms close round the posts of phase 2; a generated SCS shoring frame and a
// prop stand under the slab of phase 3.
#include "tools/equipment_samples.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/dressing_builder.h"
#include "korvane/accessories/console_cp3.h"
#include "korvane/accessories/scs_shoring.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "tools/model_description.h"
#include "tools/sample_output.h"

using namespace fixtures;

namespace {

constexpr float kPi = 3.1415927f;
// The structure's lower-left corner on the sheet, in every view: high enough
// for the equipment outside the south wall to clear the title block.
constexpr float kOriginX = 2000, kOriginY = 3000;
constexpr size_t kVues = 3;

// A point of the building in the sheet's frame.
std::array<float, 3> At(float x, float y, float angle)
{
    return {kOriginX + x, kOriginY + y, angle};
}

ElemDesc Piece(const std::string& code, char subKind, std::vector<std::pair<float, float>> points)
{
    ElemDesc e;
    e.code = code;
    e.subKind = subKind;
    e.colour = 4;
    e.width = 2;
    for (size_t i = 0; i < points.size(); ++i)
        e.vertices.push_back({points[i].first, points[i].second, 0, i == 0 ? 1 : 2, 0});
    return e;
}

// The closed outline of a piece from (x1, y1) to (x2, y2) and depth d across.
ElemDesc Bar(const std::string& code, char subKind, float x1, float y1, float x2, float y2, float d)
{
    const float len = std::hypot(x2 - x1, y2 - y1);
    const float nx = -(y2 - y1) / len * d, ny = (x2 - x1) / len * d;
    return Piece(code, subKind, {{x1, y1}, {x2, y2}, {x2 + nx, y2 + ny}, {x1 + nx, y1 + ny}, {x1, y1}});
}

TexteDesc Number(const std::string& text, float x, float y)
{
    TexteDesc t;
    t.code = "NUMC";
    t.text = text;
    t.x = x, t.y = y;
    t.height = 3.0f, t.width = 2.4f;
    t.colour = 4;
    return t;
}

DressingMember Member(const ElemDesc& e)
{
    DressingMember m;
    m.kind = 1;
    m.elem = e;
    return m;
}

DressingMember Member(const TexteDesc& t)
{
    DressingMember m;
    m.kind = 2;
    m.texte = t;
    return m;
}

class Proposal {
   public:
    Proposal()
    {
        d_.designation1 = "PROPOSITION D'HABILLAGE 2";
        d_.designation2 = "MATERIEL DE COFFRAGE";
        d_.cellOnShow = 3;
        d_.iparBloc = true;
        d_.colisGenerated = true;
        d_.colisTexts = false;
        for (int32_t phase = 1; phase <= static_cast<int32_t>(kVues); ++phase) {
            DressingVue v;
            v.cell = 3;
            v.phase = phase;
            v.scale = 50;
            v.paper = 3;
            v.originX = kOriginX, v.originY = kOriginY;
            v.title1 = "PHASE " + std::to_string(phase) + " - MATERIEL";
            v.title2 = "CELLULE 3";
            d_.vues.push_back(v);
        }
    }

    // A block of its members, hidden in every view until its package or its
    // own placement shows it.
    int32_t AddBloc(std::vector<DressingMember> members)
    {
        DressingBloc b;
        b.members = std::move(members);
        b.visible.assign(kVues, 0);
        b.placement.assign(kVues, {0, 0, 0, 0});
        b.words.assign(kVues, {});
        d_.blocs.push_back(b);
        return static_cast<int32_t>(d_.blocs.size());
    }
    DressingBloc& Bloc(int32_t b) { return d_.blocs[static_cast<size_t>(b - 1)]; }

    // A package of block b, placed in the views given (1-based), absent elsewhere.
    DressingColis& AddColis(int32_t b, std::initializer_list<std::pair<size_t, std::array<float, 3>>> places,
                            int32_t generated = 0)
    {
        DressingColis c;
        c.number = static_cast<int32_t>(d_.colis.size()) + 1;
        c.bloc = b;
        c.presence.assign(kVues, 0);
        c.placements.assign(kVues, {0, 0, 0});
        c.variants.assign(kVues, 0);
        c.generated = generated;
        for (const auto& [v, place] : places) {
            c.presence[v - 1] = 1;
            c.placements[v - 1] = place;
        }
        d_.colis.push_back(c);
        return d_.colis.back();
    }

    const DressingDesc& Desc() const { return d_; }

   private:
    DressingDesc d_;
};

// A run of wall panels on both faces of a 200 wall (local frame: the outer
// face along X from the origin, the wall on the +Y side), with brackets and
// guard rails outside.
std::vector<DressingMember> WallPanelRun()
{
    std::vector<DressingMember> m;
    m.push_back(Member(Bar("BCH1", 'M', 0, 0, 2500, 0, -120)));
    m.push_back(Member(Bar("BCH1", 'M', 2500, 0, 4750, 0, -120)));
    m.push_back(Member(Bar("BCH1", 'M', 4750, 200, 2500, 200, -120)));
    m.push_back(Member(Bar("BCH1", 'M', 2500, 200, 0, 200, -120)));
    for (float x : {500.0f, 2375.0f, 4250.0f}) m.push_back(Member(Bar("BAVC", 'A', x, -120, x, -1100, 80)));
    m.push_back(Member(Bar("FDAD", 'A', 0, -120, 0, -1100, -60)));
    m.push_back(Member(Piece("GCLG", ' ', {{0, -1050}, {2375, -1050}})));
    m.push_back(Member(Piece("GCLD", ' ', {{2375, -1050}, {4750, -1050}})));
    m.push_back(Member(Number("B1", 2000, -700)));
    return m;
}

// A four-panel form round a 400 x 400 post (local frame: the post's corner at
// the origin), each corner panel followed by the push-pull prop of its face.
std::vector<DressingMember> PostForm(const std::string& number)
{
    std::vector<DressingMember> m;
    m.push_back(Member(Bar("P2M1", ' ', 0, 0, 520, 0, -60)));
    m.push_back(Member(Bar("P2G1", ' ', 185, -60, 185, -2000, -30)));
    m.push_back(Member(Bar("P2M1", ' ', 400, 0, 400, 520, -60)));
    m.push_back(Member(Bar("P2G2", ' ', 460, 185, 2400, 185, 30)));
    m.push_back(Member(Bar("P2M1", ' ', 400, 400, -120, 400, -60)));
    m.push_back(Member(Bar("P2G3", ' ', 215, 460, 215, 2400, -30)));
    m.push_back(Member(Bar("P2M1", ' ', 0, 400, 0, -120, -60)));
    m.push_back(Member(Bar("P2G4", ' ', -60, 215, -2000, 215, 30)));
    m.push_back(Member(Number(number, 100, 150)));
    return m;
}

// The members of the model's block b, as described for the file.
std::vector<DressingMember> ModelBloc(int32_t b)
{
    std::vector<DressingMember> m;
    for (int32_t k = 1; k <= korvane::gBlocTable.memberCount[b]; ++k) {
        const int32_t n = korvane::gBlocTable.memberIndex[b][k];
        if (korvane::gBlocTable.memberKind[b][k] == korvane::kMembreElem)
            m.push_back(Member(DescribeElem(n)));
        if (korvane::gBlocTable.memberKind[b][k] == korvane::kMembreTexte)
            m.push_back(Member(DescribeTexte(n)));
    }
    return m;
}

// Generates a CP3 console and an SCS shoring frame at the origin into the
// model, named, and answers their blocks' members.
std::pair<std::vector<DressingMember>, std::vector<DressingMember>> GeneratedObjects()
{
    using namespace korvane;
    ResetPlan();
    gCurrentCalque.current = 1;
    gCurrentCalque.vueCount = static_cast<int32_t>(kVues);
    gPlanSettings.scale = 50;
    PhaseCourante() = 1;
    const int32_t brackets[3] = {600, 2600, 0};
    GenConsoleCP3(0, 0, 3200, 0, 2, brackets, -400, 0, 0, "CP3E", 0, 0);
    SetField(gColisTable.text[gColisTable.count], kColisTextChars, "C1");
    const int32_t console = gColisTable.block[gColisTable.count];

    SCSParam& scs = gSCSParam;
    scs = SCSParam{};
    scs.spanWord = 36, scs.postCount = 2, scs.posts[0] = 1800, scs.posts[1] = 3600, scs.leftEnd = 2,
    scs.rightEnd = 1;
    scs.options = 1, scs.variant = 7;
    BuildSCS(0, 0);
    SetField(gColisTable.text[gColisTable.count], kColisTextChars, "S1");
    const int32_t shoring = gColisTable.block[gColisTable.count];
    auto result = std::make_pair(ModelBloc(console), ModelBloc(shoring));
    ResetPlan();
    return result;
}

}  // namespace

void WriteEquipmentSamples(const std::filesystem::path& talv)
{
    const auto [console, shoring] = GeneratedObjects();
    Proposal proposal;

    // The wall-panel run: south wall in phase 1 with its accessories shown
    // (variant 0), inner wall in phase 2 without them (variant 1).
    DressingColis& run = proposal.AddColis(proposal.AddBloc(WallPanelRun()),
                                           {{1, At(1000, 0, 0)}, {2, At(6100, 225, kPi / 2)}});
    run.variants = {0, 1, 0};

    // Two consoles, rebuilt by their generator wherever they stand.
    proposal.AddColis(proposal.AddBloc(console), {{1, At(7200, 8000, kPi)}, {3, At(5700, 8000, kPi)}}, 1);
    proposal.AddColis(proposal.AddBloc(console), {{1, At(11200, 8000, kPi)}, {3, At(10700, 8000, kPi)}}, 1);

    // The post forms, brought to the posts' sides in phase 2 (block words 1 and 2).
    for (const auto& [number, x] : {std::pair<std::string, float>{"P1", 2900}, {"P2", 8900}}) {
        const int32_t b = proposal.AddBloc(PostForm(number));
        proposal.Bloc(b).words[1][0] = 400, proposal.Bloc(b).words[1][1] = 400;
        proposal.AddColis(b, {{2, At(x, 3900, 0)}});
    }

    // The shoring frame under the slab, and a free prop beside it.
    proposal.AddColis(proposal.AddBloc(shoring), {{3, At(2500, 5000, 0)}}, 1);
    const int32_t prop = proposal.AddBloc({Member(Bar("PRMA", ' ', 0, 0, 300, 0, 300)),
                                           Member(Piece("PRMA", ' ', {{0, 0}, {300, 300}})),
                                           Member(Piece("PRMA", ' ', {{300, 0}, {0, 300}}))});
    proposal.Bloc(prop).visible = {0, 0, 1};
    const std::array<float, 3> propAt = At(8000, 6000, 0);
    proposal.Bloc(prop).placement[2] = {propAt[0], propAt[1], propAt[2], 0};

    WriteSample(talv / "HABI" / "H010042_02.HAB", WriteDressingTags(proposal.Desc()));
}
