// Equipment re-placement: packages and blocks put at a turned placement and
// read back in that placement's frame, shown and hidden by the package's
// variant word, the post forms brought to the post's sides, the generated
// families rebuilt, the compensation pieces refitted; placing again at the same
// point moves nothing.
#include "korvane/accessories/equipment_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "fixtures/scoped_seam.h"
#include "korvane/accessories/console_cp3.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/texte_table.h"

using namespace korvane;
using fixtures::AddTestCote;
using fixtures::AddTestElem;
using fixtures::AddTestTexte;

namespace {

constexpr float kTol = 0.05f;
constexpr float kDeg = 180.0f / 3.1415927f;

// A placement: the new point and direction of the block's reference element.
struct Frame {
    float x, y, a;
    std::pair<float, float> Local(float px, float py) const
    {
        const float dx = px - x, dy = py - y, c = std::cos(a), s = std::sin(a);
        return {dx * c + dy * s, -dx * s + dy * c};
    }
};
const Frame kPlace{12345.0f, -6789.0f, 0.6f};

int32_t gDrawn = 0;

class EquipmentPlacementTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel(2);
        gCurrentCalque.vueCount = 3;
        gCurrentCalque.phase[2] = 3;
        gPlanSettings.scale = 100;
        gPhaseCouleurTable.entry[1] = -1;  // the built-in phase colours: phase 3 draws in 3
        gDrawn = 0;
    }
    void TearDown() override { fixtures::ResetModel(); }

    // Every object drawn through the model's hooks is counted instead.
    static ModelDrawingHooks CountingHooks()
    {
        ModelDrawingHooks hooks;
        hooks.drawElem = [](int32_t) { ++gDrawn; };
        hooks.drawTexte = [](int32_t) { ++gDrawn; };
        hooks.drawCote = [](int32_t) { ++gDrawn; };
        return hooks;
    }
    fixtures::ScopedSeam<SetModelDrawingHooks> hooks_{CountingHooks()};

    // A block of the members given as (kind, number), in order.
    static int32_t Bloc(std::initializer_list<std::pair<int32_t, int32_t>> members)
    {
        NewBloc();
        const int32_t b = gBlocTable.count;
        for (const auto& [kind, n] : members) AddBlocMembre(b, kind, n);
        return b;
    }
    // A package of a new block of those members.
    static int32_t Colis(std::initializer_list<std::pair<int32_t, int32_t>> members)
    {
        const int32_t b = Bloc(members);
        NewColis();
        gColisTable.block[gColisTable.count] = b;
        return gColisTable.count;
    }
    static int32_t PhaseColourOf(int32_t phase)
    {
        int32_t c = 0;
        GetPhaseCouleur(phase, c);
        return c;
    }
    static std::pair<float, float> LocalVertex(int32_t e, int32_t i, const Frame& f = kPlace)
    {
        return f.Local(gElemTable.x[e][i], gElemTable.y[e][i]);
    }
    static void ExpectLocal(int32_t e, int32_t i, float u, float v, const Frame& f = kPlace)
    {
        const auto [lu, lv] = LocalVertex(e, i, f);
        EXPECT_NEAR(lu, u, kTol) << "element " << e << " vertex " << i;
        EXPECT_NEAR(lv, v, kTol) << "element " << e << " vertex " << i;
    }
    static void ExpectSame(const std::vector<float>& a, const std::vector<float>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], kTol) << i;
    }

    fixtures::MessageLog messages_;
};

// ---------------------------------------------------------------- the generic path

TEST_F(EquipmentPlacementTest, PackageMovesTurnsRecoloursAndAdvances)
{
    // A run of two "M" panels along X from (1000, 500), a rail that keeps its
    // colour, a diagonal brace, labels and a dimension, as a dressing leaves them.
    const int32_t m1 = AddTestElem("BANC", {{1000, 500}, {3500, 500}, {3500, 800}, {1000, 800}}, 101);
    const int32_t m2 = AddTestElem("BANC", {{3500, 500}, {4750, 500}, {4750, 800}, {3500, 800}}, 101);
    const int32_t rail = AddTestElem("PERI", {{1000, 900}, {4750, 900}});
    const int32_t diag = AddTestElem("DIAG", {{2000, 0}, {2100, 0}, {2100, 100}, {0, 0}});
    gElemTable.subKind[m1] = gElemTable.subKind[m2] = 'M';
    gElemTable.colour[rail] = 9;
    const int32_t numc = AddTestTexte("NUMC", 1100, 1000, "C1", 5);
    gTexteTable.angle[numc] = 30, gTexteTable.view[numc] = -2;
    const int32_t label = AddTestTexte("TXT ", 1200, 1000, "T", 105);
    gTexteTable.angle[label] = 45, gTexteTable.view[label] = 1;
    const int32_t cote = AddTestCote(1, 1000, 0, 4750, 0, 102);
    GetCote(cote);
    gCoteBlock.current.view = 2;
    PutCote(cote);
    const int32_t p = Colis({{kMembreElem, m1},
                             {kMembreElem, m2},
                             {kMembreElem, rail},
                             {kMembreElem, diag},
                             {kMembreTexte, numc},
                             {kMembreTexte, label},
                             {kMembreCote, cote}});
    gColisTable.placeAngle[1][p] = 0.2f;

    float x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 1);
    EXPECT_EQ(gDrawn, 0);

    // The reference element starts at the placement along its angle; the rest follows.
    ExpectLocal(m1, 1, 0, 0);
    ExpectLocal(m1, 2, 2500, 0);
    ExpectLocal(m2, 3, 3750, 300);
    ExpectLocal(rail, 2, 3750, 400);
    EXPECT_EQ(gElemTable.status[m1], 1);
    // The brace runs to vertex 3 of the last "M" member before it.
    ExpectLocal(diag, 4, 3750, 300);
    // The point advanced by the length of the "M" members.
    EXPECT_NEAR(x, kPlace.x + 3750 * std::cos(kPlace.a), kTol);
    EXPECT_NEAR(y, kPlace.y + 3750 * std::sin(kPlace.a), kTol);

    // Phase colour of the view on show, but for the "PER" members.
    EXPECT_EQ(gElemTable.colour[m1], PhaseColourOf(3));
    EXPECT_EQ(gElemTable.colour[diag], PhaseColourOf(3));
    EXPECT_EQ(gElemTable.colour[rail], 9);

    // Texts: moved, the numbering label ten above the others, upright, its own
    // view; a text of another view turned by the change of the package's angle.
    const auto [nu, nv] = kPlace.Local(gTexteTable.x[numc], gTexteTable.y[numc]);
    EXPECT_NEAR(nu, 100, kTol);
    EXPECT_NEAR(nv, 500, kTol);
    EXPECT_EQ(gTexteTable.status[numc], 15);
    EXPECT_EQ(gTexteTable.view[numc], 2);
    EXPECT_EQ(gTexteTable.angle[numc], 0);
    EXPECT_FLOAT_EQ(gTexteTable.angleReal[numc], 30.0f);
    EXPECT_EQ(gTexteTable.status[label], 5);
    EXPECT_NEAR(gTexteTable.angleReal[label], 45.0f + (kPlace.a - 0.2f) * kDeg, 0.01f);

    // The dimension of the view on show shown and moved with the block.
    GetCote(cote);
    EXPECT_EQ(gCoteBlock.current.status, 2);
    const auto [cu, cv] = kPlace.Local(gCoteBlock.current.x[1], gCoteBlock.current.y[1]);
    EXPECT_NEAR(cu, 3750, kTol);
    EXPECT_NEAR(cv, -500, kTol);

    // Again at the same point: nothing moves; drawn this time.
    const std::vector<float> first = fixtures::ModelPositions();
    x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 0);
    ExpectSame(fixtures::ModelPositions(), first);
    EXPECT_EQ(gDrawn, 7);
    EXPECT_EQ(gTexteTable.status[numc], 15);
}

TEST_F(EquipmentPlacementTest, NumberingLabelOfAnotherViewStaysHidden)
{
    const int32_t e = AddTestElem("BANC", {{0, 0}, {100, 0}});
    const int32_t numc = AddTestTexte("NUMC", 0, 0, "C1", 105);
    gTexteTable.view[numc] = 3;
    const int32_t p = Colis({{kMembreElem, e}, {kMembreTexte, numc}});
    float x = 0, y = 0;
    PlaceBlocMateriel(p, x, y, 0, 1);
    EXPECT_EQ(gTexteTable.status[numc], 115);
    gTexteTable.view[numc] = 2;
    PlaceBlocMateriel(p, x, y, 0, 1);
    EXPECT_EQ(gTexteTable.status[numc], 15);
}

struct VariantCase {
    int32_t W;
    // Statuses after, in order: BAVC, FDAD, BAVM, FDAM (no brace near), GCLG,
    // GCLD, an accessory hidden before.
    std::vector<int32_t> statuses;
};

class VariantWord : public EquipmentPlacementTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantWord, ShowsAndHidesAccessoriesAndRails)
{
    const VariantCase& c = GetParam();
    const int32_t panel = AddTestElem("BCH1", {{0, 0}, {2500, 0}, {2500, 100}, {0, 100}});
    std::vector<int32_t> members;
    for (const char* code : {"BAVC", "FDAD", "BAVM", "FDAM", "GCLG", "GCLD", "BAVC"}) {
        const int32_t e = AddTestElem(code, {{100, 200}, {200, 200}, {200, 300}, {900, 900}});
        gElemTable.subKind[e] = code[0] == 'G' ? ' ' : 'A';
        members.push_back(e);
    }
    gElemTable.status[members.back()] = 101;
    // The back brace stands far from the back form: the form stays as it is.
    gElemTable.x[members[2]][4] = 5000;
    NewBloc();
    const int32_t b = gBlocTable.count;
    AddBlocElem(b, panel);
    for (int32_t e : members) AddBlocElem(b, e);
    NewColis();
    const int32_t p = gColisTable.count;
    gColisTable.block[p] = b;
    gColisTable.variant[2][p] = c.W;
    const int32_t colourBefore = gElemTable.colour[members[0]];

    float x = 0, y = 0;
    PlaceBlocMateriel(p, x, y, 0, 1);
    for (size_t k = 0; k < members.size(); ++k) EXPECT_EQ(gElemTable.status[members[k]], c.statuses[k]) << k;
    // Hidden ones are left as they were; shown ones take the phase colour.
    EXPECT_EQ(gElemTable.colour[members[0]], c.statuses[0] > 100 ? colourBefore : PhaseColourOf(3));
}

INSTANTIATE_TEST_SUITE_P(Words, VariantWord,
                         ::testing::Values(VariantCase{0, {1, 1, 1, 1, 1, 1, 1}},
                                           VariantCase{1, {101, 101, 101, 1, 101, 1, 101}},
                                           VariantCase{2, {1, 1, 1, 1, 1, 101, 1}},
                                           VariantCase{3, {1, 1, 1, 1, 101, 101, 1}}));

TEST_F(EquipmentPlacementTest, BackFormHiddenWithItsBraceOrWithout)
{
    for (const bool withBrace : {true, false}) {
        fixtures::ResetModel(2);
        const int32_t panel = AddTestElem("BCH1", {{0, 0}, {2500, 0}});
        const int32_t form = AddTestElem("FDAM", {{0, 0}, {10, 0}, {500, 300}, {0, 10}});
        const int32_t brace = AddTestElem(withBrace ? "BAVM" : "BANC", {{0, 0}, {1, 0}, {2, 0}, {510, 310}});
        gElemTable.subKind[form] = gElemTable.subKind[brace] = 'A';
        const int32_t p = Colis({{kMembreElem, panel}, {kMembreElem, form}, {kMembreElem, brace}});
        gColisTable.variant[2][p] = 1;
        float x = 0, y = 0;
        PlaceBlocMateriel(p, x, y, 0, 1);
        EXPECT_EQ(gElemTable.status[form], 101) << withBrace;
    }
}

TEST_F(EquipmentPlacementTest, SecondHalfOfAPanelRunStandsTheVariantWordApart)
{
    // Two panels, then two facing back 200 across: the measured spacing is 200.
    const int32_t a = AddTestElem("BCH1", {{0, 0}, {1000, 0}});
    const int32_t b = AddTestElem("BCH1", {{1000, 0}, {2000, 0}});
    const int32_t c = AddTestElem("BCH1", {{2000, 200}, {1000, 200}});
    const int32_t d = AddTestElem("BCH1", {{1000, 200}, {0, 200}});
    const int32_t numc = AddTestTexte("NUMC", 500, 300, "P1");
    const int32_t p =
        Colis({{kMembreElem, a}, {kMembreElem, b}, {kMembreElem, c}, {kMembreElem, d}, {kMembreTexte, numc}});
    gColisTable.variant[2][p] = 300;

    float x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 1);
    ExpectLocal(b, 2, 2000, 0);
    ExpectLocal(c, 1, 2000, 300);
    ExpectLocal(d, 2, 0, 300);
    const auto [tu, tv] = kPlace.Local(gTexteTable.x[numc], gTexteTable.y[numc]);
    EXPECT_NEAR(tu, 500, kTol);
    EXPECT_NEAR(tv, 400, kTol);

    // The spacing now measures 300: placed again, nothing moves.
    const std::vector<float> first = fixtures::ModelPositions();
    x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 1);
    ExpectSame(fixtures::ModelPositions(), first);
}

TEST_F(EquipmentPlacementTest, BraceBeforeAnyPanelAndOwnVertexOfAnAccessoryBrace)
{
    const int32_t first = AddTestElem("BANC", {{0, 0}, {100, 0}});
    const int32_t early = AddTestElem("DIAG", {{0, 0}, {10, 0}, {10, 10}, {55, 66}});
    const int32_t own = AddTestElem("DIAG", {{0, 0}, {10, 0}, {70, 80}, {0, 0}});
    gElemTable.subKind[own] = 'A';
    const int32_t p = Colis({{kMembreElem, first}, {kMembreElem, early}, {kMembreElem, own}});
    float x = 0, y = 0;
    PlaceBlocMateriel(p, x, y, 0, 1);
    // No panel or accessory before it: the brace keeps its end.
    EXPECT_FLOAT_EQ(gElemTable.x[early][4], 55.0f);
    EXPECT_FLOAT_EQ(gElemTable.y[early][4], 66.0f);
    EXPECT_FLOAT_EQ(gElemTable.x[own][4], 70.0f);
    EXPECT_FLOAT_EQ(gElemTable.y[own][4], 80.0f);
    EXPECT_EQ(x, 0.0f);  // no "M" member: the point stays
}

TEST_F(EquipmentPlacementTest, EmptyOrElementlessPackagesAndBadMembersAreSkipped)
{
    const int32_t t = AddTestTexte("NUMC", 10, 10);
    const int32_t onlyText = Colis({{kMembreTexte, t}});
    const int32_t empty = Colis({});
    NewColis();
    const int32_t noBlock = gColisTable.count;
    float x = 500, y = 600;
    for (int32_t p : {onlyText, empty, noBlock, 0, -3, 9999}) PlaceBlocMateriel(p, x, y, 1.0f, 0);
    EXPECT_EQ(x, 500.0f);
    EXPECT_EQ(gTexteTable.x[t], 10.0f);
    EXPECT_EQ(gDrawn, 0);

    // Members naming no live object are passed over.
    const int32_t e = AddTestElem("BANC", {{0, 0}, {100, 0}});
    const int32_t p =
        Colis({{kMembreElem, e}, {kMembreElem, 777}, {kMembreTexte, 4321}, {kMembreCote, 55}, {9, 1}});
    PlaceBlocMateriel(p, x, y, 0, 0);
    EXPECT_EQ(gDrawn, 1);
    ExpectLocal(e, 1, 0, 0, Frame{500, 600, 0});
}

// ---------------------------------------------------------------- blocks

TEST_F(EquipmentPlacementTest, FreeBlockMovesShowsAndRecoloursEquipment)
{
    const int32_t prop = AddTestElem("PRMA", {{100, 100}, {100, 1100}}, 102);
    gElemTable.hatch[prop] = 5;
    const int32_t t = AddTestTexte("TXT ", 200, 100, "E", 103);
    gTexteTable.view[t] = 2;
    const int32_t d = AddTestCote(1, 100, 0, 100, 1100, 104);
    const int32_t b = Bloc({{kMembreElem, prop}, {kMembreTexte, t}, {kMembreCote, d}});
    PlaceBloc(b, kPlace.x, kPlace.y, kPlace.a, 0);
    EXPECT_EQ(gDrawn, 0);
    ExpectLocal(prop, 1, 0, 0);
    ExpectLocal(prop, 2, 1000, 0);  // the prop's own direction becomes the angle
    EXPECT_EQ(gElemTable.status[prop], 2);
    EXPECT_EQ(gElemTable.colour[prop], PhaseColourOf(3));
    EXPECT_EQ(gElemTable.hatch[prop], PhaseColourOf(3));
    const auto [tu, tv] = kPlace.Local(gTexteTable.x[t], gTexteTable.y[t]);
    EXPECT_NEAR(tu, 0, kTol);
    EXPECT_NEAR(tv, -100, kTol);
    EXPECT_EQ(gTexteTable.status[t], 3);
    EXPECT_EQ(gTexteTable.view[t], 0);
    GetCote(d);
    EXPECT_EQ(gCoteBlock.current.status, 4);
    const auto [cu, cv] = kPlace.Local(gCoteBlock.current.x[1], gCoteBlock.current.y[1]);
    EXPECT_NEAR(cu, 1000, kTol);
    EXPECT_NEAR(cv, 0, kTol);

    // Drawn member by member when asked; a symbol keeps its colours.
    const int32_t symbol = AddTestElem("SYMB", {{0, 0}, {10, 0}});
    gElemTable.colour[symbol] = 6;
    const int32_t mark = AddTestElem("SYMB", {{0, 0}, {0, 10}});
    PlaceBloc(Bloc({{kMembreElem, symbol}, {kMembreElem, mark}}), 0, 0, 0, 1);
    EXPECT_EQ(gDrawn, 2);
    EXPECT_EQ(gElemTable.colour[symbol], 6);
}

// ---------------------------------------------------------------- post forms

TEST_F(EquipmentPlacementTest, PostFormTakesThePostSidesOfTheView)
{
    // Four corner panels round a 1000 x 1000 post, each followed by its tie.
    auto tie = [](const char* code, float x, float y) {
        return AddTestElem(code, {{x, y}, {x + 500, y}, {x + 500, y - 50}, {x, y - 50}});
    };
    const int32_t c1 = AddTestElem("P2M1", {{0, 0}, {300, 0}}, 101);
    const int32_t g1 = tie("P2G1", 0, -100);
    const int32_t c2 = AddTestElem("P2M1", {{1000, 0}, {1000, 300}});
    const int32_t g2 = tie("P2G2", 1100, 0);
    const int32_t c3 = AddTestElem("P2M1", {{1000, 1000}, {700, 1000}});
    const int32_t g3 = tie("P2G3", 0, 1100);
    const int32_t c4 = AddTestElem("P2M1", {{0, 1000}, {0, 700}});
    const int32_t g4 = tie("P2G4", -100, 0);
    const int32_t numc = AddTestTexte("NUMC", 500, 500, "P1", 101);
    const int32_t p = Colis({{kMembreElem, c1},
                             {kMembreElem, g1},
                             {kMembreElem, c2},
                             {kMembreElem, g2},
                             {kMembreElem, c3},
                             {kMembreElem, g3},
                             {kMembreElem, c4},
                             {kMembreElem, g4},
                             {kMembreTexte, numc}});
    const int32_t b = gColisTable.block[p];
    SetBlocPlane(b, 2, 2, 1100);  // the post's sides in the view on show
    SetBlocPlane(b, 3, 2, 600);

    float x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 1);
    EXPECT_EQ(gDrawn, 0);
    ExpectLocal(c1, 1, 0, 0);
    ExpectLocal(c1, 2, 300, 0);
    ExpectLocal(c2, 1, 1100, 0);
    ExpectLocal(c3, 1, 1100, 600);
    ExpectLocal(c4, 1, 0, 600);
    ExpectLocal(c4, 2, 0, 300);
    // Ties stretched to the side they span: 0.7508 (l - 100) + 2062.
    const auto length = [](int32_t e) {
        return std::hypot(gElemTable.x[e][2] - gElemTable.x[e][1], gElemTable.y[e][2] - gElemTable.y[e][1]);
    };
    EXPECT_NEAR(length(g1), 2812.8f, 0.1f);
    EXPECT_NEAR(length(g2), 2437.4f, 0.1f);
    EXPECT_NEAR(length(g3), 2812.8f, 0.1f);
    ExpectLocal(g1, 3, 2812.8f, -150);
    ExpectLocal(g2, 1, 1200, 0);  // with the second corner
    ExpectLocal(g3, 1, 100, 700);
    EXPECT_EQ(gElemTable.status[c1], 1);
    EXPECT_EQ(gElemTable.colour[c2], PhaseColourOf(3));
    // The label turns with the form.
    const auto [tu, tv] = kPlace.Local(gTexteTable.x[numc], gTexteTable.y[numc]);
    EXPECT_NEAR(tu, 500, kTol);
    EXPECT_NEAR(tv, 500, kTol);
    EXPECT_EQ(gTexteTable.status[numc], 1);
    EXPECT_NEAR(gTexteTable.angleReal[numc], kPlace.a * kDeg, 0.01f);

    const std::vector<float> first = fixtures::ModelPositions();
    PlaceBlocMateriel(p, x, y, kPlace.a, 0);
    ExpectSame(fixtures::ModelPositions(), first);
    EXPECT_EQ(gDrawn, 9);
}

// ---------------------------------------------------------------- generated families

TEST_F(EquipmentPlacementTest, ConsoleIsRebuiltOnlyWhenGenerated)
{
    const int32_t pos[3] = {600, 2600, 0};
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    const int32_t p = gColisTable.count, b = gColisTable.block[p];
    const int32_t e1 = gBlocTable.memberIndex[b][1];
    const int32_t elems = gElemTable.count;
    gColisTable.generated[p] = 0;

    // Not generated: moved member by member.
    float x = kPlace.x, y = kPlace.y;
    PlaceBlocMateriel(p, x, y, kPlace.a, 1);
    EXPECT_EQ(gElemTable.count, elems);
    ExpectLocal(e1, 2, 3200, 0);

    // Generated: made again at the point, the old members emptied, nothing drawn.
    gColisTable.generated[p] = 1;
    x = 0, y = 0;
    gDrawn = 0;
    PlaceBlocMateriel(p, x, y, 0, 1);
    EXPECT_EQ(gDrawn, 0);
    EXPECT_GT(gElemTable.count, elems);
    EXPECT_EQ(gElemTable.status[e1], 0);
    const int32_t rebuilt = gBlocTable.memberIndex[b][1];
    EXPECT_NE(rebuilt, e1);
    ExpectLocal(rebuilt, 1, 0, 0, Frame{0, 0, 0});
    ExpectLocal(rebuilt, 2, 3200, 0, Frame{0, 0, 0});
    EXPECT_EQ(gColisTable.count, 1);

    // Drawn as it is made when drawing is asked for.
    PlaceBlocMateriel(p, x, y, 0, 0);
    EXPECT_GT(gDrawn, 5);
}

// ---------------------------------------------------------------- compensation pieces

TEST_F(EquipmentPlacementTest, CompensationPieceSpansTheTwoPanelsItsAxisCrosses)
{
    const Frame f{12345.0f, -6789.0f, 0.6f};
    auto world = [&f](float u, float v) {
        const float c = std::cos(f.a), s = std::sin(f.a);
        return std::make_pair(f.x + u * c - v * s, f.y + u * s + v * c);
    };
    auto elem = [&](const char* code, std::initializer_list<std::pair<float, float>> local) {
        std::vector<std::pair<float, float>> w;
        for (const auto& [u, v] : local) w.push_back(world(u, v));
        const int32_t e = AddTestElem(code, {w[0], w[1]});
        for (size_t i = 2; i < w.size(); ++i)
            SetElemVertexXY(w[i].first, w[i].second, static_cast<int32_t>(i + 1), e),
                gElemTable.vertexCount[e] = static_cast<int32_t>(i + 1);
        return e;
    };
    elem("BCH1", {{-5000, -500}, {-5000, 500}});  // off the axis
    elem("BCH1", {{0, -500}, {0, 500}});
    elem("BCH1", {{1000, 500}, {1000, -500}});
    elem("BCH1", {{1500, -500}, {1500, 500}});  // past the second crossing
    const int32_t comp = elem("COMP", {{200, 30}, {200, -30}, {800, -30}, {800, 30}, {200, 30}});
    gElemTable.z[comp][1] = 40.0f;

    AjusteCOMP(comp);
    ExpectLocal(comp, 1, -250, 30, f);
    ExpectLocal(comp, 2, -250, -30, f);
    ExpectLocal(comp, 3, 1250, -30, f);
    ExpectLocal(comp, 4, 1250, 30, f);
    ExpectLocal(comp, 5, -250, 30, f);
    EXPECT_EQ(gElemTable.z[comp][5], 40.0f);

    // With one panel crossing the axis the piece stays as it is.
    fixtures::ResetModel(2);
    elem("BCH1", {{0, -500}, {0, 500}});
    const int32_t alone = elem("COMP", {{200, 30}, {200, -30}, {800, -30}, {800, 30}, {200, 30}});
    AjusteCOMP(alone);
    ExpectLocal(alone, 1, 200, 30, f);
    ExpectLocal(alone, 3, 800, -30, f);
}

}  // namespace
